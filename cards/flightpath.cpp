// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/flightpath.h"

#include <cmath>
#include <cstdint>

namespace FlightPath {
namespace {

// std::nearbyint in the default rounding mode takes halves to the even neighbour.
int roundHalfEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// The point a fraction b / a of the way, each coordinate rounded on its own. The products
// are taken in 64 bits so that far-off coordinates cannot overflow.
int between(int from, int to, std::int64_t a, std::int64_t b)
{
    return roundHalfEven(static_cast<double>((a - b) * from + b * to) / static_cast<double>(a));
}

} // namespace

int Distance(const QPoint &from, const QPoint &to)
{
    const std::int64_t dx = std::int64_t{to.x()} - from.x();
    const std::int64_t dy = std::int64_t{to.y()} - from.y();
    return roundHalfEven(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

QList<QPoint> Points(const QPoint &from, const QPoint &to, int step)
{
    if (step <= 0)
        step = FallbackStep;
    const int a = Distance(from, to);
    const int n = a / step;

    QList<QPoint> points;
    points.reserve(n + 1);
    for (int k = 1; k <= n; ++k) {
        const std::int64_t b = std::int64_t{k} * step;
        points.append(QPoint(between(from.x(), to.x(), a, b), between(from.y(), to.y(), a, b)));
    }
    points.append(to);
    return points;
}

} // namespace FlightPath
