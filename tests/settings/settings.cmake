# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings_test.cpp LIBS morvane_settings)
