# Configures, builds and packs the program twice from SOURCE_DIR, in two fresh folders of different
# names under WORK_DIR, and checks that the two Debian packages are the same bytes. Only the
# program and its package are built (no tests), as for a release.
# Takes SOURCE_DIR, WORK_DIR, GENERATOR, BUILD_TYPE and CXX_COMPILER.
cmake_minimum_required(VERSION 3.25)

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
file(REMOVE_RECURSE ${WORK_DIR})

set(packages "")
foreach(build first second-build)
    set(build_dir ${WORK_DIR}/${build})
    string(TIMESTAMP started "%s")
    # The packages' time stamps must come from the sources, not from the caller.
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
            ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${build_dir} -G ${GENERATOR}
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
