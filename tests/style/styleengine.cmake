# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_styleengine SOURCES ${CMAKE_CURRENT_LIST_DIR}/styleengine_test.cpp LIBS morvane_styles GUI)
