# Read by cpack before it makes a package (CPACK_PROJECT_CONFIG_FILE): sets SOURCE_DATE_EPOCH,
# by which cpack dates the files and archives it writes, from the commit being packaged.
# Takes CPACK_VELMORA_SOURCE_DIR and CPACK_VELMORA_RELEASE_DATE, the date for sources without git.
include(${CMAKE_CURRENT_LIST_DIR}/SourceDateEpoch.cmake)
velmora_source_date_epoch(${CPACK_VELMORA_SOURCE_DIR} ${CPACK_VELMORA_RELEASE_DATE} epoch)
set(ENV{SOURCE_DATE_EPOCH} ${epoch})
