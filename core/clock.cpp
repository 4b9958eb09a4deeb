// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"

#include <algorithm>

namespace {

QString twoDigits(std::int64_t value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QString ClockText(std::int64_t elapsedMSecs, const QString &separator)
{
    // Negative elapsed times show as 00 followed by the separator and 00.
    const std::int64_t seconds = elapsedMSecs > 0 ? elapsedMSecs / 1000 : 0;
    // Minutes wrap at 60 and hours are dropped, so 3725000 ms shows as "02:05".
    return twoDigits(seconds / 60 % 60) + separator + twoDigits(seconds % 60);
}

int MSecsToNextClockSecond(std::int64_t elapsedMSecs)
{
    // Before the start, the wait lasts until zero, capped at one second.
    if (elapsedMSecs < 0)
        return int(std::min<std::int64_t>(-elapsedMSecs, 1000));
    // For example, 1250 ms gives 750, and an exact second such as 2000 gives 1000.
    return int(1000 - elapsedMSecs % 1000);
}
