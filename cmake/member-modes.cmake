# Run by CPack on the Debian package it has made. A .deb is an ar archive of three members, and
# CPack gives each the mode its file got from the builder's umask (0664 under umask 002); dpkg-deb
# writes 0644 under any umask, and so does this, in place, in the members' headers.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    file(READ "${package}" magic LIMIT 8)
    if(NOT magic STREQUAL "!<arch>\n")
        message(FATAL_ERROR "${package} is not an ar archive")
    endif()
    file(SIZE "${package}" package_size)
    # After the magic, each member is a 60-byte header and its data, padded to an even length. In
    # the header, the mode is 8 characters at 40, in octal, and the size 10 at 48.
    set(header 8)
    while(header LESS package_size)
        math(EXPR mode_at "${header} + 40")
        math(EXPR size_at "${header} + 48")
        file(READ "${package}" mode OFFSET ${mode_at} LIMIT 8)
        file(READ "${package}" size OFFSET ${size_at} LIMIT 10)
        string(STRIP "${mode}" mode)
        string(STRIP "${size}" size)
        if(NOT mode MATCHES "^[0-7]+$" OR NOT size MATCHES "^[0-9]+$")
            message(FATAL_ERROR "${package}: no ar member header at ${header}")
        endif()
        execute_process(
            COMMAND printf "%-8s" 100644
            COMMAND dd "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
            RESULT_VARIABLE status)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "${package}: cannot write the mode of the member at ${header}")
        endif()
        math(EXPR header "${header} + 60 + ${size} + ${size} % 2")
    endwhile()
endforeach()
