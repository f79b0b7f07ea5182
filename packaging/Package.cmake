# The Debian package, made by CPack from the installation above; run
# tools/package.sh rather than cpack by hand, so that the build uses Debian's
# hardening flags and installs into /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbitraid)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "ORBITRAID developers <dev@orbitraid.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# Depends from the libraries the executable links, through dpkg-shlibdeps,
# and the two SDL opens while it runs, which no link shows: libGL for the
# OpenGL context on X11, libEGL on Wayland.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [[
real-time strategy on a spinning globe against the computer
ORBITRAID is a small real-time strategy game for one player against the
computer, played on a textured globe in a 320 x 240 window. Each side
starts from one tile and claims the free land around every tile it builds
on. Oil wells earn money where they stand on hidden oil, prospecting finds
it, and rocket silos slowly charge. A full silo fires a rocket across the
globe that wipes out everything around the point where it lands. A side
whose population falls to two fifths of its peak collapses and loses.
.
Turn the globe with the arrow keys, zoom with the mouse wheel, select
tiles with the mouse, build with the keys 1, 2 and 3 and fire with the
right mouse button; M mutes the game's sounds.]])

include(CPack)
