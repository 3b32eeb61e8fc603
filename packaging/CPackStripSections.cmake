# Run by cpack on the staged files before it packs them (CPACK_PRE_BUILD_SCRIPTS): strips from the
# programs the compilers' .comment and .note sections, which plain strip leaves and Debian's own
# packaging tools remove. Takes CPACK_VELMORA_STRIP.
file(GLOB_RECURSE programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/bin/*)
if(NOT programs)
    message(FATAL_ERROR "No programs staged in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
execute_process(
    COMMAND ${CPACK_VELMORA_STRIP} --remove-section=.comment --remove-section=.note ${programs}
    COMMAND_ERROR_IS_FATAL ANY)
