# Reads a Windows program's import table with MinGW's objdump. The table, which Windows loads before
# the program starts, may name only the DLLs that every start needs; the DLLs of rare features
# (screen readers, the link) load at their first call, and a DLL name written anywhere else in the
# program must still be one that Windows ships, never a runtime such as MinGW's C++ library.
# Usage: cmake -DOBJDUMP=... -DPROGRAM=velmora.exe -P CheckImports.cmake
cmake_policy(SET CMP0057 NEW) # if(IN_LIST)
# uxtheme keeps the icon out of the caption; the common controls 6 use it as well.
set(startup_dlls comctl32.dll gdi32.dll kernel32.dll msvcrt.dll user32.dll uxtheme.dll)
set(first_call_dlls ole32.dll oleacc.dll oleaut32.dll shell32.dll)

execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" imported "${table}")
if(NOT imported)
    message(FATAL_ERROR "no import table found in ${PROGRAM}")
endif()
list(TRANSFORM imported REPLACE "^DLL Name: *" "")
list(TRANSFORM imported STRIP)
list(TRANSFORM imported TOLOWER)

set(unexpected "")
foreach(dll IN LISTS imported)
    if(NOT dll IN_LIST startup_dlls)
        list(APPEND unexpected "${dll}")
    endif()
endforeach()
if(unexpected)
    message(FATAL_ERROR "${PROGRAM} loads at every start DLLs that are not meant to load then: ${unexpected}")
endif()

# The delay-loaded DLLs appear only as names in the program.
file(STRINGS "${PROGRAM}" named REGEX "^[A-Za-z0-9_.+-]+\\.[dD][lL][lL]$")
list(TRANSFORM named TOLOWER)
list(REMOVE_DUPLICATES named)
set(foreign "")
foreach(dll IN LISTS named)
    if(NOT dll IN_LIST startup_dlls AND NOT dll IN_LIST first_call_dlls)
        list(APPEND foreign "${dll}")
    endif()
endforeach()
if(foreign)
    message(FATAL_ERROR "${PROGRAM} names DLLs that Windows does not ship or that it should not need: ${foreign}")
endif()
message(STATUS "Loads at start: ${imported}; names besides: ${named}")
