// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/scoretable.h"
#include "settings/bigini.h"

#include "tests/common/printqstring.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace {

// Each test works on morvane.ini in a new temporary folder, which SetUp names but does not create.
class TwoCopies : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath("morvane.ini");
    }

    void write(const QByteArray &text)
    {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Starts one copy per argument list, lets each read the file, then lets all save at once.
    void runAtOnce(const std::vector<QStringList> &changes)
    {
        const QString go = dir.filePath("go");
        // Removing go first keeps copies from an earlier round's signal from saving before every
        // new copy has read.
        QFile::remove(go);
        std::vector<std::unique_ptr<QProcess>> copies;
        QStringList readies;
        for (const QStringList &change : changes) {
            const QString ready = dir.filePath(QStringLiteral("ready%1").arg(copies.size()));
            // A ready file left by an earlier round would otherwise count as this copy having read
            // the file.
            QFile::remove(ready);
            readies << ready;
            copies.push_back(std::make_unique<QProcess>());
            // Each copy's error output goes straight to the test's own, so a copy's failure
            // message shows in the test log.
            copies.back()->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            copies.back()->start(MORVANE_SETTINGS_COPY, QStringList{ini, ready, go} + change);
        }
        for (const QString &ready : readies)
            for (int waited = 0; !QFile::exists(ready); waited += 5) {
                ASSERT_LT(waited, 20000) << "a copy never read the file";
                QThread::msleep(5);
            }
        // go is created only after every ready file exists. Every copy has therefore loaded the
        // file before any saves, and each one saves over a file changed since it read it.
        QFile signal(go);
        ASSERT_TRUE(signal.open(QIODevice::WriteOnly));
        signal.close();
        // Each copy must finish within 20 seconds with exit code 0. The helper returns 1 when
        // waiting for go times out or when it catches an error.
        for (auto &copy : copies) {
            ASSERT_TRUE(copy->waitForFinished(20000));
            EXPECT_EQ(copy->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(copy->exitCode(), 0);
        }
    }

    QTemporaryDir dir;
    QString ini;
};

TEST_F(TwoCopies, KeepEveryResultBothSaved)
{
    TScoreTable earlier(u':', [] { return QStringLiteral("12.12.2026"); });
    earlier.InsertNewScore("EARLIER", 5, "0:30");
    earlier.SaveScores(ini);

    // This runs three rounds of two simultaneous saves. Together with the earlier entry, seven
    // results must survive.
    for (int round = 0; round < 3; ++round)
        runAtOnce({{"score", QStringLiteral("FIRST%1").arg(round), QString::number(10 + round)},
                   {"score", QStringLiteral("SECOND%1").arg(round), QString::number(20 + round)}});

    TScoreTable table(u':');
    table.LoadScores(ini);
    const QStringList expected = {"EARLIER", "FIRST0", "FIRST1", "FIRST2", "SECOND0", "SECOND1", "SECOND2"};
    QStringList names;
    // Rows run from 1 to SlotCount and empty names are skipped. The expected order follows cards
    // left: EARLIER with 5, FIRST with 10 to 12, SECOND with 20 to 22.
    for (int row = 1; row <= TScoreTable::SlotCount; ++row)
        if (!table.cell(TScoreTable::NameCol, row).isEmpty())
            names << table.cell(TScoreTable::NameCol, row);
    EXPECT_EQ(names, expected); // best first: fewest cards left
}

// The two copies change different keys of one section. Both changes and the StyleFilename that
// neither copy touched must remain, and no lock file may be left beside the settings file.
TEST_F(TwoCopies, KeepEveryOptionBothWrote)
{
    write("[Options]\r\nStyleFilename=night-deck.vsf\r\nTimeAttack=1\r\nAnimSpeed=1\r\n\r\n");
    runAtOnce({{"option", "TimeAttack", "0"}, {"option", "AnimSpeed", "2"}});

    const TBigIniFile result(ini);
    EXPECT_EQ(result.ReadString("Options", "TimeAttack", ""), "0");
    EXPECT_EQ(result.ReadString("Options", "AnimSpeed", ""), "2");
    EXPECT_EQ(result.ReadString("Options", "StyleFilename", ""), "night-deck.vsf");
    EXPECT_FALSE(QFile::exists(ini + ".lock"));
}

// ClearScores removes only the rows the resetting table loaded. LATER, saved by another table
// after that load, moves up to row 1 and row 2 stays empty.
TEST(ScoreTableMerge, AResetDropsOnlyTheRowsItSaw)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath("morvane.ini");
    TScoreTable first(u':', [] { return QStringLiteral("13.12.2026"); });
    first.InsertNewScore("SEEN", 4, "1:00");
    first.SaveScores(ini);

    TScoreTable resetting(u':');
    resetting.LoadScores(ini);
    // Meanwhile another copy enters a result.
    TScoreTable other(u':', [] { return QStringLiteral("13.12.2026"); });
    other.LoadScores(ini);
    other.InsertNewScore("LATER", 9, "2:00");
    other.SaveScores(ini);

    resetting.ClearScores();
    resetting.SaveScores(ini);

    TScoreTable result(u':');
    result.LoadScores(ini);
    EXPECT_EQ(result.cell(TScoreTable::NameCol, 1), "LATER");
    EXPECT_EQ(result.cell(TScoreTable::NameCol, 2), "");
}

} // namespace
