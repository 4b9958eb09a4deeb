# SPDX-License-Identifier: GPL-3.0-or-later
# The measuring tools of tools/bench/. They build only with -DMORVANE_BENCH=ON, so the normal
# build and the test run never see them; the scripts of tools/bench/ configure their own
# Release folder with it.
option(MORVANE_BENCH "Build the measuring tools of tools/bench/" OFF)
option(MORVANE_BENCH_SOLVER "Build only the solver's benchmark, which needs nothing of X" OFF)

if(MORVANE_BENCH OR MORVANE_BENCH_SOLVER)
  add_executable(morvane-bench-solve ${CMAKE_CURRENT_LIST_DIR}/bench/solve.cpp)
  target_link_libraries(morvane-bench-solve PRIVATE morvane_solver)
  morvane_warnings(morvane-bench-solve)
  set_target_properties(morvane-bench-solve PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools/bench)
endif()

if(MORVANE_BENCH)
  set(morvane_bench_dir ${CMAKE_CURRENT_LIST_DIR}/bench)
  set(morvane_bench_out ${CMAKE_BINARY_DIR}/tools/bench)

  # The start-up waiter is plain C over Xlib and the DAMAGE extension.
  enable_language(C)
  find_package(X11 REQUIRED)
  if(NOT X11_Xdamage_FOUND)
    message(FATAL_ERROR "MORVANE_BENCH needs the X DAMAGE extension's library (libxdamage-dev)")
  endif()
  add_executable(morvane-bench-settle ${morvane_bench_dir}/settle.c)
  set_target_properties(morvane-bench-settle PROPERTIES AUTOMOC OFF C_STANDARD 11 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF)
  target_compile_definitions(morvane-bench-settle PRIVATE _POSIX_C_SOURCE=200809L)
  target_link_libraries(morvane-bench-settle PRIVATE X11::X11 X11::Xdamage)
  morvane_warnings(morvane-bench-settle)

  # The floor: a bare Qt window of the main window's size, shown at once.
  add_executable(morvane-bench-floor ${morvane_bench_dir}/floor.cpp)
  target_link_libraries(morvane-bench-floor PRIVATE Qt6::Widgets)
  morvane_warnings(morvane-bench-floor)

  # The floor of a whole game's CPU time: a card picture moved along the game's flight paths
  # with the same frame timer, only blitting.
  add_executable(morvane-bench-blit ${morvane_bench_dir}/blit.cpp)
  target_link_libraries(morvane-bench-blit PRIVATE Qt6::Widgets morvane_flightpath)
  morvane_warnings(morvane-bench-blit)

  # Deals and flies cards over the real main window, and times the deal and each frame.
  add_executable(morvane-bench-flight ${morvane_bench_dir}/flight.cpp)
  target_link_libraries(morvane-bench-flight PRIVATE morvane_shell)
  morvane_warnings(morvane-bench-flight)

  set_target_properties(morvane-bench-settle morvane-bench-floor morvane-bench-blit morvane-bench-flight
                        PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${morvane_bench_out})
  add_custom_target(morvane-bench DEPENDS morvane morvane_style_files morvane_languages
                    morvane-bench-settle morvane-bench-floor morvane-bench-blit morvane-bench-flight)
endif()
