// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/gamestatistics.h"

#include "common/error.h"
#include "settings/bigini.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

// The section holding the history of finished games: the clearing streaks, and one count per
// result ("CardsLeft0" for cleared games up to "CardsLeft35"); a missing key counts 0.
const QString Section = QStringLiteral("Statistics");
const QString CurrentStreakKey = QStringLiteral("CurrentStreak");
const QString LongestStreakKey = QStringLiteral("LongestStreak");

QString resultKey(int cardsLeft) { return QStringLiteral("CardsLeft") + QString::number(cardsLeft); }

// A hand-edited file may hold anything; a count at its limit stays there.
int increment(int count) { return count == std::numeric_limits<int>::max() ? count : count + 1; }

} // namespace

void TGameStatistics::Record(int cardsLeft)
{
    if (cardsLeft < 0 || cardsLeft > MaxCardsLeft)
        throw MorvaneError(QStringLiteral("A game cannot end with %1 cards left on the board").arg(cardsLeft));
    Results[cardsLeft] = increment(Results[cardsLeft]);
    if (cardsLeft == 0) {
        CurrentStreak = increment(CurrentStreak);
        LongestStreak = std::max(LongestStreak, CurrentStreak);
    } else {
        CurrentStreak = 0;
    }
}

std::int64_t TGameStatistics::Played() const
{
    return std::accumulate(Results.begin(), Results.end(), std::int64_t(0));
}

std::optional<int> TGameStatistics::Best() const
{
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
    for (int n = 0; n < ResultCount; ++n)
        cardsLeft += std::int64_t(n) * Results[n];
    return double(cardsLeft) / double(played);
}

int TGameStatistics::MostFrequent() const { return *std::max_element(Results.begin(), Results.end()); }

TGameStatistics ReadGameStatistics(const TBigIniFile &store)
{
    const auto count = [&store](const QString &key) { return std::max(0, store.ReadInteger(Section, key, 0)); };
    TGameStatistics statistics;
    for (int n = 0; n < TGameStatistics::ResultCount; ++n)
        statistics.Results[n] = count(resultKey(n));
    statistics.CurrentStreak = count(CurrentStreakKey);
    statistics.LongestStreak = std::max(count(LongestStreakKey), statistics.CurrentStreak);
    return statistics;
}

void WriteGameStatistics(TBigIniFile &store, const TGameStatistics &statistics)
{
    store.EraseSection(Section);
    store.WriteInteger(Section, CurrentStreakKey, statistics.CurrentStreak);
    store.WriteInteger(Section, LongestStreakKey, statistics.LongestStreak);
    for (int n = 0; n < TGameStatistics::ResultCount; ++n)
        if (statistics.Results[n] > 0)
            store.WriteInteger(Section, resultKey(n), statistics.Results[n]);
}

TGameStatistics LoadGameStatistics(const QString &iniFileName)
{
    return ReadGameStatistics(TBigIniFile(iniFileName));
}

TGameStatistics RecordGameResult(const QString &iniFileName, int cardsLeft)
{
    TBigIniFile store(iniFileName);
    TGameStatistics statistics = ReadGameStatistics(store);
    statistics.Record(cardsLeft);
    WriteGameStatistics(store, statistics);
    store.UpdateFile();
    return statistics;
}

void ResetGameStatistics(const QString &iniFileName)
{
    TBigIniFile store(iniFileName);
    store.EraseSection(Section);
    store.UpdateFile();
}

TChartScale ChartScale(std::int64_t largest, int maxSteps)
{
    maxSteps = std::max(maxSteps, 1);
    largest = std::max<std::int64_t>(largest, 1);
    for (std::int64_t power = 1;; power *= 10) {
        for (const std::int64_t factor : {1, 2, 5}) {
            const std::int64_t step = factor * power;
            const std::int64_t steps = (largest + step - 1) / step;
            if (steps <= maxSteps)
                return {step, steps * step};
        }
    }
}
