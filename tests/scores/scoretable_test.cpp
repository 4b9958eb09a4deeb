// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/scoretable.h"

#include "common/common.h"
#include "base/error.h"
#include "settings/bigini.h"
#include "tests/common/printqstring.h"
#include "tests/support/storedkeys.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The section name the table saves into and loads from, used to read the stored lines back.
const QString Section = QString::fromLatin1(Ini::ScoreTableSection);
// The date that the fixture's date function returns unless a test changes today.
const QString Today = QStringLiteral("13/12/2024");

// Score and time are kept as cell text, so that empty or non-numeric scores can be stored to test
// ranking.
struct TResult {
    QString score;
    QString time;
};

class ScoreTableTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString today = Today;
    // The table takes ':' as its time separator and a function that reads today at each call, so
    // that a test changing today changes later entries. The member today is declared before table,
    // so it exists when the table is built.
    TScoreTable table{u':', [this] { return today; }};

    // The file does not exist until writeIni or SaveScores creates it, which the no-file test
    // relies on.
    QString iniPath() const { return dir.filePath(QStringLiteral("morvane.ini")); }

    // A failed ASSERT here stops the test before it touches the folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // The four data columns are written straight into the cells with a fixed date, and the
    // position column is left as it is.
    void setSlot(int row, const QString &name, const QString &score, const QString &time)
    {
        table.setCell(TScoreTable::NameCol, row, name);
        table.setCell(TScoreTable::DateCol, row, QStringLiteral("1/1/2024"));
        table.setCell(TScoreTable::ScoreCol, row, score);
        table.setCell(TScoreTable::TimeCol, row, time);
    }

    // results[0] goes to slot 1, since row 0 is the header. The names P1, P2 and so on show where
    // each row was placed.
    void fill(const std::vector<TResult> &results)
    {
        for (int r = 1; r <= int(results.size()); ++r)
            setSlot(r, QStringLiteral("P%1").arg(r), results[r - 1].score, results[r - 1].time);
    }

    // The returned row includes the position column, so comparisons also check the numbering.
    QStringList slot(int row) const
    {
        QStringList fields;
        for (int col = 0; col < table.columnCount(); ++col)
            fields << table.cell(col, row);
        return fields;
    }

    void writeIni(const QStringList &lines) const
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The lines are joined with CRLF and end with one, and the file is overwritten each time.
        file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLocal8Bit());
    }

    QStringList storedLines() const
    {
        QStringList lines;
        // ReadSectionValues gives the section's raw "key=value" lines, so both keys and encoded
        // values can be checked.
        TBigIniFile(iniPath()).ReadSectionValues(Section, lines);
        return lines;
    }
};

// Slot r holds r cards at 01:00, so slot 20 holds 20 cards at 01:00, the border the full-table
// cases test against.
std::vector<TResult> fullTable()
{
    std::vector<TResult> results;
    for (int cards = 1; cards <= TScoreTable::SlotCount; ++cards)
        results.push_back({QString::number(cards), QStringLiteral("01:00")});
    return results;
}

TEST_F(ScoreTableTest, ClearScoresLeavesOnlyTheHeader)
{
    const QStringList header{"Pos.", "Name", "Date", "Score", "Time"};
    // There are 21 rows, the header plus 20 slots, and the selection starts at slot 1.
    ASSERT_EQ(table.rowCount(), 21);
    ASSERT_EQ(table.columnCount(), 5);
    EXPECT_EQ(slot(0), header);
    EXPECT_EQ(table.selectedRow(), 1);

    fill({{"3", "02:00"}, {"5", "02:30"}});
    // With 4 cards, Ann ranks between the 3 and the 5, so she lands in slot 2 and is selected.
    table.InsertNewScore("Ann", 4, "01:00");
    ASSERT_EQ(table.selectedRow(), 2);
    table.ClearScores();

    EXPECT_EQ(slot(0), header);
    for (int r = 1; r <= TScoreTable::SlotCount; ++r)
        EXPECT_EQ(slot(r), QStringList(5)) << "slot " << r;
    // ClearScores empties every slot but does not move the selection.
    EXPECT_EQ(table.selectedRow(), 2) << "the grid keeps its selected row";
}

