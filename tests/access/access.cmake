# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_access_placement
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/placement_test.cpp
  LIBS morvane_core)
morvane_add_test(tests_access GUI
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/texts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/table_test.cpp
  LIBS morvane_access morvane_shell morvane_statisticsdialog)

# The announcements reach assistive technology only where it listens: the same tests, on a
# private accessibility bus under a virtual display.
add_test(NAME Accessibility.MovesAnnouncedOnTheBus
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/a11y/onbus.sh $<TARGET_FILE:tests_access>
          --gtest_filter=AccessibleTableTest.*)
set_tests_properties(Accessibility.MovesAnnouncedOnTheBus PROPERTIES
  SKIP_RETURN_CODE 77 TIMEOUT 120
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0;UBSAN_OPTIONS=print_stacktrace=1")
