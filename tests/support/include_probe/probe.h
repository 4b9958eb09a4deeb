#pragma once

// A header of a module that uses the core only privately: the include check must refuse it.
#include "core/game.h"