// Every ranking goes through one check: the new row lands at the expected slot, the rows
// above it stay, the rows from there on move down by one (slot 20's entry leaving), every
// slot is numbered and the new row is selected.
TEST_F(ScoreTableTest, RanksANewResultIn)
{
    struct TCase {
        const char *what;
        std::vector<TResult> stored;
        int score;
        QString time;
        // This is the expected slot for the new result, or NoPlace. NoPlace lies above SlotCount,
        // as the IsNewRecord check below requires.
        int place;
    };
    // Fewer cards rank higher, and at equal cards the shorter time ranks higher. Times are
    // compared as minutes and seconds, so 59:59 is longer than 24:00. An equal result goes above
    // the stored one, so 20 cards at 01:00 takes slot 20 of a full table. A free slot stops the
    // search, so 9 cards takes the empty slot 2 even though slot 3 holds a better 5. With ':' as
    // the separator, "02.00" cannot be read, so only cards decide, and at equal cards a readable
    // new time ranks above it.
    const std::vector<TCase> cases = {
        {"empty table", {}, 12, "03:10", 1},
        {"between equal cards by time",
         {{"3", "02:00"}, {"5", "02:30"}, {"5", "04:00"}}, 5, "03:00", 3},
        {"equal cards and time go above", {{"3", "02:00"}, {"5", "02:30"}}, 5, "02:30", 2},
        {"fewer cards beat any time", {{"1", "00:01"}, {"2", "00:02"}}, 0, "59:59", 1},
        {"59:59 is longer than 24:00", {{"5", "24:00"}}, 5, "59:59", 2},
        {"24:00 is shorter than 59:59", {{"5", "59:59"}}, 5, "24:00", 1},
        {"after every better entry", {{"3", "02:00"}, {"5", "02:30"}}, 9, "00:01", 3},
        {"full table, better than slot 20", fullTable(), 20, "00:30", 20},
        {"full table, equal to slot 20", fullTable(), 20, "01:00", 20},
        {"full table, longer than slot 20", fullTable(), 20, "01:01", TScoreTable::NoPlace},
        {"full table, more cards than slot 20", fullTable(), 21, "00:01", TScoreTable::NoPlace},
        {"a slot with an empty score is free", {{"3", "02:00"}, {"", "01:00"}, {"5", "01:00"}},
         9, "05:00", 2},
        {"a score that is not a number ranks below",
         {{"3", "02:00"}, {"x", "01:00"}, {"-", "01:00"}}, 30, "05:00", 2},
        {"another time separator: ranked by cards", {{"3", "02.00"}, {"5", "01.00"}}, 4, "03:00", 2},
        {"another time separator: ranks below equal cards", {{"3", "02.00"}}, 3, "09:59", 1},
        {"a time that is not minutes and seconds", {{"3", "1:2:3"}, {"3", "02:-1"}}, 3, "09:59", 1},
        {"an unreadable new time ranks after readable ones", {{"5", "02:00"}}, 5, "", 2},
    };

    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        table.ClearScores();
        // Starting every case from slot 7 shows whether an insert moved the selection. For NoPlace
        // it must stay at 7.
        table.setSelectedRow(7);
        fill(c.stored);
        // The snapshot taken before the insert is what the expected rows are built from.
        std::vector<QStringList> before;
        for (int r = 0; r <= TScoreTable::SlotCount; ++r)
            before.push_back(slot(r));

        EXPECT_EQ(table.RankOf(c.score, c.time), c.place);
        EXPECT_EQ(table.IsNewRecord(c.score, c.time), c.place <= TScoreTable::SlotCount);
        table.InsertNewScore("Newcomer", c.score, c.time);

        for (int r = 1; r <= TScoreTable::SlotCount; ++r) {
            // Slots above the place keep their rows, the place holds the new row stamped with
            // Today, and each slot below takes the row above it, so slot 20's old entry is lost.
            // With NoPlace, every slot keeps its row.
            QStringList expected = r < c.place ? before[r] : r == c.place
                ? QStringList{"", "Newcomer", Today, QString::number(c.score), c.time}
                : before[r - 1];
            // The insert numbers all 20 slots, empty ones included.
            expected[TScoreTable::PosCol] = QString::number(r);
            EXPECT_EQ(slot(r), expected) << "slot " << r;
        }
        EXPECT_EQ(table.selectedRow(), c.place <= TScoreTable::SlotCount ? c.place : 7);
    }
}

