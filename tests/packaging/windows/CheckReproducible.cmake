# Cross-builds the program and packs it twice from SOURCE_DIR, in two fresh folders of different
# names under WORK_DIR, and checks that velmora.exe, the zip, the installer and SHA256SUMS come
# out the same bytes. Only the program and its packages are built (no tests), as for a release.
# Takes SOURCE_DIR, WORK_DIR, GENERATOR, BUILD_TYPE, TOOLCHAIN_FILE, PACKAGE_NAME (e.g.
# velmora-1.0.0.7-win64) and PROGRAM, the built program's path in a build folder.
cmake_minimum_required(VERSION 3.25)

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
file(REMOVE_RECURSE ${WORK_DIR})

set(artefacts
    ${PROGRAM}
    ${PACKAGE_NAME}.zip
    ${PACKAGE_NAME}-setup.exe
    SHA256SUMS)

set(builds first second-build)
foreach(build IN LISTS builds)
    set(build_dir ${WORK_DIR}/${build})
    string(TIMESTAMP started "%s")
    # The artefacts' time stamps must come from the sources, not from the caller.
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
            ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build_dir} -G ${GENERATOR}
            -D CMAKE_TOOLCHAIN_FILE=${TOOLCHAIN_FILE} -D CMAKE_BUILD_TYPE=${BUILD_TYPE} -D BUILD_TESTING=OFF
        OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${CMAKE_COMMAND} --build ${build_dir} --parallel ${cores}
        OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
            ${CMAKE_CPACK_COMMAND} --config ${build_dir}/CPackConfig.cmake -B ${build_dir}
        OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    string(TIMESTAMP finished "%s")
    math(EXPR seconds "${finished} - ${started}")
    message(STATUS "Built and packed in ${build_dir} in ${seconds} s")
endforeach()

set(differing "")
foreach(artefact IN LISTS artefacts)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK_DIR}/first/${artefact} ${WORK_DIR}/second-build/${artefact}
        RESULT_VARIABLE differ)
    if(differ)
        execute_process(COMMAND cmp ${WORK_DIR}/first/${artefact} ${WORK_DIR}/second-build/${artefact}
            OUTPUT_VARIABLE first_difference ERROR_VARIABLE first_difference)
        string(APPEND differing "\n  ${artefact}: ${first_difference}")
    endif()
endforeach()
if(differing)
    message(FATAL_ERROR "Two builds of the same sources differ in (kept in ${WORK_DIR}):${differing}")
endif()
message(STATUS "Both builds give the same velmora.exe, zip, installer and SHA256SUMS")
file(REMOVE_RECURSE ${WORK_DIR})
