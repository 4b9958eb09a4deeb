// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cards/card.h"
#include "cards/cardgeometry.h"

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QWidget>

// What the card tests share: the card's size, a plain green table and a way to lay a card
// on it.
namespace CardTable {

inline constexpr int W = Layout::CardWidth;
inline constexpr int H = Layout::CardHeight;
inline constexpr QRgb Rgb = 0x00ffffff; // the colour channels of a pixel
inline const QColor Green(0, 128, 0);

inline bool isCorner(int x, int y) { return (x == 0 || x == W - 1) && (y == 0 || y == H - 1); }

inline void makeGreen(QWidget *table)
{
    QPalette palette = table->palette();
    palette.setColor(QPalette::Window, Green);
    table->setPalette(palette);
    table->setAutoFillBackground(true);
}

inline TCard *placeCard(QWidget *table, QPoint at, TCardValue value, TCardSuit suit, bool faceUp)
{
    auto *card = new TCard(table);
    card->SetCardValue(value);
    card->SetCardSuit(suit);
    card->SetShowCard(faceUp);
    card->move(at);
    card->show();
    return card;
}

// What the table shows, as plain colours.
inline QImage shown(QWidget *table) { return table->grab().toImage().convertToFormat(QImage::Format_RGB32); }

} // namespace CardTable
