// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pixel sizes of a card and of the table area a card flight captures and redraws.
namespace Layout {
inline constexpr int CardWidth = 73;
inline constexpr int CardHeight = 97;

inline constexpr int AreaWidth = 595;
inline constexpr int AreaHeight = 400;
} // namespace Layout
