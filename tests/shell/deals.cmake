# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_deals GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/deals_test.cpp
  LIBS morvane_shell morvane_solver)
