# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_deck SOURCES ${CMAKE_CURRENT_LIST_DIR}/deck_test.cpp LIBS morvane_core)
