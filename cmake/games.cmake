# Run by CPack on the files it is about to put in the Debian package. Debian keeps its games in
# /usr/games, which is on the path as /usr/bin is; `cmake --install` keeps the prefix's bin/,
# since a user's ~/.local/bin is on the path and ~/.local/games is not. A build configured as
# distributions configure it, with CMAKE_INSTALL_BINDIR=games, has the game there already.
if(NOT CPACK_POMARU_BINDIR STREQUAL "games")
    set(usr ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
    file(RENAME ${usr}/${CPACK_POMARU_BINDIR} ${usr}/games)
endif()
