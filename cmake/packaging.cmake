# The Debian package k7duo (`cpack -G DEB`, or the build target `package`): everything the
# installation lays out, under /usr, with scripts that register the document type and the
# desktop entries and say how to create the printer's queue.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/README.Debian ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/k7duo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME k7duo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "K-7Duo host software developers <k7duo-developers@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "K-7Duo cable-marking printer: editor, tools and CUPS driver")
set(CPACK_PACKAGE_DESCRIPTION "The marking-data editor K-7ProPC and its command-line companion
k7duo, which send lettering to the printer's memory; the printer drivers
behind the CUPS queue K-7Duo, through which every application prints on
cable markers; the printing-preferences program k7-printer-settings; and
k7duo-printer-app, which serves the printer as a driverless IPP printer.")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; k7duo-queue needs lpadmin, and
# the queue prints through the scheduler and its PDF-to-raster filters; the piece preview
# draws its lettering with DejaVu Sans Mono, loaded from its file.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "cups-client, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups, cups-filters")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_LIST_DIR}/debian/postinst ${CMAKE_CURRENT_LIST_DIR}/debian/prerm
                                      ${CMAKE_CURRENT_LIST_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The filter's folder is absolute, as CUPS reports it, so the package is staged through
# DESTDIR with the system prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)

# The Debian changelog, compressed as Debian's tools do.
set(K7_CHANGELOG ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
add_custom_command(OUTPUT ${K7_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/debian/changelog ${CMAKE_BINARY_DIR}/debian/changelog.Debian
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/debian/changelog.Debian
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog)
add_custom_target(k7_changelog ALL DEPENDS ${K7_CHANGELOG})
install(FILES ${K7_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/k7duo)

# A manual page for every command, made by help2man from its --help text. In the sanitizer
# build the leak checker stays quiet: Qt's start-up allocations are not this build's faults.
find_program(K7_HELP2MAN help2man)
if(K7_HELP2MAN)
  set(K7_MAN_PAGES)
  foreach(entry "K-7ProPC|$<TARGET_FILE:K-7ProPC>|the marking-data editor of the K-7Duo printer"
                "k7duo|$<TARGET_FILE:k7duo>|send, print, store, convert, list and decode K-7Duo documents"
                "k7-printer-settings|$<TARGET_FILE:k7-printer-settings>|printing preferences of a K-7Duo queue"
                "k7duo-queue|${CMAKE_SOURCE_DIR}/driver/cups/k7duo-queue|create, remove and list K-7Duo CUPS queues"
                "k7driver|$<TARGET_FILE:k7driver>|run the K-7Duo printer drivers from the command line"
                "k7duo-printer-app|$<TARGET_FILE:k7duo-printer-app>|the K-7Duo as a driverless IPP printer")
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 name)
    list(GET fields 1 program)
    list(GET fields 2 summary)
    set(page ${CMAKE_BINARY_DIR}/man/${name}.1)
    add_custom_command(OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
              ASAN_OPTIONS=detect_leaks=0
              ${K7_HELP2MAN} --no-info --version-string=${PROJECT_VERSION} --name=${summary}
              --output=${page} ${program}
      COMMAND gzip -9nf ${page}
      DEPENDS ${program}
      VERBATIM)
    list(APPEND K7_MAN_PAGES ${page}.gz)
  endforeach()
  add_custom_target(k7_man_pages ALL DEPENDS ${K7_MAN_PAGES})
  install(FILES ${K7_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
