// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A header of a module that uses the core only privately: the include check must refuse it.
#include "core/game.h"
