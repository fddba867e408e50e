# cmake --install: the programs in bin/, the template dictionary, the man page
# and the README; make package: a Debian package of the same files.

install(FILES ${CMAKE_SOURCE_DIR}/data/davuz.dat DESTINATION ${CMAKE_INSTALL_DATADIR}/hobgears)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME README)
if(EXISTS ${CMAKE_SOURCE_DIR}/doc/hobgears.1.in)
  configure_file(${CMAKE_SOURCE_DIR}/doc/hobgears.1.in ${CMAKE_BINARY_DIR}/generated/hobgears.1 @ONLY)
  install(FILES ${CMAKE_BINARY_DIR}/generated/hobgears.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # hobgears-search(1) is the same page.
  install(CODE "file(CREATE_LINK hobgears.1 \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/hobgears-search.1 SYMBOLIC)")
endif()

set(CPACK_PACKAGE_NAME hobgears)
set(CPACK_PACKAGE_VENDOR "hobgears")
set(CPACK_PACKAGE_CONTACT "hobgears maintainers <hobgears@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Searches the trains of four change gears whose ratio reproduces the\ntarget ratio of a helical gear's differential, from the machine's own\nchange gears, and hands the chosen train to the calling program.")
include(CPack)
