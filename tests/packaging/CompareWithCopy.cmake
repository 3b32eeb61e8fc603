# Checks that the normal build's packages are the same bytes as those that BuildFreshCopy.cmake made
# from a copy of the sources elsewhere, and removes the copy once they are.
# Takes NORMAL_DIR and COPY_DIR, the folders that hold each build's packages; ARTEFACTS, the files to
# compare, by their paths in those folders (a pattern matches one file in each); and WORK_DIR, the
# copy's work folder.
cmake_minimum_required(VERSION 3.25)

function(find_one folder pattern result)
    file(GLOB found ${folder}/${pattern})
    list(LENGTH found count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "Expected one ${pattern} in ${folder}, found: ${found}")
    endif()
    set(${result} ${found} PARENT_SCOPE)
endfunction()

set(differing "")
foreach(artefact IN LISTS ARTEFACTS)
    find_one(${NORMAL_DIR} ${artefact} normal)
    find_one(${COPY_DIR} ${artefact} copy)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${normal} ${copy} RESULT_VARIABLE differ)
    if(NOT differ)
        continue()
    endif()
    execute_process(COMMAND cmp ${normal} ${copy} OUTPUT_VARIABLE first_difference ERROR_VARIABLE first_difference)
    string(APPEND differing "\n  ${artefact}: ${first_difference}")
    # A Debian package's listings name what differs: time stamps, sizes and modes.
    if(artefact MATCHES "\\.deb$")
        foreach(package IN ITEMS ${normal} ${copy})
            execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC dpkg-deb --info ${package} OUTPUT_VARIABLE info)
            execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC dpkg-deb --contents ${package}
                OUTPUT_VARIABLE contents)
            string(APPEND differing "\n${package}:\n${info}${contents}")
        endforeach()
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "The normal build and a build of a copy of its sources differ (the copy is kept in "
        "${WORK_DIR}):${differing}")
endif()
message(STATUS "The normal build and the copy's build give the same ${ARTEFACTS}")
file(REMOVE_RECURSE ${WORK_DIR})
