# Packs the site into one zip whose bytes depend only on the files: entries sorted, every file dated
# by the commit (SOURCE_DATE_EPOCH) in UTC and readable by all, and no extra attributes.
# Takes SITE, FILES (the site's files, one a line: anything else in SITE stays out), STAGING, OUTPUT,
# ZIP, SOURCE_DIR and RELEASE_DATE (the date for sources without git).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/SourceDateEpoch.cmake)
velmora_source_date_epoch(${SOURCE_DIR} ${RELEASE_DATE} epoch)

file(REMOVE_RECURSE ${STAGING})
file(REMOVE ${OUTPUT})
file(STRINGS ${FILES} files)
list(SORT files)
foreach(file IN LISTS files)
    get_filename_component(folder ${STAGING}/${file} DIRECTORY)
    file(COPY ${SITE}/${file} DESTINATION ${folder}
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    execute_process(COMMAND touch --no-create --date=@${epoch} ${STAGING}/${file} COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(ENV{TZ} UTC)
execute_process(COMMAND ${ZIP} -X -D -q -9 ${OUTPUT} ${files}
    WORKING_DIRECTORY ${STAGING}
    COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${STAGING})
