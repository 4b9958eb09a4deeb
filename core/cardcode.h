// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"

#include <QString>

// A card as a player writes it: rank A 2 3 4 5 6 7 8 9 T J Q K, then suit C D H S ("3C").
QString CardCode(CardId card);