TEST_F(ScoreTableTest, StampsEachResultWithTheDateOfItsEntry)
{
    // Ann is stamped 13/12/2024. Bob, with fewer cards, later goes above her with 14/12/2024, and
    // Ann keeps her own date in slot 2.
    table.InsertNewScore("Ann", 5, "02:00");
    today = QStringLiteral("14/12/2024");
    table.InsertNewScore("Bob", 3, "02:00");
    EXPECT_EQ(table.cell(TScoreTable::DateCol, 1), "14/12/2024");
    EXPECT_EQ(table.cell(TScoreTable::DateCol, 2), Today);
}

TEST_F(ScoreTableTest, SavesEncodedRowsAndLoadsThemBack)
{
    // The Options section is written first to show that saving scores keeps the file's other
    // sections.
    writeIni({"[Options]", "TimeAttack=1"});
    table.InsertNewScore("Ann", 5, "02:30");
    table.InsertNewScore("Bob", 0, "10:05");
    table.InsertNewScore("Cy", 12, "59:59");
    table.SaveScores(iniPath());

    // A stored row is name;date;score;time, in rank order, without the position column.
    const QStringList plain{"Bob;" + Today + ";0;10:05", "Ann;" + Today + ";5;02:30",
                            "Cy;" + Today + ";12;59:59"};
    const QStringList lines = storedLines();
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QString value = TextAfter(u'=', lines[i]);
        // Keys count from 1 in slot order, and each value is the encoded row, which differs from
        // the plain text and decodes back to it.
        EXPECT_EQ(TextBefore(u'=', lines[i]), QString::number(i + 1));
        EXPECT_EQ(value, EncodeText(plain[i]));
        EXPECT_NE(value, plain[i]);
        EXPECT_EQ(DecodeText(value), plain[i]);
    }
    EXPECT_EQ(TBigIniFile(iniPath()).ReadString("Options", "TimeAttack", ""), "1");

    // Loading needs no date, so this table's date function returns an empty string.
    TScoreTable loaded(u':', [] { return QString(); });
    loaded.LoadScores(iniPath());
    EXPECT_EQ(loaded.cell(TScoreTable::NameCol, 1), "Bob");
    for (int r = 1; r <= 3; ++r) {
        QStringList row;
        for (int col = TScoreTable::NameCol; col <= TScoreTable::TimeCol; ++col)
            row << loaded.cell(col, r);
        EXPECT_EQ(row.join(';'), plain[r - 1]);
        EXPECT_EQ(loaded.cell(TScoreTable::PosCol, r), QString::number(r));
    }
    // After a load only the loaded rows are numbered, unlike after an insert, which numbers every
    // slot.
    for (int r = 4; r <= TScoreTable::SlotCount; ++r)
        EXPECT_EQ(loaded.cell(TScoreTable::PosCol, r), "") << "slot " << r;
}

TEST_F(ScoreTableTest, AFullTableSavesKeysOneToTwenty)
{
    fill(fullTable());
    // The 21st result pushes P20 out, so slot 20 holds P19 and the keys still run from 1 to 20.
    table.InsertNewScore("Best", 0, "00:10");
    table.SaveScores(iniPath());

    const QStringList lines = storedLines();
    ASSERT_EQ(lines.size(), TScoreTable::SlotCount);
    for (int r = 1; r <= TScoreTable::SlotCount; ++r)
        EXPECT_EQ(TextBefore(u'=', lines[r - 1]), QString::number(r));
    EXPECT_EQ(DecodeText(TextAfter(u'=', lines.first())), "Best;" + Today + ";0;00:10");
    EXPECT_EQ(DecodeText(TextAfter(u'=', lines.last())), "P19;1/1/2024;19;01:00");
}

TEST_F(ScoreTableTest, AnEmptyTableLeavesNoSection)
{
    writeIni({"[ScoreTable]", "1=" + EncodeText("Ann;1/1/2024;5;02:00"), "", "[Options]",
              "TimeAttack=0"});
    table.LoadScores(iniPath());
    ASSERT_EQ(table.cell(TScoreTable::NameCol, 1), "Ann");

    table.ClearScores();
    // Saving an empty table removes the section while keeping Options.
    table.SaveScores(iniPath());
    TBigIniFile store(iniPath());
    EXPECT_FALSE(store.SectionExists(Section));
    EXPECT_EQ(store.ReadString("Options", "TimeAttack", ""), "0");

    // A slot without a time is not written either.
    setSlot(1, "Ann", "5", "");
    table.SaveScores(iniPath());
    EXPECT_FALSE(TBigIniFile(iniPath()).SectionExists(Section));
}

