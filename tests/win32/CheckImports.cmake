# Reads a Windows program's import table with MinGW's objdump and fails on any DLL that Windows
# itself does not ship, such as the MinGW C++ runtime. DLLs loaded at their first call have no entry
# that objdump lists, so every DLL name written in the program counts too.
# Usage: cmake -DOBJDUMP=... -DPROGRAM=velmora.exe -P CheckImports.cmake
cmake_policy(SET CMP0057 NEW) # if(IN_LIST)
set(system_dlls
    advapi32.dll comctl32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleacc.dll oleaut32.dll shell32.dll user32.dll)

execute_process(COMMAND "${OBJDUMP}" -p "${PROGRAM}" OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${table}")
if(NOT lines)
    message(FATAL_ERROR "no import table found in ${PROGRAM}")
endif()
list(TRANSFORM lines REPLACE "^DLL Name: *" "")
file(STRINGS "${PROGRAM}" named REGEX "^[A-Za-z0-9_.+-]+\\.[dD][lL][lL]$")
list(APPEND lines ${named})
list(REMOVE_DUPLICATES lines)
set(foreign "")
foreach(dll IN LISTS lines)
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" lower)
    if(NOT lower IN_LIST system_dlls)
        list(APPEND foreign "${dll}")
    endif()
    list(APPEND imported "${dll}")
endforeach()
if(foreign)
    message(FATAL_ERROR "${PROGRAM} needs DLLs that Windows does not ship: ${foreign}")
endif()
message(STATUS "Imports and names only system DLLs: ${imported}")
