# Exploit protections for the optimised builds on Linux: fortified libc calls, stack canaries and
# stack-clash probes, a position-independent executable, read-only and eagerly bound relocations.
# tests/hardening checks the built program for them.
option(VELMORA_HARDEN "Build the optimised program with the toolchain's exploit protections" ON)

# Fortified calls need the optimiser, so a Debug build goes without; so does the sanitized build,
# since ASan cannot look into glibc's fortified copies of the calls.
if(VELMORA_HARDEN
    AND CMAKE_SYSTEM_NAME STREQUAL "Linux"
    AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug"
    AND NOT VELMORA_SANITIZE)
    add_compile_options(-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -fstack-protector-strong -fstack-clash-protection)
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    include(CheckPIESupported)
    check_pie_supported()
    add_link_options(LINKER:-z,relro,-z,now)
    set(VELMORA_HARDENED ON)
endif()
