// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QChar>
#include <QString>

// The regional time separator of a time format such as "HH:mm" or "h.mm AP": the first
// character between the hour and the minute fields that is neither a letter nor a quote,
// ":" when there is none.
QChar TimeSeparatorOf(const QString &timeFormat);
// The program-wide time separator: that of the system's short time format. The game clock
// joins minutes and seconds with it, and score times are compared by it.
QChar SystemTimeSeparator();
// Today's date in the system's short date format.
QString SystemShortDateToday();
