# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry and the AppStream metainfo, checked by the desktop's own validators.
add_test(NAME Desktop.EntryIsValid
  COMMAND desktop-file-validate ${CMAKE_SOURCE_DIR}/dist/org.example.morvane.desktop)
add_test(NAME Desktop.MetainfoIsValid
  COMMAND appstreamcli validate --no-net --pedantic ${CMAKE_BINARY_DIR}/dist/org.example.morvane.metainfo.xml)

# The Debian package, built from this build folder: installs into a throwaway root, starts
# from there with a window, and removes cleanly.
add_test(NAME Package.InstallsStartsAndRemoves
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/package.sh ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR} ${CMAKE_INSTALL_PREFIX})
set_tests_properties(Package.InstallsStartsAndRemoves PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
