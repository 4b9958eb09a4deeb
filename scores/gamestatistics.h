// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings.h"

#include <QString>

#include <cstdint>
#include <optional>

class TBigIniFile;

// The history of every finished game, timed or not, as stored; the figures the Statistics
// window shows are all derived from it.
struct TGameStatistics : TStoredHistory {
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

// The history in a settings store (Settings::ReadHistory, Settings::WriteHistory).
TGameStatistics ReadGameStatistics(const TBigIniFile &store);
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
