# Builds the Debian package into STAGE, where it stays for the tests after this one, and checks its
# version, its dependencies and the files it holds.
# Takes CPACK, CPACK_CONFIG, STAGE, EXPECTED_VERSION and EXPECTED_FILES (comma-separated,
# relative to /usr).
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ExpectFiles.cmake)

file(REMOVE_RECURSE ${STAGE})
execute_process(
    COMMAND ${CPACK} -G DEB --config ${CPACK_CONFIG} -B ${STAGE}
    OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
file(GLOB packages ${STAGE}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "Expected one .deb in ${STAGE}, found: ${packages}")
endif()
execute_process(COMMAND dpkg --print-architecture
    OUTPUT_VARIABLE architecture OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(expected_name velmora_${EXPECTED_VERSION}_${architecture}.deb)
cmake_path(GET packages FILENAME name)
if(NOT name STREQUAL expected_name)
    message(FATAL_ERROR "The package is named ${name}, not ${expected_name}")
endif()

execute_process(COMMAND dpkg-deb --info ${packages} OUTPUT_VARIABLE info COMMAND_ERROR_IS_FATAL ANY)
foreach(field "Package: velmora" "Version: ${EXPECTED_VERSION}" "Section: sound")
    if(NOT info MATCHES "\n ${field}\n")
        message(FATAL_ERROR "dpkg-deb --info lacks \"${field}\":\n${info}")
    endif()
endforeach()

# The fonts are named by hand; the libraries must come from what the program links.
if(NOT info MATCHES "\n Depends: ([^\n]*)\n")
    message(FATAL_ERROR "dpkg-deb --info shows no dependencies:\n${info}")
endif()
string(REGEX REPLACE " \\([^)]*\\)" "" depends "${CMAKE_MATCH_1}")
string(REPLACE ", " ";" depends "${depends}")
foreach(package fonts-wine fonts-liberation2 libc6 libqt6core6 libqt6gui6 libqt6widgets6)
    if(NOT package IN_LIST depends)
        message(FATAL_ERROR "The package does not depend on ${package}: ${depends}")
    endif()
endforeach()
message(STATUS "Version ${EXPECTED_VERSION}, depends on ${depends}")
# The link's opener.
if(NOT info MATCHES "\n Recommends: xdg-utils\n")
    message(FATAL_ERROR "The package does not recommend xdg-utils:\n${info}")
endif()

execute_process(COMMAND dpkg-deb --contents ${packages} OUTPUT_VARIABLE contents COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "\n-[^\n]*" file_lines "\n${contents}")
set(files "")
foreach(line IN LISTS file_lines)
    string(REGEX REPLACE ".* \\./" "" path "${line}")
    list(APPEND files ${path})
    if(path STREQUAL "usr/bin/velmora" AND NOT line MATCHES "^\n-rwxr-xr-x ")
        message(FATAL_ERROR "The program is not executable in the package:${line}")
    endif()
endforeach()
string(REPLACE "," ";" expected "${EXPECTED_FILES}")
list(TRANSFORM expected PREPEND "usr/")
expect_same_files("${files}" "${expected}" "The package")