TEST_F(ScoreTableTest, LoadsDamagedLinesByTheSplittingRules)
{
    // A row that encodes with no '=' can stand as a line without a key.
    const QString noKey = EncodeText("Bob;2/1/2024;7;03.00");
    ASSERT_FALSE(noKey.contains('=')) << "the line must have no \"=\" to test that case";
    // Keys are not used as slots: rows fill slots in file order, so "9=" lands in slot 3. The
    // first fields go to name, date and score, and the last field always goes to time, so "Dee"
    // becomes a time and "01:00;extra" keeps its extra field. An empty value still takes a slot.
    writeIni({"[ScoreTable]",
              "1=" + EncodeText("Ann;1/1/2024;5;02:00"),
              noKey,
              "9=" + EncodeText("Cy;3/1/2024;02:00"),
              "4=" + EncodeText("Dee"),
              "5=" + EncodeText("Eve;5/1/2024;x;02.00"),
              "6=" + EncodeText("Fay;6/1/2024;5;01:00;extra"),
              "7="});
    table.setSelectedRow(4);
    table.LoadScores(iniPath());

    const std::vector<QStringList> expected = {
        {"1", "Ann", "1/1/2024", "5", "02:00"},
        {"2", "Bob", "2/1/2024", "7", "03.00"},
        {"3", "Cy", "3/1/2024", "", "02:00"},
        {"4", "", "", "", "Dee"},
        {"5", "Eve", "5/1/2024", "x", "02.00"},
        {"6", "Fay", "6/1/2024", "5", "01:00;extra"},
        {"7", "", "", "", ""},
    };
    for (int r = 1; r <= int(expected.size()); ++r)
        EXPECT_EQ(slot(r), expected[r - 1]) << "slot " << r;
    EXPECT_EQ(slot(8), QStringList(5));
    // Loading keeps the selected row.
    EXPECT_EQ(table.selectedRow(), 4);

    // Slot 3 came out without a score: it counts as free.
    EXPECT_EQ(table.RankOf(9, "00:01"), 3);
    // With 4 cards, the new result beats Ann's 5 and takes slot 1.
    EXPECT_EQ(table.RankOf(4, "00:01"), 1);
}

TEST_F(ScoreTableTest, KeepsOnlyTheFirstTwentyStoredLines)
{
    QStringList ini{"[ScoreTable]"};
    // Of the 25 stored lines, only the first 20 are loaded, and a save writes back only those 20.
    for (int i = 1; i <= 25; ++i)
        ini << QString::number(i) + "=" + EncodeText(QStringLiteral("P%1;1/1/2024;%1;01:00").arg(i));
    writeIni(ini);

    table.LoadScores(iniPath());
    EXPECT_EQ(table.cell(TScoreTable::NameCol, 20), "P20");
    EXPECT_EQ(table.cell(TScoreTable::PosCol, 20), "20");

    table.SaveScores(iniPath());
    const QStringList lines = storedLines();
    ASSERT_EQ(lines.size(), 20);
    EXPECT_EQ(DecodeText(TextAfter(u'=', lines.last())), "P20;1/1/2024;20;01:00");
}

TEST_F(ScoreTableTest, NoFileOrNoSectionGivesAnEmptyTable)
{
    fill({{"3", "02:00"}});
    // Loading a missing file clears what the table held before.
    table.LoadScores(iniPath());
    for (int r = 1; r <= TScoreTable::SlotCount; ++r)
        EXPECT_EQ(slot(r), QStringList(5)) << "slot " << r;

    writeIni({"[Options]", "TimeAttack=1"});
    fill({{"3", "02:00"}});
    table.LoadScores(iniPath());
    EXPECT_EQ(slot(1), QStringList(5));
    // The header row stays as it is when a load finds no section.
    EXPECT_EQ(slot(0)[TScoreTable::ScoreCol], "Score");
}

