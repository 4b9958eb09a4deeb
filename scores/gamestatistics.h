// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class TBigIniFile;

// The history of every finished game, timed or not: how many games ended with each number of
// cards left on the board, and the runs of cleared boards. Plain data; the figures the
// Statistics window shows are all derived from it.
struct TGameStatistics {
    static constexpr int MaxCardsLeft = 35; // a game can end with the whole board left
    static constexpr int ResultCount = MaxCardsLeft + 1;

    std::array<int, ResultCount> Results{}; // [n]: games that ended with n cards left
    int CurrentStreak = 0;                  // cleared games since the last one that was not
    int LongestStreak = 0;

    // Counts one finished game. Raises MorvaneError for a result outside 0..35.
    void Record(int cardsLeft);

    std::int64_t Played() const;
    int Cleared() const { return Results[0]; }
    // The fewest cards left, and the mean of all results; nothing before the first game.
    std::optional<int> Best() const;
    std::optional<double> Average() const;
    // The count of the most frequent result (0 before the first game).
    int MostFrequent() const;

    bool operator==(const TGameStatistics &) const = default;
};

// Reads the section Statistics of a settings store. Missing keys count 0; a negative or
// unreadable count is taken as 0, and the longest streak is never shorter than the current.
TGameStatistics ReadGameStatistics(const TBigIniFile &store);
// Writes the section anew: both streaks, and the count of every result that occurred.
void WriteGameStatistics(TBigIniFile &store, const TGameStatistics &statistics);

// Each opens the settings file for this one operation. Recording and resetting write the
// file and raise MorvaneError, naming it, when it cannot be read or written.
TGameStatistics LoadGameStatistics(const QString &iniFileName);
TGameStatistics RecordGameResult(const QString &iniFileName, int cardsLeft);
void ResetGameStatistics(const QString &iniFileName);

// A value axis for counts up to `largest`: steps of 1, 2 or 5 times a power of ten, at
// most maxSteps of them, the top the first step at or above `largest` (at least one step).
struct TChartScale {
    std::int64_t Step = 1;
    std::int64_t Top = 1;
    bool operator==(const TChartScale &) const = default;
};
TChartScale ChartScale(std::int64_t largest, int maxSteps);
