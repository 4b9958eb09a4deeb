# SPDX-License-Identifier: GPL-3.0-or-later
# Every module includes only headers of the modules it declares; the probes show that the
# check refuses an undeclared include and a private dependency exposed by a header.
set(morvane_include_check ${CMAKE_SOURCE_DIR}/tools/includecheck/check_includes.cmake)
add_test(NAME MorvaneModules.IncludeOnlyDeclared
         COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/modules.cmake -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -P ${morvane_include_check})

function(morvane_include_probe test source)
  set(probe ${CMAKE_BINARY_DIR}/include_probe_${test}.cmake)
  file(CONFIGURE OUTPUT ${probe} CONTENT "include(${CMAKE_BINARY_DIR}/modules.cmake)
list(APPEND MORVANE_MODULES morvane_include_probe)
set(morvane_include_probe_SOURCES ${source})
set(morvane_include_probe_DEPS morvane_core)
")
  add_test(NAME MorvaneModules.${test}
           COMMAND ${CMAKE_COMMAND} -DMANIFEST=${probe} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -P ${morvane_include_check})
  set_tests_properties(MorvaneModules.${test} PROPERTIES PASS_REGULAR_EXPRESSION "${ARGN}")
endfunction()

morvane_include_probe(RefusesAnUndeclaredInclude ${CMAKE_CURRENT_LIST_DIR}/include_probe/probe.cpp
  "include_probe/probe.cpp \\(morvane_include_probe\\) includes shell/mainform.h of morvane_shell, which")
morvane_include_probe(RefusesAPrivateDependencyInAHeader ${CMAKE_CURRENT_LIST_DIR}/include_probe/probe.h
  "include_probe/probe.h \\(morvane_include_probe\\) is a header including core/game.h: morvane_core must be among the PUBLIC_DEPS")

# Two folders whose modules declare each other: each include is allowed, the circle is not.
set(probe_tree ${CMAKE_CURRENT_LIST_DIR}/include_probe/folders)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/include_probe_folders.cmake CONTENT "
set(MORVANE_MODULES morvane_low morvane_high)
set(morvane_low_SOURCES ${probe_tree}/low/low.h)
set(morvane_low_PUBLIC_DEPS morvane_high)
set(morvane_high_SOURCES ${probe_tree}/high/high.h)
set(morvane_high_PUBLIC_DEPS morvane_low)
")
add_test(NAME MorvaneModules.RefusesACircleOfFolders
         COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/include_probe_folders.cmake -DSOURCE_DIR=${probe_tree}
                 -P ${morvane_include_check})
set_tests_properties(MorvaneModules.RefusesACircleOfFolders PROPERTIES PASS_REGULAR_EXPRESSION
  "folder high/ includes low/ on a circle of folders \\(high/high.h includes low/low.h\\)")
