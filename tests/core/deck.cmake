morvane_add_test(tests_deck SOURCES ${CMAKE_CURRENT_LIST_DIR}/deck_test.cpp LIBS morvane_core)
