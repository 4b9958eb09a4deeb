// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>

// The straight path of a card flight: one point per frame, from one step along the way to
// the destination; the starting position itself is never part of it.
namespace FlightPath {

// The step used when the one asked for is not positive (no speed chosen): Medium.
inline constexpr int FallbackStep = 20;

// The straight-line distance in whole pixels, halves going to the even neighbour.
int Distance(const QPoint &from, const QPoint &to);

// Distance div step + 1 points; the last one is the destination. A distance shorter than
// the step gives the destination alone.
QList<QPoint> Points(const QPoint &from, const QPoint &to, int step);

} // namespace FlightPath
