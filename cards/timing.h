// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every interval the program runs on, in milliseconds: the game clock and the card flight.
namespace Timing {
inline constexpr int FlightFrameInterval = 20; // one frame of a card flight
} // namespace Timing
