# Optimised builds whose program does not depend on where the sources and the build folder lie:
# the compiler writes paths below them relative, as Debian's build flags do. The linker's build ID
# hashes the debug information too, so without this two build folders give two different programs
# even once stripped. Debug builds keep full paths for the debugger.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    # The compiler takes the last map whose folder begins a path, and compares text, not whole folders:
    # the longer folder's map goes last. Otherwise a build folder inside the sources would be named from
    # the sources, or sources in "x-sources" beside a build folder "x" from the build folder
    # (".-sources/app/main.cpp").
    set(mapped_folders "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
    string(LENGTH "${PROJECT_SOURCE_DIR}" source_length)
    string(LENGTH "${PROJECT_BINARY_DIR}" build_length)
    if(source_length GREATER build_length)
        list(REVERSE mapped_folders)
    endif()
    foreach(folder IN LISTS mapped_folders)
        add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${folder}=.>")
    endforeach()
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
