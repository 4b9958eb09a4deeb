# SPDX-License-Identifier: GPL-3.0-or-later
morvane_add_test(tests_qvimagelist SOURCES ${CMAKE_CURRENT_LIST_DIR}/qvimagelist_test.cpp LIBS morvane_imagelist GUI)
