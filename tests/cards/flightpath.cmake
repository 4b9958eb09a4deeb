# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_flightpath SOURCES ${CMAKE_CURRENT_LIST_DIR}/flightpath_test.cpp LIBS morvane_flightpath)
