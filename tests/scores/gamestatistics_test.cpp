// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/gamestatistics.h"

#include "base/error.h"
#include "settings/bigini.h"
#include "tests/common/printqstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <optional>
#include <vector>

// Google Test picks up this PrintTo overload to show a TGameStatistics in failure messages; only
// results with a nonzero count are printed, as "cardsLeft:count", so a failing case stays
// readable.
void PrintTo(const TGameStatistics &s, std::ostream *os)
{
    *os << "streaks " << s.CurrentStreak << '/' << s.LongestStreak << ", results";
    for (int n = 0; n < TGameStatistics::ResultCount; ++n)
        if (s.Results[n] != 0)
            *os << ' ' << n << ':' << s.Results[n];
}

void PrintTo(const TChartScale &scale, std::ostream *os) { *os << "step " << scale.Step << ", top " << scale.Top; }

namespace {

// Results are recorded in the given order, which matters: the streak figures depend on where the
// losses fall, not only on how many boards were cleared.
TGameStatistics played(const std::vector<int> &results)
{
    TGameStatistics statistics;
    for (const int cardsLeft : results)
        statistics.Record(cardsLeft);
    return statistics;
}

// Each row gives the expected figures for a series. Take {0, 0, 0, 4, 0}: three clears make a
// streak of 3, the 4 resets it, and the last clear starts a new streak of 1. That gives cleared 4,
// current 1, longest 3 and average (0+0+0+4+0)/5 = 0.8.
TEST(GameStatisticsTest, FiguresFollowTheSeriesOfResults)
{
    const struct {
        const char *name;
        std::vector<int> results;
        std::int64_t played;
        int cleared;
        int currentStreak;
        int longestStreak;
        // Best and average are empty optionals when no game has been played, as the first row
        // expects.
        std::optional<int> best;
        std::optional<double> average;
    } cases[] = {
        {"no game yet", {}, 0, 0, 0, 0, std::nullopt, std::nullopt},
        {"one cleared board", {0}, 1, 1, 1, 1, 0, 0.0},
        {"one stuck game", {12}, 1, 0, 0, 0, 12, 12.0},
        {"a loss ends the streak, the longest stays", {0, 0, 0, 4, 0}, 5, 4, 1, 3, 0, 0.8},
        {"a later streak beats the earlier one", {0, 0, 7, 0, 0, 0}, 6, 5, 3, 3, 0, 7.0 / 6},
        {"best is the fewest cards left", {9, 3, 35, 3}, 4, 0, 0, 0, 3, 12.5},
        {"the whole board left is a result", {35}, 1, 0, 0, 0, 35, 35.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TGameStatistics s = played(c.results);
        EXPECT_EQ(s.Played(), c.played);
        EXPECT_EQ(s.Cleared(), c.cleared);
        EXPECT_EQ(s.CurrentStreak, c.currentStreak);
        EXPECT_EQ(s.LongestStreak, c.longestStreak);
        EXPECT_EQ(s.Best(), c.best);
        // Asserted rather than expected, so the dereferences below never touch an empty optional.
        ASSERT_EQ(s.Average().has_value(), c.average.has_value());
        if (c.average) {
            EXPECT_DOUBLE_EQ(*s.Average(), *c.average);
        }
    }
}

// Results is a histogram indexed by the cards left, from 0 to 35. MostFrequent gives the largest
// count, here 3 for the three games ending with 5 cards, not the result 5 itself.
TEST(GameStatisticsTest, TheHistogramCountsEachResult)
{
    const TGameStatistics s = played({5, 0, 5, 35, 5});
    std::array<int, TGameStatistics::ResultCount> expected{};
    expected[0] = 1;
    expected[5] = 3;
    expected[35] = 1;
    EXPECT_EQ(s.Results, expected);
    EXPECT_EQ(s.MostFrequent(), 3);
}

// Each out-of-range value must throw a MorvaneError whose message names that value. The comparison
// with the snapshot afterwards shows that a refused result leaves the statistics untouched.
TEST(GameStatisticsTest, AResultOffTheBoardIsRefusedAndChangesNothing)
{
    TGameStatistics s = played({0, 2});
    const TGameStatistics before = s;
    for (const int cardsLeft : {-1, 36, 52}) {
        try {
            s.Record(cardsLeft);
            ADD_FAILURE() << cardsLeft << " was recorded";
        } catch (const MorvaneError &error) {
            EXPECT_TRUE(error.message().contains(QString::number(cardsLeft))) << error.what();
        }
    }
    EXPECT_EQ(s, before);
}

// With the clear count and both streaks already at int's maximum, one more clear must saturate
// rather than wrap. Played sums the histogram, so here it equals that same maximum.
TEST(GameStatisticsTest, CountsAtTheirLimitStayThere)
{
    TGameStatistics s;
    s.Results[0] = std::numeric_limits<int>::max();
    s.CurrentStreak = s.LongestStreak = std::numeric_limits<int>::max();
    s.Record(0);
    EXPECT_EQ(s.Results[0], std::numeric_limits<int>::max());
    EXPECT_EQ(s.CurrentStreak, std::numeric_limits<int>::max());
    EXPECT_EQ(s.Played(), std::numeric_limits<int>::max());
}

// Each case parses an INI image. Counts may be hexadecimal with a "$" prefix, and key case is
// ignored. Negative or unparsable counts read as 0, and a key past CardsLeft35 is dropped. A
// longest streak below the current one is raised to match it.
TEST(GameStatisticsTest, ReadingTakesWhatTheSectionHoldsAndMendsTheImpossible)
{
    const struct {
        const char *name;
        QByteArray section;
        TGameStatistics expected;
    } cases[] = {
        {"no section", "", {}},
        {"counts, hexadecimal and any key case",
         "[statistics]\r\ncardsleft0=$3\r\nCardsLeft7=2\r\nCurrentStreak=1\r\nLongestStreak=2\r\n",
         [] {
             TGameStatistics s;
             s.Results[0] = 3;
             s.Results[7] = 2;
             s.CurrentStreak = 1;
             s.LongestStreak = 2;
             return s;
         }()},
        {"negative and unreadable counts are 0; no key past 35",
         "[Statistics]\r\nCardsLeft1=-4\r\nCardsLeft2=many\r\nCardsLeft36=9\r\nLongestStreak=-1\r\n", {}},
        {"the longest streak is at least the current one", "[Statistics]\r\nCurrentStreak=4\r\nLongestStreak=2\r\n",
         [] {
             TGameStatistics s;
             s.CurrentStreak = s.LongestStreak = 4;
             return s;
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadGameStatistics(TBigIniFile::fromBytes(c.section)), c.expected);
    }
}

class GameStatisticsStoreTest : public ::testing::Test {
protected:
    // Every test in this fixture writes under the temporary directory, so it stops at once if that
    // directory could not be created.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Returns the settings file's bytes, or an empty array when the file cannot be opened.
    QByteArray fileText() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    // This initialiser relies on dir being declared above path, because members are built in
    // declaration order.
    QString path = dir.filePath(QStringLiteral("morvane.ini"));
};

// The file starts with two other sections, which must come through each write unchanged and in
// their original order. The new section holds both streaks and only the nonzero histogram entries,
// in rising order of cards left. The last two results, 13 and 6, leave the current streak at 0.
TEST_F(GameStatisticsStoreTest, EachResultIsInTheFileAtOnceAndSurvivesARestart)
{
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Options]\r\nTimeAttack=0\r\n\r\n[ScoreTable]\r\n1=row\r\n\r\n");
    }
    const std::vector<int> results{0, 0, 6, 0, 13, 6};
    for (const int cardsLeft : results)
        RecordGameResult(path, cardsLeft);

    // A new store over the file, as at the next start of the program.
    EXPECT_EQ(LoadGameStatistics(path), played(results));
    EXPECT_EQ(fileText(), QByteArray("[Options]\r\nTimeAttack=0\r\n\r\n[ScoreTable]\r\n1=row\r\n\r\n"
                                     "[Statistics]\r\nCurrentStreak=0\r\nLongestStreak=2\r\n"
                                     "CardsLeft0=3\r\nCardsLeft6=2\r\nCardsLeft13=1\r\n\r\n"));
}

// After recording and then resetting, the file is back to its original bytes, so the reset drops
// the whole statistics section and touches nothing else.
TEST_F(GameStatisticsStoreTest, ResetRemovesTheSectionOnly)
{
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Options]\r\nTimeAttack=1\r\n\r\n");
    }
    RecordGameResult(path, 4);
    ResetGameStatistics(path);
    EXPECT_EQ(LoadGameStatistics(path), TGameStatistics());
    EXPECT_EQ(fileText(), QByteArray("[Options]\r\nTimeAttack=1\r\n\r\n"));
}

