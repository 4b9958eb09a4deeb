// SPDX-License-Identifier: GPL-3.0-or-later
// Stored score rows: the input's first three bytes are a finished game (cards left, minutes,
// seconds), the rest is the body of section ScoreTable as the settings file holds it. The
// rows are loaded, the game is ranked against them, and the table is saved and read back.
#include "scores/scoretable.h"
#include "settings/bigini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "scores_fuzz: %s\n", what);
        std::abort();
    }
}

using TSlots = std::array<std::array<QString, TScoreTable::ColumnCount>, TScoreTable::SlotCount + 1>;

TSlots cellsOf(const TScoreTable &table)
{
    TSlots cells;
    for (int row = 0; row <= TScoreTable::SlotCount; ++row)
        for (int col = 0; col < TScoreTable::ColumnCount; ++col)
            cells[row][col] = table.cell(col, row);
    return cells;
}

bool sameRow(const TSlots &a, int rowA, const TSlots &b, int rowB)
{
    for (int col = TScoreTable::NameCol; col < TScoreTable::ColumnCount; ++col)
        if (a[rowA][col] != b[rowB][col])
            return false;
    return true;
}

// Pos reads 1 to count and is empty below.
bool numbered(const TSlots &cells, int count)
{
    for (int row = 1; row <= TScoreTable::SlotCount; ++row)
        if (cells[row][TScoreTable::PosCol] != (row <= count ? QString::number(row) : QString()))
            return false;
    return true;
}

const QString Today = QStringLiteral("13.12.2025");

TScoreTable newTable()
{
    return TScoreTable(u':', [] { return Today; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 3)
        return 0;
    // In memory where the system has it: every save syncs the file to disk.
    static QTemporaryDir dir((QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm") : QDir::tempPath())
                             + QStringLiteral("/scores_fuzz-XXXXXX"));
    require(dir.isValid(), "no temporary folder");
    const QString iniFile = dir.filePath(QStringLiteral("morvane.ini"));

    const int score = data[0] % 53;
    const QString time = QStringLiteral("%1:%2").arg(data[1] % 60, 2, 10, QLatin1Char('0')).arg(data[2] % 60, 2, 10, QLatin1Char('0'));
    const QByteArray body(reinterpret_cast<const char *>(data + 3), qsizetype(size - 3));
    {
        QFile file(iniFile);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write the settings file");
        file.write("[Options]\r\nTimeAttack=1\r\n\r\n[ScoreTable]\r\n" + body);
    }

    TScoreTable table = newTable();
    table.LoadScores(iniFile);
    QStringList stored;
    TBigIniFile(iniFile).ReadSectionValues(QStringLiteral("ScoreTable"), stored);
    const int loaded = int(std::min<qsizetype>(stored.size(), TScoreTable::SlotCount));
    const TSlots before = cellsOf(table);
    require(numbered(before, loaded), "loaded slots are not numbered 1 to n");

    const bool record = table.IsNewRecord(score, time);
    table.InsertNewScore(QStringLiteral("Fuzz"), score, time);
    const TSlots after = cellsOf(table);
    require(numbered(after, TScoreTable::SlotCount), "a ranked table is not numbered 1 to 20");
    if (record) {
        // The result takes one slot; those above it stay, those below move down by one.
        const int p = table.selectedRow();
        require(after[p][TScoreTable::NameCol] == QStringLiteral("Fuzz") && after[p][TScoreTable::DateCol] == Today
                    && after[p][TScoreTable::ScoreCol] == QString::number(score) && after[p][TScoreTable::TimeCol] == time,
                "the new result is not in its slot");
        for (int row = 1; row < p; ++row)
            require(sameRow(after, row, before, row), "a slot above the new result changed");
        for (int row = p + 1; row <= TScoreTable::SlotCount; ++row)
            require(sameRow(after, row, before, row - 1), "a slot below the new result did not move down by one");
    } else {
        for (int row = 1; row <= TScoreTable::SlotCount; ++row)
            require(sameRow(after, row, before, row), "a result without a place changed the table");
    }

    // What is saved reads back as the slots that have a time, in order, field by field.
    table.SaveScores(iniFile);
    TScoreTable reread = newTable();
    reread.LoadScores(iniFile);
    const TSlots again = cellsOf(reread);
    int next = 1;
    for (int row = 1; row <= TScoreTable::SlotCount; ++row) {
        if (after[row][TScoreTable::TimeCol].isEmpty())
            continue;
        require(sameRow(again, next, after, row), "a saved slot read back differently");
        ++next;
    }
    require(numbered(again, next - 1), "the saved table reads back with another number of slots");
    require(TBigIniFile(iniFile).ReadString(QStringLiteral("Options"), QStringLiteral("TimeAttack"), QString()) == QStringLiteral("1"),
            "saving the scores lost another section");
    return 0;
}
