# Runs lintian over the Debian package in STAGE: any error or warning fails, and every remark,
# informational ones too, is shown.
cmake_minimum_required(VERSION 3.25)

file(GLOB packages ${STAGE}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "Expected one .deb in ${STAGE}, found: ${packages}")
endif()
find_program(LINTIAN lintian REQUIRED)
execute_process(
    COMMAND ${LINTIAN} --fail-on error,warning --display-info --pedantic ${packages}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE remarks)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian finds fault with the package:\n${remarks}")
endif()
message(STATUS "lintian passes the package; its remarks:\n${remarks}")
