// SPDX-License-Identifier: GPL-3.0-or-later
// A source of a module that declares the core only: the include check must refuse it.
#include "core/game.h"
#include "shell/mainform.h"
