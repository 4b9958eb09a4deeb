// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sanitizers' options for every test program, however it is started (by ctest, by hand or
// by a script): the leaks of system libraries that the program cannot free are suppressed, and
// undefined behaviour comes with its stack. The environment's own options still win. Included
// by the one file that holds a test program's main, so that the linker keeps them.
extern "C" const char *__lsan_default_options() { return "suppressions=" MORVANE_LSAN_SUPP ":print_suppressions=0"; }
extern "C" const char *__ubsan_default_options() { return "print_stacktrace=1"; }
