// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/regional.h"

#include <QChar>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The high-score table: a header row and twenty slots of five text fields, best result
// first, with the row the grid shows selected. Plain data: the score grid copies the cells
// whenever revision() has moved on.
class TScoreTable {
public:
    static constexpr int PosCol = 0;
    static constexpr int NameCol = 1;
    static constexpr int DateCol = 2;
    static constexpr int ScoreCol = 3;
    static constexpr int TimeCol = 4;
    static constexpr int ColumnCount = 5;
    static constexpr int SlotCount = 20;
    static constexpr int NoPlace = SlotCount + 1; // the rank of a result that earns no slot

    // The date stamped on a new result is asked for each time, so a dialog that stays open
    // past midnight stamps the new day.
    explicit TScoreTable(QChar timeSeparator = SystemTimeSeparator(),
                         std::function<QString()> today = SystemShortDateToday);

    int rowCount() const { return SlotCount + 1; }
    int columnCount() const { return ColumnCount; }
    // Row 0 is the header, rows 1..20 the slots; anything else raises MorvaneError.
    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);

    // The selected slot, 1..20; slot 1 until a result is ranked in or the grid selects
    // another.
    int selectedRow() const { return FSelectedRow; }
    void setSelectedRow(int row);

    // Moves on with every change of a cell or of the selected row.
    std::uint64_t revision() const { return FRevision; }

    // Empties every cell and writes the header texts; the selected row stays.
    void ClearScores();
    // Replaces the slots by the stored rows of the settings file iniFileName.
    void LoadScores(const QString &iniFileName);
    // Rewrites the stored rows of the settings file iniFileName from the slots. Rows another
    // copy stored since the table was loaded stay, less those this table dropped since.
    void SaveScores(const QString &iniFileName) const;

    // The slot a result would be ranked into, or NoPlace.
    int RankOf(int Score, const QString &Time) const;
    // Whether the result earns a slot: the player is asked for a name only then.
    bool IsNewRecord(int Score, const QString &Time) const;
    // Ranks the result in, stamps it with today's date, selects it and numbers all slots.
    void InsertNewScore(const QString &Name, int Score, const QString &Time);

private:
    using TRow = std::array<QString, ColumnCount>;

    void checkCell(int col, int row) const;
    void numberSlots(int count);
    void changed() { ++FRevision; }

    // The slots' rows that a save stores: those with a time.
    std::vector<TRow> savedRows() const;

    std::array<TRow, SlotCount + 1> FCells;
    std::vector<TRow> FLoaded; // savedRows() as last loaded
    int FSelectedRow = 1;
    std::uint64_t FRevision = 0;
    QChar FTimeSeparator;
    std::function<QString()> FToday;
};
