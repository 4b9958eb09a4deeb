// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/gamestatistics.h"

#include "base/error.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// A hand-edited file may hold anything; a count at its limit stays there.
int increment(int count) { return count == std::numeric_limits<int>::max() ? count : count + 1; }

} // namespace

void TGameStatistics::Record(int cardsLeft)
{
    // Results is indexed by cards left, so a value outside this range would fall outside it.
    if (cardsLeft < 0 || cardsLeft > MaxCardsLeft)
        throw MorvaneError(QStringLiteral("A game cannot end with %1 cards left on the board").arg(cardsLeft));
    Results[cardsLeft] = increment(Results[cardsLeft]);
    // The streak counts cleared games in a row, and any other result ends it. The longest streak
    // is raised as the current one passes it.
    if (cardsLeft == 0) {
        CurrentStreak = increment(CurrentStreak);
        LongestStreak = std::max(LongestStreak, CurrentStreak);
    } else {
        CurrentStreak = 0;
    }
}

std::int64_t TGameStatistics::Played() const
{
    // The counts are summed as 64-bit values, since each one may reach the int limit.
    return std::accumulate(Results.begin(), Results.end(), std::int64_t(0));
}

std::optional<int> TGameStatistics::Best() const
{
    // The first index with a nonzero count is the fewest cards any game has left.
    const auto first = std::find_if(Results.begin(), Results.end(), [](int count) { return count > 0; });
    if (first == Results.end())
        return std::nullopt;
    return int(first - Results.begin());
}

std::optional<double> TGameStatistics::Average() const
{
    const std::int64_t played = Played();
    if (played == 0)
        return std::nullopt;
    std::int64_t cardsLeft = 0;
    // Each result weighs by its count: two games with 0 left and one with 6 give 6 / 3 = 2.0.
    for (int n = 0; n < ResultCount; ++n)
        cardsLeft += std::int64_t(n) * Results[n];
    return double(cardsLeft) / double(played);
}

// This gives the largest count, not the result that has it.
int TGameStatistics::MostFrequent() const { return *std::max_element(Results.begin(), Results.end()); }

TGameStatistics ReadGameStatistics(const TBigIniFile &store) { return {Settings::ReadHistory(store)}; }

void WriteGameStatistics(TBigIniFile &store, const TGameStatistics &statistics)
{
    Settings::WriteHistory(store, statistics);
}

TGameStatistics LoadGameStatistics(const QString &iniFileName) { return {Settings::ReadHistory(iniFileName)}; }

TGameStatistics RecordGameResult(const QString &iniFileName, int cardsLeft)
{
    // Record works on a copy of the stored history, and the copy replaces the stored history only
    // after Record returns.
    return {Settings::UpdateHistory(iniFileName, [cardsLeft](TStoredHistory &history) {
        TGameStatistics statistics{history};
        statistics.Record(cardsLeft);
        history = statistics;
    })};
}

void ResetGameStatistics(const QString &iniFileName) { Settings::EraseHistory(iniFileName); }

TChartScale ChartScale(std::int64_t largest, int maxSteps)
{
    // Both values are clamped to at least 1, so the search below always finds a step.
    maxSteps = std::max(maxSteps, 1);
    largest = std::max<std::int64_t>(largest, 1);
    // Steps are tried as 1, 2, 5, 10, 20, 50 and so on. For largest 37 and maxSteps 5, step 10 is
    // the first that needs 4 steps or fewer, which gives {10, 40}.
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            const std::int64_t step = factor * power;
            const std::int64_t steps = (largest + step - 1) / step;
            if (steps <= maxSteps)
                return {step, steps * step};
        }
    }
}
