# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_shell_commandline
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/commandline_test.cpp
  LIBS morvane_commandline)

# The real executable answers --help and --version on a terminal with no display at all, and
# turns unknown options away before it shows a window.
add_test(NAME CommandLine.AnsweredWithoutADisplay
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/commandline.sh $<TARGET_FILE:morvane> ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set_tests_properties(CommandLine.AnsweredWithoutADisplay PROPERTIES
  ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