TEST_F(ScoreTableTest, EveryChangeMovesTheRevisionOn)
{
    auto last = table.revision();
    // This reports whether the revision moved since the last call and remembers the new value.
    const auto movesOn = [&] {
        const bool moved = table.revision() != last;
        last = table.revision();
        return moved;
    };
    table.setCell(TScoreTable::NameCol, 3, "Ann");
    EXPECT_TRUE(movesOn());
    table.setSelectedRow(3);
    EXPECT_TRUE(movesOn());
    table.InsertNewScore("Bob", 3, "01:00");
    EXPECT_TRUE(movesOn());
    table.LoadScores(iniPath());
    EXPECT_TRUE(movesOn());
    table.ClearScores();
    EXPECT_TRUE(movesOn());
    // With nothing changed since the last call, the revision stays the same.
    EXPECT_FALSE(movesOn());
}

TEST_F(ScoreTableTest, RejectsCellsAndRowsOutsideTheTable)
{
    // Cells are readable in columns 0 to 4 and rows 0 to 20, header included.
    EXPECT_THROW(table.cell(5, 1), MorvaneError);
    EXPECT_THROW(table.cell(0, 21), MorvaneError);
    EXPECT_THROW(table.cell(-1, 0), MorvaneError);
    EXPECT_THROW(table.setCell(0, -1, "x"), MorvaneError);
    // Only slots 1 to 20 can be selected, never the header row.
    EXPECT_THROW(table.setSelectedRow(0), MorvaneError);
    EXPECT_THROW(table.setSelectedRow(21), MorvaneError);
    EXPECT_EQ(table.cell(4, 20), "");
}

TEST(TimeSeparator, IsTheFirstNonLetterBetweenHourAndMinute)
{
    // Quote characters are never taken as the separator. With no hour, or with no non-letter
    // between hour and minute, ':' is returned. Letters such as AP before the hour do not change
    // the result.
    const std::vector<std::pair<QString, QChar>> cases = {
        {"HH:mm", u':'},      {"h:mm AP", u':'}, {"HH.mm", u'.'},  {"H 'h' mm", u' '},
        {"HH'h'mm", u':'},    {"HHmm", u':'},    {"", u':'},       {"mm:ss", u':'},
        {"AP h-mm", u'-'},
    };
    for (const auto &[format, separator] : cases)
        EXPECT_EQ(TimeSeparatorOf(format), separator) << format.toStdString();
}

} // namespace

// A stored line without a key is taken whole as the value; no character of a row may encode
// to "=", or the line would be cut there (and the cut row written back at the next save).
TEST_F(ScoreTableTest, ARowWithoutAKeyKeepsItsTimeSeparatorAndSurvivesASave)
{
    // This line is encoded but has no key, so the loader takes the whole line as the value.
    writeIni({"[ScoreTable]", EncodeText("Bob;2/1/2024;7;03:00")});
    table.LoadScores(iniPath());
    EXPECT_EQ(slot(1), QStringList({"1", "Bob", "2/1/2024", "7", "03:00"}));
    table.SaveScores(iniPath());
    table.LoadScores(iniPath());
    EXPECT_EQ(slot(1), QStringList({"1", "Bob", "2/1/2024", "7", "03:00"}));
}

// Tables written with the earlier offset of 3 still load, and are stored anew at the next save.
TEST_F(ScoreTableTest, RowsStoredWithTheEarlierEncodingStillLoad)
{
    // Each character is shifted up by 3, wrapping within 0 to 255 for Latin-1 characters, so 'A'
    // at 65 is stored as 68.
    const auto oldEncoding = [](const QString &row) {
        QString stored = row;
        for (QChar &c : stored)
            c = QChar(char16_t(c.unicode() < 256 ? (c.unicode() + 3) % 256 : c.unicode() + 3));
        return stored;
    };
    // The two rows use different encodings, and both must load.
    writeIni({"[ScoreTable]", "1=" + oldEncoding("Ann;1/1/2024;5;02:00"), "2=" + EncodeText("Bo;2/1/2024;6;03:00")});
    table.LoadScores(iniPath());
    EXPECT_EQ(slot(1), QStringList({"1", "Ann", "1/1/2024", "5", "02:00"}));
    EXPECT_EQ(slot(2), QStringList({"2", "Bo", "2/1/2024", "6", "03:00"}));
    table.SaveScores(iniPath());
    // The save writes the old row in the current encoding.
    EXPECT_EQ(storedLines().value(0), "1=" + EncodeText("Ann;1/1/2024;5;02:00"));
}
