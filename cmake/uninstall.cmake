# Removes what the last `cmake --install` from a build directory put in place, as its
# install_manifest.txt lists it, wherever the prefix was and whatever spaces its path has; then
# the game's own folders it leaves empty, its documents' folder and the icon theme's size folders.
# The folders other programs share, such as bin/ and share/applications/, stay.
#     cmake -DMANIFEST=FILE -DDOCDIR=DIR -DDATADIR=DIR -P cmake/uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "Nothing to remove: no ${MANIFEST}, so nothing was installed from here")
endif()
file(STRINGS "${MANIFEST}" installed)
set(folders)
foreach(file IN LISTS installed)
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
        message(STATUS "Removing: ${file}")
        file(REMOVE "${file}")
    endif()
    get_filename_component(folder "${file}" DIRECTORY)
    list(APPEND folders "${folder}")
endforeach()

list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
    if(folder MATCHES "/${DATADIR}/icons/hicolor/[0-9]+x[0-9]+/apps$")
        get_filename_component(size_folder "${folder}" DIRECTORY)
        set(own "${folder}" "${size_folder}")
    elseif(folder MATCHES "/${DOCDIR}$")
        set(own "${folder}")
    else()
        continue()
    endif()
    # rmdir removes a folder only when it is empty.
    foreach(empty IN LISTS own)
        execute_process(COMMAND rmdir "${empty}" RESULT_VARIABLE not_empty ERROR_QUIET)
        if(NOT not_empty)
            message(STATUS "Removing: ${empty}/")
        endif()
    endforeach()
endforeach()
