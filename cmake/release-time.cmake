# Read by CPack as it starts: a package made without SOURCE_DATE_EPOCH is dated as the release,
# so that two builds of it are the same file. CPack stamps every file, folder and archive member of
# the package with that time.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} ${CPACK_POMARU_RELEASE_EPOCH})
endif()
