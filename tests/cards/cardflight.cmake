# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_cardflight SOURCES ${CMAKE_CURRENT_LIST_DIR}/cardflight_test.cpp LIBS morvane_cards GUI)
