# The pictures compiled into the program. tools/artgen draws them; `--target artwork` redraws
# these committed files.
morvane_gui_module(morvane_resources SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/resources.h
  ${CMAKE_CURRENT_LIST_DIR}/resources.cpp)

function(morvane_add_pictures target)
  set(files "")
  foreach(picture IN LISTS ARGN)
    set(file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${picture})
    # The card and menu pictures are looked up by name alone, as :/cards/CARDSET.
    if(picture MATCHES "^(cards|menu)/")
      get_filename_component(folder ${picture} DIRECTORY)
      get_filename_component(name ${picture} NAME_WE)
      set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${folder}/${name})
    else()
      set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${picture})
    endif()
    list(APPEND files ${file})
  endforeach()
  qt_add_resources(${target} morvane_pictures PREFIX "/" FILES ${files})
endfunction()

morvane_add_pictures(morvane_resources
  cards/CARDSET.bmp cards/CARDBACK.bmp cards/CARDMASK.bmp
  menu/MENU_EXIT.png menu/MENU_ABOUT.png
  icon/morvane-16.png icon/morvane-24.png icon/morvane-32.png
  icon/morvane-48.png icon/morvane-64.png icon/morvane-256.png)
