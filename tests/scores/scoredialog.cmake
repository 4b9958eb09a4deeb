# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_scoredialog GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/scoredialog_test.cpp ${CMAKE_CURRENT_LIST_DIR}/scoredialog_yourname_test.cpp
  LIBS morvane_scoredialog morvane_scoretable morvane_styles morvane_messagebox morvane_common)
