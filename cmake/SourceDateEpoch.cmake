# The time stamp that reproducible artefacts carry (SOURCE_DATE_EPOCH) and the calendar
# arithmetic that turns a YYYY-MM-DD date into such a time stamp or into a mail-style date.
# Included both when configuring and by cpack, so it must work in script mode too.

# Sets `out` to the seconds from 1970-01-01 to midnight UTC that begins the Gregorian `date`
# (YYYY-MM-DD, year 1 or later).
function(velmora_epoch_of_date date out)
    if(NOT date MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "Not a YYYY-MM-DD date: \"${date}\"")
    endif()
    set(year ${CMAKE_MATCH_1})
    set(month ${CMAKE_MATCH_2})
    set(day ${CMAKE_MATCH_3})
    # Counting years from March puts each leap day at the end of its year, so the days before a
    # month follow one formula; 400 Gregorian years are exactly 146097 days.
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month_from_march "${month} + 9")
    else()
        math(EXPR month_from_march "${month} - 3")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR year_of_era "${year} - ${era} * 400")
    math(EXPR day_of_year "(153 * ${month_from_march} + 2) / 5 + ${day} - 1")
    math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
    # 719468 days lie between 0000-03-01 and 1970-01-01.
    math(EXPR seconds "(${era} * 146097 + ${day_of_era} - 719468) * 86400")
    set(${out} ${seconds} PARENT_SCOPE)
endfunction()

# Sets `out` to midnight UTC of `date` (YYYY-MM-DD) written as mail and Debian changelogs write
# dates, e.g. "Tue, 15 Dec 2026 00:00:00 +0000".
function(velmora_mail_date date out)
    velmora_epoch_of_date(${date} seconds)
    # 1970-01-01 was a Thursday.
    math(EXPR weekday "(${seconds} / 86400 + 4) % 7")
    set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
    list(GET weekday_names ${weekday} weekday_name)
    string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" unused "${date}")
    math(EXPR month_index "${CMAKE_MATCH_2} - 1")
    set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(GET month_names ${month_index} month_name)
    set(${out} "${weekday_name}, ${CMAKE_MATCH_3} ${month_name} ${CMAKE_MATCH_1} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

# Sets `out` to the SOURCE_DATE_EPOCH for artefacts built from `source_dir`: the caller's own
# SOURCE_DATE_EPOCH when set, else the time of the commit checked out there, else, for sources
# without git (an unpacked source archive), midnight UTC of `fallback_date` (YYYY-MM-DD).
function(velmora_source_date_epoch source_dir fallback_date out)
    if(DEFINED ENV{SOURCE_DATE_EPOCH})
        if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
            message(FATAL_ERROR "SOURCE_DATE_EPOCH is no count of seconds: \"$ENV{SOURCE_DATE_EPOCH}\"")
        endif()
        set(${out} $ENV{SOURCE_DATE_EPOCH} PARENT_SCOPE)
        return()
    endif()
    # Only the sources' own repository counts, not one they happen to be unpacked inside.
    if(EXISTS ${source_dir}/.git)
        execute_process(COMMAND git log -1 --format=%ct
            WORKING_DIRECTORY ${source_dir}
            RESULT_VARIABLE status
            OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
            ERROR_QUIET)
        if(status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
            set(${out} ${commit_time} PARENT_SCOPE)
            return()
        endif()
    endif()
    velmora_epoch_of_date(${fallback_date} seconds)
    set(${out} ${seconds} PARENT_SCOPE)
endfunction()
