# The release's date, POMARU_RELEASE_DATE (YYYY-MM-DD), in the forms the documents and the package
# need: POMARU_RELEASE_EPOCH, noon UTC that day in seconds since 1970, the time every file of the
# package carries; and POMARU_RELEASE_CHANGELOG_DATE, the same time as a Debian changelog writes
# it. Noon, so that the day is the same wherever the time is shown in local time.

function(pomaru_release_times)
    if(NOT POMARU_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([01][0-9])-([0-3][0-9])$")
        message(FATAL_ERROR "POMARU_RELEASE_DATE is ${POMARU_RELEASE_DATE}, not YYYY-MM-DD")
    endif()
    # Leading zeros away, so that math() does not read them as octal.
    math(EXPR year "${CMAKE_MATCH_1}")
    math(EXPR month "1${CMAKE_MATCH_2} - 100")
    math(EXPR day "1${CMAKE_MATCH_3} - 100")

    # Days since 1970-01-01, counting years from March so that the leap day comes last.
    if(month LESS_EQUAL 2)
        math(EXPR year "${year} - 1")
        math(EXPR month "${month} + 9")
    else()
        math(EXPR month "${month} - 3")
    endif()
    math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
                    + (153 * ${month} + 2) / 5 + ${day} - 1 - 719468")
    math(EXPR POMARU_RELEASE_EPOCH "${days} * 86400 + 12 * 3600")

    # string(TIMESTAMP) formats the time SOURCE_DATE_EPOCH gives, when it is set.
    # Put back as it was afterwards, or unset: compilers refuse an empty one (Clang 19).
    set(exported "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} ${POMARU_RELEASE_EPOCH})
    string(TIMESTAMP POMARU_RELEASE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
    string(TIMESTAMP check "%Y-%m-%d" UTC)
    if(exported STREQUAL "")
        unset(ENV{SOURCE_DATE_EPOCH})
    else()
        set(ENV{SOURCE_DATE_EPOCH} "${exported}")
    endif()
    if(NOT check STREQUAL POMARU_RELEASE_DATE)
        message(FATAL_ERROR "POMARU_RELEASE_DATE ${POMARU_RELEASE_DATE} is not a day of the calendar")
    endif()
    set(POMARU_RELEASE_EPOCH ${POMARU_RELEASE_EPOCH} PARENT_SCOPE)
    set(POMARU_RELEASE_CHANGELOG_DATE "${POMARU_RELEASE_CHANGELOG_DATE}" PARENT_SCOPE)
endfunction()
pomaru_release_times()
