# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_qvstringgrid GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qvstringgrid_test.cpp
  LIBS morvane_scoredialog morvane_styles)
