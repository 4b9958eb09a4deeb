morvane_gui_module(morvane_messagebox SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/messagebox.h
  ${CMAKE_CURRENT_LIST_DIR}/messagebox.cpp)
morvane_gui_module(morvane_dialogs SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/dlg.h
  ${CMAKE_CURRENT_LIST_DIR}/dlg.cpp
  ${CMAKE_CURRENT_LIST_DIR}/radiogroup.h
  ${CMAKE_CURRENT_LIST_DIR}/radiogroup.cpp
  DEPS morvane_activestyle morvane_guard morvane_common morvane_settings)

# The shipped language files, copied beside the executable at every build.
file(GLOB morvane_language_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Languages/*.lng)
set(morvane_language_outputs "")
foreach(source IN LISTS morvane_language_sources)
  get_filename_component(name ${source} NAME)
  set(output ${CMAKE_BINARY_DIR}/bin/Languages/${name})
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/bin/Languages
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${output}
    DEPENDS ${source}
    COMMENT "Copying language file ${name}")
  list(APPEND morvane_language_outputs ${output})
endforeach()
add_custom_target(morvane_languages ALL DEPENDS ${morvane_language_outputs})
