// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"

#include <array>

class QObject;

class TCard;
class TGame;

// Installs the program's accessible interfaces: every card names itself, tells its state and
// can be pressed like a click; the main window is a window, not a dialog. Any number of calls
// install them once.
void InstallAccessibleInterfaces();

// Tells the accessible cards which card each control shows (cards[id] shows card id) and in
// which game they lie. Called once the cards and the game exist. The answer is kept as a child
// of the cards' parent, and returned: the game must outlive it. Raises MorvaneError for cards
// without a parent.
QObject *RegisterAccessibleCards(const std::array<TCard *, CardCount> &cards, const TGame &game);