// A directory in place of the settings file makes the write fail, and the error must quote the
// path.
TEST_F(GameStatisticsStoreTest, AFileThatCannotBeWrittenIsNamedInTheError)
{
    const QString folder = dir.filePath(QStringLiteral("settings-is-a-folder.ini"));
    ASSERT_TRUE(QDir().mkdir(folder));
    try {
        RecordGameResult(folder, 0);
        ADD_FAILURE() << "a folder was taken for the settings file";
    } catch (const MorvaneError &error) {
        EXPECT_TRUE(error.message().contains(folder)) << error.what();
    }
}

// The scale picks a step of the form 1, 2 or 5 times a power of ten, and Top is the step multiple
// that reaches the largest count in at most maxSteps steps. For 11 in 5 steps, a step of 2 would
// need 6 steps to reach 12, so the step is 5 and Top is 15. For 101, a step of 20 would need 6
// steps, so the step is 50 and Top is 150. The last case's Top, 2500000000, is larger than an int
// can hold.
TEST(ChartScaleTest, StepsOfOneTwoOrFiveReachTheLargestCount)
{
    const struct {
        std::int64_t largest;
        int maxSteps;
        TChartScale expected;
    } cases[] = {
        {0, 5, {1, 1}},   {1, 5, {1, 1}},    {5, 5, {1, 5}},     {6, 5, {2, 6}},
        {7, 5, {2, 8}},   {10, 5, {2, 10}},  {11, 5, {5, 15}},   {23, 5, {5, 25}},
        {99, 5, {20, 100}}, {101, 5, {50, 150}}, {250, 5, {50, 250}}, {7, 0, {10, 10}},
        {2147483647, 5, {500000000, 2500000000}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChartScale(c.largest, c.maxSteps), c.expected) << c.largest << " in " << c.maxSteps << " steps";
}

} // namespace
