# velmora_delay_load(<target> <dll> <function>...)
#
# Loads a Windows DLL at the first call of one of its functions instead of at every start, for DLLs
# that only a rare feature needs. Visual C++ does it with /DELAYLOAD. MinGW-w64 links against a
# delay-import library that dlltool makes from the functions named here, so the list must name every
# function of the DLL that the target calls; a missing one is simply imported at start as before.
function(velmora_delay_load target dll)
    if(MSVC)
        target_link_options(${target} PRIVATE /DELAYLOAD:${dll}.dll)
        target_link_libraries(${target} PRIVATE delayimp)
    elseif(MINGW AND CMAKE_DLLTOOL)
        set(definition ${CMAKE_CURRENT_BINARY_DIR}/${dll}-delay.def)
        set(name lib${dll}-delay.a)
        set(library ${CMAKE_CURRENT_BINARY_DIR}/${name})
        list(JOIN ARGN "\n" exports)
        file(CONFIGURE OUTPUT ${definition} CONTENT "LIBRARY ${dll}.dll\nEXPORTS\n${exports}\n")
        # dlltool names the symbols it makes after the output's path and a temporary prefix: a bare
        # file name and a fixed prefix keep the program the same from any build folder.
        add_custom_command(OUTPUT ${library}
            COMMAND ${CMAKE_DLLTOOL} --input-def ${definition} --dllname ${dll}.dll --temp-prefix ${dll}_delay
                --deterministic-libraries --output-delaylib ${name}
            DEPENDS ${definition}
            WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
            VERBATIM)
        add_custom_target(${target}_${dll}_delay DEPENDS ${library})
        add_dependencies(${target} ${target}_${dll}_delay)
        # Ahead of the ordinary import libraries that the target's libraries bring.
        target_link_libraries(${target} PRIVATE ${library} delayimp)
    endif()
endfunction()
