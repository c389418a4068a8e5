# A Debian package of the installed tree: `cpack -G DEB` in the build folder.

set(CPACK_PACKAGE_NAME tessarok)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tessarok developers")
set(CPACK_PACKAGE_CONTACT "Tessarok maintainers <maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D puzzle of lines and rings on a hexagonal board")
set(CPACK_PACKAGE_DESCRIPTION
  "Move coloured discs across a board of 61 hexagonal cells. Five or more\
 discs of one colour in a line, or six around a cell, vanish and score;\
 a move that removes nothing lets new discs drop onto the board.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tessarok.example.org/")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)

# The executable looks for its cues under the prefix it was configured with,
# so the package must hold the tree at that same prefix: configure with
# -DCMAKE_INSTALL_PREFIX=/usr for a package meant for Debian.
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tessarok maintainers <maintainers@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Named explicitly for Debian 12 rather than found by dpkg-shlibdeps, so the
# fonts the game opens through fontconfig are listed too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
# In a Wayland session the game is a Wayland client: its window gets the
# frame SDL draws with libdecor, which draws nothing without its plugin,
# and its message boxes are zenity's.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libc6 (>= 2.36), libstdc++6 (>= 12), libgcc-s1, libsdl2-2.0-0 (>= 2.0.12), libx11-6, libxrandr2, libwayland-client0, libxkbcommon0, libdecor-0-plugin-1-cairo, libfreetype6 (>= 2.10), libfontconfig1 (>= 2.13), libgl1, libglu1-mesa, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "zenity")

include(CPack)
