# `cpack -G DEB` in the build directory makes the Debian package of what `cmake --install`
# puts in place. The libraries it needs are read off the binary; the font is for the captions.
set(CPACK_PACKAGE_NAME pomaru)
set(CPACK_PACKAGE_VENDOR "The ピロナ2 developers")
set(CPACK_PACKAGE_CONTACT "${POMARU_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade game: keep a pilot's balloons in the air")
set(CPACK_PACKAGE_DESCRIPTION [[
A pilot hangs from five balloons above the sea, and the balloons are losing
air, faster and faster. Pump them up, one button each, and see how many metres
you can fly before one of them bursts.]])
set(CPACK_PACKAGE_HOMEPAGE_URL ${POMARU_HOMEPAGE})
set(CPACK_STRIP_FILES ON)
# CPack installs the one component by its name, so that its install keeps a list of its own.
# install_manifest.txt then still lists what `cmake --install` put in place, for the uninstall.
set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};Unspecified;/")

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_POMARU_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/games.cmake)
# The same package from every build of a release, whenever and under whatever umask it is made:
# its files carry the release's time unless the packager exports SOURCE_DATE_EPOCH, and the
# members of the package are 0644.
set(CPACK_POMARU_RELEASE_EPOCH ${POMARU_RELEASE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/release-time.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/member-modes.cmake)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
# Debian's Qt 6 leaves its Wayland plugin out: without it the game needs an X server.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
