# The Debian package k7duo (`cpack -G DEB`, or the build target `package`): everything the
# installation lays out, under /usr, with scripts that register the document type and the
# desktop entries and say how to create the printer's queue.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/README.Debian ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/k7duo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME k7duo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "K-7Duo host software maintainers <k7duo-maintainers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "K-7Duo cable-marking printer: editor, tools and CUPS driver")
set(CPACK_PACKAGE_DESCRIPTION "The marking-data editor K-7ProPC and its command-line companion k7duo, which send
lettering to the printer's memory; the printer drivers behind the CUPS queue K-7Duo, through
which every application prints on cable markers; the printing-preferences program
k7-printer-settings; and k7duo-printer-app, which serves the printer as a driverless IPP
printer.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; k7duo-queue needs lpadmin, and
# the queue prints through the scheduler and its PDF-to-raster filters.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "cups-client")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups, cups-filters")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/postinst ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The filter's folder is absolute, as CUPS reports it, so the package is staged through
# DESTDIR with the system prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
