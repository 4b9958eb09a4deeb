// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The statistics line: the counts the options ask for, four spaces apart.
QString StatisticsText(bool showCardsOnBoard, bool showCardsLeftOnDeck, int cardsOnBoard,
                       int cardsLeftOnDeck);
