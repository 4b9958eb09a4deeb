morvane_add_test(tests_flightpath SOURCES ${CMAKE_CURRENT_LIST_DIR}/flightpath_test.cpp LIBS morvane_flightpath)
