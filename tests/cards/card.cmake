# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_card SOURCES ${CMAKE_CURRENT_LIST_DIR}/card_test.cpp LIBS morvane_cards GUI)
morvane_add_test(tests_card_scale2 SOURCES ${CMAKE_CURRENT_LIST_DIR}/card_scale2_test.cpp LIBS morvane_cards GUI)
