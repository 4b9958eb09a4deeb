morvane_add_test(tests_card SOURCES ${CMAKE_CURRENT_LIST_DIR}/card_test.cpp LIBS morvane_cards GUI)
