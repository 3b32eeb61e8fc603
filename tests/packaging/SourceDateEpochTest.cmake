# Checks the calendar arithmetic behind reproducible time stamps and where SOURCE_DATE_EPOCH comes
# from: the caller, the checked-out commit, or the fallback date.
# Takes SOURCE_DIR and WORK_DIR (an empty folder outside any git repository is made there).
cmake_minimum_required(VERSION 3.25)
include(${SOURCE_DIR}/cmake/SourceDateEpoch.cmake)

set(failures "")

# date | seconds since 1970 | mail-style date; leap days, a century without one, year ends.
set(dates
    "1970-01-01|0|Thu, 01 Jan 1970 00:00:00 +0000"
    "1999-12-31|946598400|Fri, 31 Dec 1999 00:00:00 +0000"
    "2000-02-29|951782400|Tue, 29 Feb 2000 00:00:00 +0000"
    "2000-03-01|951868800|Wed, 01 Mar 2000 00:00:00 +0000"
    "2024-12-31|1735603200|Tue, 31 Dec 2024 00:00:00 +0000"
    "2100-03-01|4107542400|Mon, 01 Mar 2100 00:00:00 +0000"
)
foreach(case IN LISTS dates)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 date)
    list(GET case 1 expected_seconds)
    list(GET case 2 expected_mail_date)
    velmora_epoch_of_date(${date} seconds)
    velmora_mail_date(${date} mail_date)
    if(NOT seconds STREQUAL expected_seconds)
        string(APPEND failures "\n  ${date} gives ${seconds} seconds, not ${expected_seconds}")
    endif()
    if(NOT mail_date STREQUAL expected_mail_date)
        string(APPEND failures "\n  ${date} is written \"${mail_date}\", not \"${expected_mail_date}\"")
    endif()
endforeach()

# Sources in a repository, one outside any, a folder inside a repository, and a broken .git.
set(fallback_date 2026-12-15)
set(fallback_seconds 1797292800)
set(commit_seconds 1700000000)
file(REMOVE_RECURSE ${WORK_DIR})
set(repository ${WORK_DIR}/repository)
set(unpacked ${WORK_DIR}/unpacked)
set(unpacked_inside_repository ${repository}/unpacked)
set(broken ${WORK_DIR}/broken)
file(MAKE_DIRECTORY ${unpacked} ${unpacked_inside_repository} ${broken})
file(WRITE ${broken}/.git "not a repository\n")

set(cases
    "${unpacked}|${fallback_seconds}"
    "${unpacked_inside_repository}|${fallback_seconds}"
    "${broken}|${fallback_seconds}"
)
find_program(GIT git)
if(GIT)
    execute_process(COMMAND ${GIT} init -q ${repository} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -E env "GIT_COMMITTER_DATE=@${commit_seconds} +0000"
            ${GIT} -c user.name=Test -c user.email=test@velmora.invalid
            commit -q --allow-empty -m "A commit at a known time"
        WORKING_DIRECTORY ${repository}
        COMMAND_ERROR_IS_FATAL ANY)
    list(APPEND cases "${repository}|${commit_seconds}")
else()
    message(STATUS "No git: the time of a commit goes unchecked")
endif()

foreach(case IN LISTS cases)
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 folder)
    list(GET case 1 expected)
    unset(ENV{SOURCE_DATE_EPOCH})
    velmora_source_date_epoch(${folder} ${fallback_date} epoch)
    if(NOT epoch STREQUAL expected)
        string(APPEND failures "\n  sources in ${folder} are dated ${epoch}, not ${expected}")
    endif()
    # The caller's choice beats the sources' own time.
    set(ENV{SOURCE_DATE_EPOCH} 1234567890)
    velmora_source_date_epoch(${folder} ${fallback_date} epoch)
    if(NOT epoch STREQUAL "1234567890")
        string(APPEND failures "\n  sources in ${folder} ignore the caller's SOURCE_DATE_EPOCH: ${epoch}")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "Wrong time stamps:${failures}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
