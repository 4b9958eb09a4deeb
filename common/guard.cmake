target_sources(morvane_logic PRIVATE ${CMAKE_CURRENT_LIST_DIR}/error.h)
target_sources(morvane_gui PRIVATE ${CMAKE_CURRENT_LIST_DIR}/guard.h ${CMAKE_CURRENT_LIST_DIR}/guard.cpp)
