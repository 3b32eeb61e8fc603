# Run by cpack once it has made the installer (CPACK_POST_BUILD_SCRIPTS): zips the staged files
# beside it and writes SHA256SUMS for both. Takes CPACK_VELMORA_ZIP (the zip program),
# CPACK_VELMORA_ZIP_NAME and CPACK_VELMORA_FILES; SOURCE_DATE_EPOCH dates the zip's entries.

set(zip ${CPACK_PACKAGE_DIRECTORY}/${CPACK_VELMORA_ZIP_NAME})
file(REMOVE ${zip})
foreach(file IN LISTS CPACK_VELMORA_FILES)
    execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${file}
        WORKING_DIRECTORY ${CPACK_TEMPORARY_DIRECTORY}
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# The entries side by side (-j) in the listed order, without the Unix owner and time fields (-X)
# that differ between machines; zip writes the times as local time, so that is UTC here.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${CPACK_VELMORA_ZIP} -j -X -9 -q ${zip} ${CPACK_VELMORA_FILES}
    WORKING_DIRECTORY ${CPACK_TEMPORARY_DIRECTORY}
    COMMAND_ERROR_IS_FATAL ANY)

# In the form that sha256sum --check reads. cpack copies the installer out after this script.
set(sums "")
foreach(package IN LISTS CPACK_PACKAGE_FILES zip)
    file(SHA256 ${package} sum)
    get_filename_component(name ${package} NAME)
    string(APPEND sums "${sum}  ${name}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${sums}")
