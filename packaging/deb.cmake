# `cpack -G DEB` in the build folder makes pondfall_VERSION_ARCH.deb from the game part alone.
set(CPACK_PACKAGE_NAME pondfall)
set(CPACK_PACKAGE_CONTACT "the Pondfall authors <pondfall@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "soft-body physics toy: ducks dropped into a pond")
# Debian shows the lines as they are, so they are kept short here.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "A click or the A key drops a duck into a pond of three walls. Every duck is"
  "a soft body of ten point masses joined pairwise by distance constraints: it"
  "falls, bounces and settles on the floor and on the other ducks. Space pauses"
  "the simulation, V shows the point masses, Escape quits."
  ""
  "pondfall-replay runs the game headless from a scenario file of input events"
  "and prints the state of the world.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_PACKAGE_NAME pondfall)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps names the packages of the libraries the programs link, with the least versions
# their symbols need. The programs do not link zlib themselves (libpng16-16 brings it along), but
# every picture they read or write goes through it, so it is named too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS zlib1g)

include(CPack)
