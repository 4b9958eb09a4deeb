// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Removes every character of code 32 or less from both ends. QString::trimmed() is not the
// same: it keeps control characters and removes Unicode spaces above 32.
inline QString TrimBlanks(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}
