add_executable(morvane ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(morvane PRIVATE morvane_gui)
morvane_warnings(morvane)
