# Compiles the generated Windows version resource with MinGW's windres and reads the compiled
# record back, so the fixed file info is checked as Windows will see it.
# Usage: cmake -DWINDRES=... -DRC=... -DWORK_DIR=... -DFILE_VERSION=a.b.c.d -DPRODUCT_VERSION=a.b.c.d -P
if(NOT WINDRES)
    message(FATAL_ERROR "x86_64-w64-mingw32-windres was not found; install binutils-mingw-w64-x86-64")
endif()

file(MAKE_DIRECTORY "${WORK_DIR}")
execute_process(
    COMMAND "${WINDRES}" --input "${RC}" --output-format res --output "${WORK_DIR}/velmora.res"
    RESULT_VARIABLE compiled ERROR_VARIABLE errors)
if(NOT compiled EQUAL 0)
    message(FATAL_ERROR "windres could not compile ${RC}: ${errors}")
endif()
execute_process(
    COMMAND "${WINDRES}" --input-format res --input "${WORK_DIR}/velmora.res" --output-format rc
    OUTPUT_VARIABLE record RESULT_VARIABLE read)
if(NOT read EQUAL 0)
    message(FATAL_ERROR "windres could not read back the compiled resource")
endif()

foreach(field FILEVERSION PRODUCTVERSION)
    if(field STREQUAL "FILEVERSION")
        set(expected "${FILE_VERSION}")
    else()
        set(expected "${PRODUCT_VERSION}")
    endif()
    string(REPLACE "." ", " expected "${expected}")
    if(NOT record MATCHES "\n ${field} ${expected}\n")
        message(FATAL_ERROR "${field} is not ${expected} in the compiled record:\n${record}")
    endif()
endforeach()

foreach(text "\"ProductName\", \"Velmora\"" "\"FileVersion\", \"${FILE_VERSION}\""
        "\"ProductVersion\", \"${PRODUCT_VERSION}\"")
    string(FIND "${record}" "${text}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${text} is missing from the compiled record:\n${record}")
    endif()
endforeach()
message(STATUS "Version record: file ${FILE_VERSION}, product ${PRODUCT_VERSION}")
