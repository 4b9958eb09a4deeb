// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

// The game clock's "nn:ss" text: whole minutes (hours dropped) and whole seconds of the
// elapsed time, two digits each, joined by the regional time separator.
QString ClockText(std::int64_t elapsedMSecs, const QString &separator);

// How long after elapsedMSecs the clock text next changes: the time to the next whole second.
// A timer armed afresh with this after every tick shows each second as it begins, however
// early or late the ticks before it came.
int MSecsToNextClockSecond(std::int64_t elapsedMSecs);
