// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/flightpath.h"
#include "tests/cards/pointprint.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One table row: the endpoints and pixel step passed to FlightPath::Points and the exact point
// list expected back. The name becomes the test's suffix and, through PrintTo, is what GoogleTest
// prints for a failing row.
struct PathCase {
    const char *name;
    QPoint from;
    QPoint to;
    int step;
    QList<QPoint> expected;
    friend void PrintTo(const PathCase &c, std::ostream *os) { *os << c.name; }
};

// Bottom card of column 1 (position 29) and the waste, with a menu bar M pixels high.
constexpr QPoint column1Bottom(int m) { return QPoint(10, m + 130); }
// With column1Bottom this gives dx 198 and dy 120 between the two points, whatever M is, because M
// shifts both y values alike; the tests below expect a distance of 232 for every menu bar height.
constexpr QPoint waste(int m) { return QPoint(208, m + 250); }

class FlightPathPoints : public ::testing::TestWithParam<PathCase> {};

TEST_P(FlightPathPoints, FollowTheStraightLine)
{
    const PathCase &c = GetParam();
    EXPECT_EQ(FlightPath::Points(c.from, c.to, c.step), c.expected);
}

// The rows follow one rule: floor(distance / step) points one step apart, then the destination.
// From x 291 to 208 at step 20 that is 83 / 20 = 4 points (271, 251, 231, 211) plus 208. A
// distance of 40 at step 20 gives 2 points, the second already the destination, plus the
// destination again. A distance of 0, or 22 at step 30, gives the destination alone. A zero or
// negative step gives the same list as step 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlightPathPoints,
    ::testing::Values(
        PathCase{"StockToWasteAtMedium", {291, 275}, {208, 275}, 20,
                 {{271, 275}, {251, 275}, {231, 275}, {211, 275}, {208, 275}}},
        PathCase{"NoDistance", {208, 275}, {208, 275}, 20, {{208, 275}}},
        PathCase{"ShorterThanTheStep", {230, 275}, {208, 275}, 30, {{208, 275}}},
        PathCase{"ExactMultipleEndsTwiceAtTheDestination", {100, 50}, {100, 90}, 20,
                 {{100, 70}, {100, 90}, {100, 90}}},
        // Distance 10 (sqrt 101 rounds down); halfway x is 0.5 and 1.5, both going to even.
        PathCase{"HalvesRoundToEven", {0, 0}, {1, 10}, 5, {{0, 5}, {1, 10}, {1, 10}}},
        PathCase{"HalvesRoundToEvenUpwards", {1, 0}, {2, 10}, 5, {{2, 5}, {2, 10}, {2, 10}}},
        PathCase{"ZeroStepFliesAtMedium", {291, 275}, {208, 275}, 0,
                 {{271, 275}, {251, 275}, {231, 275}, {211, 275}, {208, 275}}},
        PathCase{"NegativeStepFliesAtMedium", {291, 275}, {208, 275}, -10,
                 {{271, 275}, {251, 275}, {231, 275}, {211, 275}, {208, 275}}}),
    [](const ::testing::TestParamInfo<PathCase> &info) { return std::string(info.param.name); });

TEST(FlightPath, Column1BottomToWasteFramesAtEachSpeed)
{
    for (int m : {0, 19, 25}) {
        EXPECT_EQ(FlightPath::Distance(column1Bottom(m), waste(m)), 232) << "menu bar " << m;
        // Frame counts follow floor(232 / step) + 1: 7 + 1 = 8 at step 30, 11 + 1 = 12 at step 20,
        // 23 + 1 = 24 at step 10.
        for (auto [step, frames] : {std::pair{30, 8}, {20, 12}, {10, 24}}) {
            const QList<QPoint> path = FlightPath::Points(column1Bottom(m), waste(m), step);
            EXPECT_EQ(path.size(), frames) << "step " << step << ", menu bar " << m;
            EXPECT_EQ(path.last(), waste(m));
            // The start point itself is never part of the path, so the first frame already shows
            // movement.
            EXPECT_NE(path.first(), column1Bottom(m)) << "the path starts one step along";
        }
    }
}

TEST(FlightPath, FirstPointIsOneStepAlongTheDiagonal)
{
    // dx 198, dy 120 over 232 pixels: one step of 30 is (25.6, 15.5) along the way.
    const QList<QPoint> path = FlightPath::Points(column1Bottom(25), waste(25), 30);
    // 25.6 rounds to 26 and 15.5 (exactly 15.52) to 16, each added to the start point.
    EXPECT_EQ(path.first(), QPoint(10 + 26, 25 + 130 + 16));
}

TEST(FlightPath, FarCoordinatesDoNotOverflow)
{
    // The squared distance exceeds 32 bits.
    const QList<QPoint> path = FlightPath::Points({-40000, 0}, {40000, 0}, 20000);
    // 80000 squared is 6.4e9, above the 32-bit range of about 4.29e9. The distance is an exact
    // multiple of the step (4 steps), so the destination appears twice.
    EXPECT_EQ(path, (QList<QPoint>{{-20000, 0}, {0, 0}, {20000, 0}, {40000, 0}, {40000, 0}}));
}

} // namespace
