# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_language SOURCES ${CMAKE_CURRENT_LIST_DIR}/language_test.cpp LIBS morvane_language)
