# Copies the sources in SOURCE_DIR as another clone of the same commit would hold them: into
# WORK_DIR/copy-sources, a folder of another name, with every file dated 2001-01-01. Configures,
# builds and packs the program from that copy in WORK_DIR/copy, beside it, as for a release: the
# program alone, no tests. CompareWithCopy.cmake then holds the packages against the normal build's:
# nothing in them may depend on where the sources and the build lie or on when the files were
# checked out. The packages are written into the copy's build folder.
# Takes SOURCE_DIR, WORK_DIR, GENERATOR and BUILD_TYPE; CXX_COMPILER or TOOLCHAIN_FILE; CPACK_GENERATOR
# to pack with one generator only; and ELF_PROGRAM, the program's path in the build folder, to check
# how its debug information names its sources.
cmake_minimum_required(VERSION 3.25)

cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
file(REMOVE_RECURSE ${WORK_DIR})
set(copy_dir ${WORK_DIR}/copy-sources)
# Named as the start of its sources' folder: the program must still name its sources from the
# sources' folder, as a build inside the sources does.
set(build_dir ${WORK_DIR}/copy)
set(checkout_time 978307200)

# Everything at the top of the sources but the build folders, the git metadata included, so that the
# packages' time stamp comes from the commit.
file(GLOB source_entries LIST_DIRECTORIES true ${SOURCE_DIR}/* ${SOURCE_DIR}/.*)
list(FILTER source_entries EXCLUDE REGEX "/(build|\\.cache)$")
file(COPY ${source_entries} DESTINATION ${copy_dir})
execute_process(
    COMMAND find ${copy_dir} -exec touch -h -d @${checkout_time} {} +
    COMMAND_ERROR_IS_FATAL ANY)

set(configure_options -D CMAKE_BUILD_TYPE=${BUILD_TYPE} -D BUILD_TESTING=OFF)
if(TOOLCHAIN_FILE)
    # The toolchain file of the copy, as a build of that clone would name it.
    file(RELATIVE_PATH toolchain_in_sources ${SOURCE_DIR} ${TOOLCHAIN_FILE})
    list(APPEND configure_options -D CMAKE_TOOLCHAIN_FILE=${copy_dir}/${toolchain_in_sources})
else()
    list(APPEND configure_options -D CMAKE_CXX_COMPILER=${CXX_COMPILER})
endif()
set(cpack_options --config ${build_dir}/CPackConfig.cmake -B ${build_dir})
if(CPACK_GENERATOR)
    list(APPEND cpack_options -G ${CPACK_GENERATOR})
endif()

string(TIMESTAMP started "%s")
# The packages' time stamps must come from the sources, not from the caller.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
        ${CMAKE_COMMAND} -S ${copy_dir} -B ${build_dir} -G ${GENERATOR} ${configure_options}
    OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
        ${CMAKE_COMMAND} --build ${build_dir} --parallel ${cores}
    OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH ${CMAKE_CPACK_COMMAND} ${cpack_options}
    OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
string(TIMESTAMP finished "%s")
math(EXPR seconds "${finished} - ${started}")
message(STATUS "Built and packed the copy in ${build_dir} in ${seconds} s")

if(ELF_PROGRAM)
    execute_process(
        COMMAND readelf --debug-dump=info ${build_dir}/${ELF_PROGRAM}
        COMMAND grep -m 1 -E "DW_AT_name.*main\\.cpp$"
        OUTPUT_VARIABLE main_source
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT main_source MATCHES ": \\./app/main\\.cpp$")
        message(FATAL_ERROR "The program built in ${build_dir} names its main source wrongly: ${main_source}")
    endif()
endif()
