# SPDX-License-Identifier: GPL-3.0-or-later
# The automated player: many games through the real main window. MORVANE_SOAK_GAMES sets how
# many (run_long.sh runs the long version).
morvane_add_test(tests_soak GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/soak_test.cpp ${CMAKE_CURRENT_LIST_DIR}/soak_support.h
  LIBS morvane_shell)
# An error raised from each kind of entry point that Qt calls.
morvane_add_test(tests_entrypoints GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/entrypoints_test.cpp ${CMAKE_CURRENT_LIST_DIR}/soak_support.h
  LIBS morvane_shell)
