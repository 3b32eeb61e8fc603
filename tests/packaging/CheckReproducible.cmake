# Copies the sources in SOURCE_DIR twice, as two clones of one commit would hold them: in two folders
# of different names under WORK_DIR, with every file of one copy dated years apart from the other's.
# Configures, builds and packs the program from each copy in a fresh folder beside it, and checks
# that the two Debian packages are the same bytes: nothing in them may depend on where the sources
# and the build lie or on when the files were checked out. Only the program and its package are
# built (no tests), as for a release.
# Takes SOURCE_DIR, WORK_DIR, GENERATOR, BUILD_TYPE and CXX_COMPILER.
cmake_minimum_required(VERSION 3.25)

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
file(REMOVE_RECURSE ${WORK_DIR})

# Everything at the top of the sources but the build folders, the git metadata included, so that the
# packages' time stamp comes from the commit in both copies.
file(GLOB source_entries LIST_DIRECTORIES true ${SOURCE_DIR}/* ${SOURCE_DIR}/.*)
list(FILTER source_entries EXCLUDE REGEX "/(build|\\.cache)$")

set(packages "")
# A name for the copy's folder and the time its files are dated with: 2001-01-01 and 2011-01-01.
foreach(build_and_time first|978307200 second-build|1293840000)
    string(REPLACE "|" ";" build_and_time ${build_and_time})
    list(GET build_and_time 0 build)
    list(GET build_and_time 1 checkout_time)
    set(copy_dir ${WORK_DIR}/${build}-sources)
    set(build_dir ${WORK_DIR}/${build})
    file(COPY ${source_entries} DESTINATION ${copy_dir})
    execute_process(
        COMMAND find ${copy_dir} -exec touch -h -d @${checkout_time} {} +
        COMMAND_ERROR_IS_FATAL ANY)
    string(TIMESTAMP started "%s")
    # The packages' time stamps must come from the sources, not from the caller.
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
            ${CMAKE_COMMAND} -S ${copy_dir} -B ${build_dir} -G ${GENERATOR}
            -D CMAKE_BUILD_TYPE=${BUILD_TYPE} -D CMAKE_CXX_COMPILER=${CXX_COMPILER} -D BUILD_TESTING=OFF
        OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
            ${CMAKE_COMMAND} --build ${build_dir} --parallel ${cores}
        OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
            ${CMAKE_CPACK_COMMAND} -G DEB --config ${build_dir}/CPackConfig.cmake -B ${build_dir}/package
        OUTPUT_QUIET
        COMMAND_ERROR_IS_FATAL ANY)
    # The copy's build folder is named as the start of its sources' folder: the program must still name
    # its sources from the sources' folder, as a build inside the sources does.
    execute_process(
        COMMAND readelf --debug-dump=info ${build_dir}/app/velmora
        COMMAND grep -m 1 -E "DW_AT_name.*main\\.cpp$"
        OUTPUT_VARIABLE main_source
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT main_source MATCHES ": \\./app/main\\.cpp$")
        message(FATAL_ERROR "The program built in ${build_dir} names its main source wrongly: ${main_source}")
    endif()
    string(TIMESTAMP finished "%s")
    math(EXPR seconds "${finished} - ${started}")
    file(GLOB package ${build_dir}/package/*.deb)
    list(LENGTH package count)
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "Expected one .deb in ${build_dir}/package, found: ${package}")
    endif()
    message(STATUS "Built and packed ${package} in ${seconds} s")
    list(APPEND packages ${package})
endforeach()

list(GET packages 0 first)
list(GET packages 1 second)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${first} ${second} RESULT_VARIABLE differ)
if(differ)
    # Name what differs: the listings show time stamps, sizes and modes, cmp the first byte.
    set(report "")
    foreach(package IN LISTS packages)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC dpkg-deb --info ${package}
            OUTPUT_VARIABLE info)
        execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC dpkg-deb --contents ${package}
            OUTPUT_VARIABLE contents)
        string(APPEND report "\n${package}:\n${info}${contents}")
    endforeach()
    execute_process(COMMAND cmp ${first} ${second} OUTPUT_VARIABLE first_difference)
    message(FATAL_ERROR "Two builds of the same sources give different packages: ${first_difference}${report}")
endif()
message(STATUS "Both builds give the same package")
file(REMOVE_RECURSE ${WORK_DIR})
