# Installs the build under /usr into an empty staging folder and checks that it holds exactly the
# expected files.
# Takes BUILD_DIR, STAGE and EXPECTED_FILES (comma-separated, relative to /usr).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ExpectFiles.cmake)

file(REMOVE_RECURSE ${STAGE})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${STAGE} ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
string(REPLACE "," ";" expected "${EXPECTED_FILES}")
list(TRANSFORM expected PREPEND "usr/")
expect_same_files("${installed}" "${expected}" "An install into DESTDIR")
file(REMOVE_RECURSE ${STAGE})
