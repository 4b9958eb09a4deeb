// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include "settings/bigini.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Each test gets a new temporary folder with an empty morvane.ini in it. file is declared after
// dir because its initialiser calls dir.filePath, and members are built in declaration order.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile empty(file);
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    }

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("morvane.ini"));
};

TEST_F(SettingsTest, EveryKeyIsStoredUnderItsNameAndReadBack)
{
    {
        // Raw writes add a section that Tidy later drops and a language key that no Settings
        // writer touches. The scope ends this object after UpdateFile, before the Settings calls
        // open the file.
        TBigIniFile ini(file);
        ini.WriteString(QStringLiteral("Preferences"), QStringLiteral("Old"), QStringLiteral("1"));
        ini.WriteString(QStringLiteral("Options"), QStringLiteral("Language"), QStringLiteral("Deutsch"));
        ini.UpdateFile();
    }
    // The fields are CardsOnBoard, CardsLeftOnDeck, TimeAttack and AnimSpeed, in the order the
    // tuple below reads them back.
    const TOptions options{false, false, false, 2};
    Settings::WriteOptions(file, options);
    Settings::WriteWindowState(file, QPoint(17, -4), QStringLiteral("Night Deck"));
    Settings::WriteStyleFile(file, QStringLiteral("night-deck.vsf"));
    // The callback returns row numbers with their texts. Each number becomes the key of a
    // ScoreTable entry, so rows 1 and 3 are stored under the keys "1" and "3".
    Settings::MergeScoreRows(file, [](const QStringList &) {
        return QList<std::pair<int, QString>>{{1, QStringLiteral("first")}, {3, QStringLiteral("third")}};
    });
    TStoredHistory history;
    // Results[n] is stored as CardsLeftn, so index 0 becomes CardsLeft0 and index 35 becomes
    // CardsLeft35.
    history.Results[0] = 4;
    history.Results[35] = 1;
    history.CurrentStreak = 2;
    history.LongestStreak = 3;
    Settings::UpdateHistory(file, [&](TStoredHistory &stored) { stored = history; });

    // The file's format is what other copies of the program read: every key by its name.
    const struct {
        const char *section;
        const char *key;
        const char *value;
    } stored[] = {
        {"Options", "CardsOnBoard", "0"},          {"Options", "CardsLeftOnDeck", "0"},
        {"Options", "TimeAttack", "0"},            {"Options", "AnimSpeed", "2"},
        {"Options", "StyleName", "Night Deck"},    {"Options", "StyleFilename", "night-deck.vsf"},
        {"Options", "Language", "Deutsch"},        {"Position", "Left", "17"},
        {"Position", "Top", "-4"},                 {"ScoreTable", "1", "first"},
        {"ScoreTable", "3", "third"},          {"Statistics", "CardsLeft0", "4"},
        {"Statistics", "CardsLeft35", "1"},        {"Statistics", "CurrentStreak", "2"},
        {"Statistics", "LongestStreak", "3"},
    };
    const TBigIniFile ini(file);
    // Using "?" as the default makes a missing key fail with a visible value rather than an empty
    // string.
    for (const auto &s : stored)
        EXPECT_EQ(ini.ReadString(QString::fromLatin1(s.section), QString::fromLatin1(s.key), QStringLiteral("?")),
                  QString::fromUtf8(s.value))
            << s.section << "/" << s.key;

    const TOptions read = Settings::ReadOptions(file);
    EXPECT_EQ(std::tuple(read.CardsOnBoard, read.CardsLeftOnDeck, read.TimeAttack, read.AnimSpeed),
              std::tuple(false, false, false, 2));
    EXPECT_EQ(Settings::ReadWindowPosition(file, QPoint(500, 500)), QPoint(17, -4));
    EXPECT_EQ(Settings::ReadLanguage(file, QString()), QStringLiteral("Deutsch"));
    // Score rows come back as key=value strings in key order.
    EXPECT_EQ(Settings::ReadScoreRows(file), (QStringList{QStringLiteral("1=first"), QStringLiteral("3=third")}));
    EXPECT_EQ(Settings::ReadHistory(file), history);
    // Tidy returns the stored style file name and removes the Preferences section, as the next
    // line checks.
    EXPECT_EQ(Settings::Tidy(file), QStringLiteral("night-deck.vsf"));
    EXPECT_FALSE(TBigIniFile(file).SectionExists(QStringLiteral("Preferences")));

    // Score rows and the history are replaced as a whole.
    Settings::MergeScoreRows(file, [](const QStringList &) {
        return QList<std::pair<int, QString>>{{2, QStringLiteral("second")}};
    });
    EXPECT_EQ(Settings::ReadScoreRows(file), QStringList{QStringLiteral("2=second")});
    Settings::EraseHistory(file);
    EXPECT_FALSE(TBigIniFile(file).SectionExists(QStringLiteral("Statistics")));
}

// With no keys, the four options default to true, true, true and speed 1. The readers return the
// fallback they were given, and Tidy gives "Windows".
TEST_F(SettingsTest, AnEmptyFileGivesTheDefaults)
{
    const TOptions options = Settings::ReadOptions(file);
    EXPECT_EQ(std::tuple(options.CardsOnBoard, options.CardsLeftOnDeck, options.TimeAttack, options.AnimSpeed),
              std::tuple(true, true, true, 1));
    EXPECT_EQ(Settings::ReadWindowPosition(file, QPoint(5, 6)), QPoint(5, 6));
    EXPECT_EQ(Settings::ReadLanguage(file, QStringLiteral("none")), QStringLiteral("none"));
    EXPECT_TRUE(Settings::ReadScoreRows(file).isEmpty());
    EXPECT_EQ(Settings::ReadHistory(file), TStoredHistory{});
    EXPECT_EQ(Settings::Tidy(file), QStringLiteral("Windows"));
}

} // namespace
