# Optimised builds whose program does not depend on where the sources and the build folder lie:
# the compiler writes paths below them relative, as Debian's build flags do. The linker's build ID
# hashes the debug information too, so without this two build folders give two different programs
# even once stripped. Debug builds keep full paths for the debugger.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # The build folder usually lies inside the sources; the compiler takes the last map that fits.
    add_compile_options(
        "$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>"
        "$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=.>")
endif()

# moc's output includes the header it was made from. By default it names the header by its path from
# the build folder, which passes through the folders' names into the debug information and from there
# into the build ID; with the prefix, moc names it from the target's include folder instead.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)

# Windows executables carry no time of the link: the linkers otherwise write it into the PE
# header, and Visual C++ also into its object files.
if(MINGW)
    add_link_options(LINKER:--no-insert-timestamp)
elseif(MSVC)
    # /Brepro puts a hash of the contents in place of the times; the executable names its PDB
    # without the folder.
    add_compile_options(/Brepro)
    add_link_options(/Brepro /PDBALTPATH:%_PDB%)
endif()
