# SPDX-License-Identifier: GPL-3.0-or-later
# Installing Morvane as a desktop program (`cmake --install`), and its Debian package
# (`cpack -G DEB`, see tools/package.sh). The styles and languages are installed by
# morvane_ship_beside_executable, with the rule that copies them beside the executable.
include(GNUInstallDirs)

set(MORVANE_HOMEPAGE "https://morvane.example.org/" CACHE STRING
  "The project's home page; the metainfo's screenshots are its docs/ pictures")
set(MORVANE_APP_ID org.example.morvane)
set(MORVANE_VERSION_TEXT ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})

install(TARGETS morvane RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${CMAKE_CURRENT_LIST_DIR}/${MORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

configure_file(${CMAKE_CURRENT_LIST_DIR}/${MORVANE_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/dist/${MORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${MORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Every size the artwork generator draws, and the scalable picture.
file(GLOB morvane_icons CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/icon/morvane-*.png)
foreach(icon IN LISTS morvane_icons)
  string(REGEX REPLACE ".*/morvane-([0-9]+)\\.png$" "\\1" size ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME morvane.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icon/morvane.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(VERSION ${MORVANE_VERSION_TEXT})
set(DATADIR ${CMAKE_INSTALL_FULL_DATADIR})
set(HOMEPAGE ${MORVANE_HOMEPAGE})
configure_file(${CMAKE_CURRENT_LIST_DIR}/morvane.6 ${CMAKE_BINARY_DIR}/dist/morvane.6 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/morvane.6.gz
  COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/dist/morvane.6
  DEPENDS ${CMAKE_BINARY_DIR}/dist/morvane.6
  COMMENT "Compressing the manual page")
add_custom_target(morvane_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/morvane.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/dist/morvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The package installs where the program was built to look for its data.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvane)
set(CPACK_PACKAGE_VERSION ${MORVANE_VERSION_TEXT})
set(CPACK_PACKAGE_VENDOR "The Morvane developers")
set(CPACK_PACKAGE_CONTACT "The Morvane developers <morvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "patience card game of the Golf family")
set(CPACK_PACKAGE_DESCRIPTION
  "Clear seven columns of cards onto the waste, one rank up or down at a\ntime. With a timed mode and a high-score table, visual styles and\ntranslations.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MORVANE_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, xdg-utils")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
include(CPack)
