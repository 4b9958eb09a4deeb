// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pixel geometry of the table, in the main window's client coordinates. M is the menu bar's
// height, read afresh by every caller.
namespace Layout {
inline constexpr int WasteX = 208;      // waste while the stock holds a card
inline constexpr int WasteXEmpty = 250; // waste once the stock is empty
inline constexpr int StockX = 291;
inline constexpr int PileRowY = 250; // waste and stock, below the menu bar

// Deal positions: 1..35 the board row by row, 36 the starting waste card, 37..52 the stock
// with 52 on top.
inline constexpr int Columns = 7;
inline constexpr int BoardCards = 35;
inline constexpr int StockCards = 16;
inline constexpr int WastePosition = 36;
inline constexpr int LastStockPosition = 37; // the stock's bottom card, drawn last

// Board position n (1..35): row (n - 1) div 7 from the top, column ((n - 1) mod 7) + 1.
constexpr int boardRow(int n) { return (n - 1) / 7; }
constexpr int boardColumn(int n) { return (n - 1) % 7 + 1; }
constexpr int boardX(int n) { return 10 + 80 * (boardColumn(n) - 1); }
constexpr int boardY(int n, int menuBarHeight) { return menuBarHeight + 10 + 30 * boardRow(n); }
constexpr int pileY(int menuBarHeight) { return menuBarHeight + PileRowY; }
} // namespace Layout
