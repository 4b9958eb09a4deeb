// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <ostream>

// Lets GoogleTest show points in its messages.
inline void PrintTo(const QPoint &p, std::ostream *os) { *os << '(' << p.x() << ", " << p.y() << ')'; }
