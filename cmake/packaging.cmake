# Install rules and the Debian package (`make package`): the executable, its
# icon in the hicolor theme, the desktop entry, the D-Bus service template and
# the manual page. Included by the top-level CMakeLists.txt after the areas.
include(GNUInstallDirs)

# Installing and packing need the program, not every test and benchmark: the
# Makefile's `package` builds first, so `install`/`package` build nothing more.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

if(TARGET quorv)
  install(TARGETS quorv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES ${CMAKE_SOURCE_DIR}/res/quorv.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 256)
  install(FILES ${CMAKE_SOURCE_DIR}/res/icons/quorv-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quorv.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/res/quorv.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The program fills in its own built-in copy of this template at every start
# (the user's activation file); the installed one documents what it writes.
install(FILES ${CMAKE_SOURCE_DIR}/res/QuorvA.Application.service.in DESTINATION ${CMAKE_INSTALL_DATADIR}/quorv)
install(FILES ${CMAKE_SOURCE_DIR}/examples/six-sets.xlsx ${CMAKE_SOURCE_DIR}/examples/three-sets.xlsx
  ${CMAKE_SOURCE_DIR}/examples/three-sets.csv DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)

# Debian wants manual pages compressed, and reproducibly (no name, no time stamp).
set(quorv_man_gz ${CMAKE_BINARY_DIR}/man/quorv.1.gz)
add_custom_command(OUTPUT ${quorv_man_gz}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/man/quorv.1 > ${quorv_man_gz}
  DEPENDS ${CMAKE_SOURCE_DIR}/man/quorv.1 VERBATIM)
add_custom_target(quorv_man ALL DEPENDS ${quorv_man_gz})
install(FILES ${quorv_man_gz} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorv)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quorv")
set(CPACK_PACKAGE_CONTACT "Quorv maintainers <quorv@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "overlap diagrams of the lists in a workbook")
set(CPACK_PACKAGE_DESCRIPTION
  "Quorv reads up to six lists, one per column of a spreadsheet (.xlsx, .xls, .ods,\n.csv), and draws the diagram of their overlaps as an EMF+ metafile, PNG, SVG or\nPDF, with a listing workbook of every region's items. It runs as a window or\nfrom the command line without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the platform plugins
# (offscreen and xcb), the "Arial" substitute the diagram's metrics assume, and
# xdg-open for the listing workbook.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2, fontconfig, xdg-utils")
# Qt's own translations (standard dialogs and buttons) beside the built-in ones.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "dbus-user-session, qt6-translations-l10n")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
