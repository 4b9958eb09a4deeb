// A source of a module that declares the core only: the include check must refuse it.
#include "core/game.h"
#include "shell/mainform.h"
