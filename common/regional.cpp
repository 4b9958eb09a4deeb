// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/regional.h"

#include <QDate>
#include <QLocale>

#include <algorithm>

QChar TimeSeparatorOf(const QString &timeFormat)
{
    const auto isHour = [](QChar c) { return c == u'h' || c == u'H'; };
    // The scan starts after the first run of hour letters. A format with no hour letter finds
    // nothing and gives ':'.
    auto it = std::find_if(timeFormat.begin(), timeFormat.end(), isHour);
    it = std::find_if_not(it, timeFormat.end(), isHour);
    // The scan stops at the first 'm'. For "h.mm AP" it returns '.', and for "HH:mm" it returns
    // ':'.
    for (; it != timeFormat.end() && *it != u'm'; ++it)
        if (!it->isLetter() && *it != u'\'')
            return *it;
    return u':';
}

QChar SystemTimeSeparator()
{
    return TimeSeparatorOf(QLocale::system().timeFormat(QLocale::ShortFormat));
}

QString SystemShortDateToday()
{
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}
