// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/error.h"
#include "settings/bigini.h"
#include "tests/settings/bigini_testfiles.h"
#include "tests/support/storedkeys.h"

#include <QDateTime>
#include <QFileInfo>

using namespace Ini;

// One run of the program from no file: Options OK, then the main window's close, then the
// score dialog's OK, each through a store of its own.
TEST_F(BigIniFileTest, WritesTheSettingsFileOfARunByteForByte)
{
    {
        // Each block is one store whose destructor writes the pending changes; the first block
        // never calls UpdateFile, yet the file must exist afterwards.
        TBigIniFile ini(iniPath);
        ini.WriteBool(OptionsSection, CardsOnBoardKey, true);
        ini.WriteBool(OptionsSection, CardsLeftOnDeckKey, false);
        ini.WriteBool(OptionsSection, TimeAttackKey, true);
        ini.WriteInteger(OptionsSection, AnimSpeedKey, 2);
    }
    // Booleans are written as 1 and 0, and entries appear in the order they were first written.
    EXPECT_EQ(readBytes(iniPath),
              "[Options]\r\nCardsOnBoard=1\r\nCardsLeftOnDeck=0\r\nTimeAttack=1\r\nAnimSpeed=2\r\n\r\n");
    {
        TBigIniFile ini(iniPath);
        // The new Position section goes after Options, while StyleName is appended to the end of
        // the existing Options section.
        ini.WriteInteger(PositionSection, LeftKey, -8);
        ini.WriteInteger(PositionSection, TopKey, 120);
        ini.WriteString(OptionsSection, StyleNameKey, "Windows");
    }
    {
        TBigIniFile ini(iniPath);
        // Erasing a section that is absent changes nothing; the two writes then create ScoreTable
        // at the end.
        ini.EraseSection(ScoreTableSection);
        ini.WriteString(ScoreTableSection, "1", "Anna;13.12.2024;0;01:25");
        ini.WriteString(ScoreTableSection, "2", "Björn;14.12.2024;3;00:59");
        ini.UpdateFile();
    }
    // The non-ASCII name is written as UTF-8.
    EXPECT_EQ(readBytes(iniPath), "[Options]\r\n"
                                  "CardsOnBoard=1\r\n"
                                  "CardsLeftOnDeck=0\r\n"
                                  "TimeAttack=1\r\n"
                                  "AnimSpeed=2\r\n"
                                  "StyleName=Windows\r\n"
                                  "\r\n"
                                  "[Position]\r\n"
                                  "Left=-8\r\n"
                                  "Top=120\r\n"
                                  "\r\n"
                                  "[ScoreTable]\r\n"
                                  "1=Anna;13.12.2024;0;01:25\r\n"
                                  "2=Bj\xC3\xB6rn;14.12.2024;3;00:59\r\n"
                                  "\r\n");
}

TEST_F(BigIniFileTest, ScoreTableRewriteStandsLastAndAResetTableIsAbsent)
{
    writeBytes(iniPath, "[ScoreTable]\r\n1=old\r\n\r\n[Options]\r\nTimeAttack=1\r\n\r\n");
    {
        TBigIniFile ini(iniPath);
        // Erasing and then writing the same entry moves ScoreTable to the end of the file, even
        // though its content is unchanged.
        ini.EraseSection(ScoreTableSection);
        ini.WriteString(ScoreTableSection, "1", "old");
    }
    EXPECT_EQ(readBytes(iniPath), "[Options]\r\nTimeAttack=1\r\n\r\n[ScoreTable]\r\n1=old\r\n\r\n");
    {
        TBigIniFile ini(iniPath);
        // After an erase alone, no header is left behind, because an empty section is not written.
        ini.EraseSection(ScoreTableSection);
    }
    EXPECT_EQ(readBytes(iniPath), "[Options]\r\nTimeAttack=1\r\n\r\n");
}

TEST_F(BigIniFileTest, HandTypedLowerCaseIsFoundAndRewrittenInTheCallersSpelling)
{
    writeBytes(iniPath, "[options]\r\ntimeattack=0\r\nanimspeed=0x2\r\n");
    TBigIniFile ini(iniPath);
    EXPECT_FALSE(ini.ReadBool(OptionsSection, TimeAttackKey, TimeAttackDefault));
    // The value "0x2" is read as 2, so hexadecimal text is accepted.
    EXPECT_EQ(ini.ReadInteger(OptionsSection, AnimSpeedKey, AnimSpeedDefault), 2);

    // The value stays the same, but the key takes the caller's spelling while the section header
    // keeps the file's spelling. Untouched lines keep their text, and a closing empty line is
    // added.
    ini.WriteBool(OptionsSection, TimeAttackKey, false);
    EXPECT_TRUE(ini.changed()) << "same value, but the key's spelling differs";
    ini.UpdateFile();
    EXPECT_EQ(readBytes(iniPath), "[options]\r\nTimeAttack=0\r\nanimspeed=0x2\r\n\r\n");
}

TEST_F(BigIniFileTest, StoreWithoutChangesLeavesTheFileUntouched)
{
    // Nothing of this is the store's own form: any rewrite would show.
    const QByteArray original = "junk\n[Empty]\n[Options]\nCardsOnBoard=1\nAnimSpeed=$2\n[Other]\nx=1";
    writeBytes(iniPath, original);
    // The modification time is set to a fixed past moment; any rewrite would move it.
    const QDateTime past = QDateTime::fromSecsSinceEpoch(1'000'000'000);
    {
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    {
        TBigIniFile ini(iniPath);
        EXPECT_TRUE(ini.ReadBool(OptionsSection, CardsOnBoardKey, false));
        // Each write gives an entry its current value in its current spelling, and the erased
        // section does not exist, so none of them counts as a change.
        ini.WriteBool(OptionsSection, CardsOnBoardKey, true);
        ini.WriteString(OptionsSection, AnimSpeedKey, "$2");
        ini.EraseSection(PreferencesSection);
        EXPECT_FALSE(ini.changed());
        ini.UpdateFile();
    }
    EXPECT_EQ(readBytes(iniPath), original);
    EXPECT_EQ(QFileInfo(iniPath).lastModified(), past);
}

TEST_F(BigIniFileTest, WriteStringReplacesInPlaceAndAppendsAtTheEndOfSectionAndFile)
{
    writeBytes(iniPath, "[A]\r\nk=1\r\nj=2\r\n[B]\r\nb=1\r\n");
    TBigIniFile ini(iniPath);
    // "a" and "J" find section A and key j regardless of case. The line is replaced in place with
    // the caller's key spelling.
    ini.WriteString("a", "J", "3");
    // A new key is appended to the end of its section, and a new section to the end of the file;
    // B's b=1 is rewritten as the same text.
    ini.WriteString("A", "new", "");
    ini.WriteInteger("C", "n", -1);
    ini.WriteBool("B", "b", true);
    EXPECT_EQ(ini.ReadString("A", "j", "?"), "3");
    EXPECT_EQ(ini.toBytes(), "[A]\r\nk=1\r\nJ=3\r\nnew=\r\n\r\n[B]\r\nb=1\r\n\r\n[C]\r\nn=-1\r\n\r\n");
    EXPECT_EQ(ini.sectionNames(), QStringList({"A", "B", "C"}));
}

TEST_F(BigIniFileTest, StartUpErasesPreferences)
{
    writeBytes(iniPath, "[Preferences]\r\nOld=1\r\n\r\n[Options]\r\nStyleFilename=Aqua.vsf\r\n\r\n");
    {
        TBigIniFile ini(iniPath);
        ASSERT_TRUE(ini.SectionExists(PreferencesSection));
        ini.EraseSection(PreferencesSection);
        EXPECT_EQ(ini.ReadString(OptionsSection, StyleFilenameKey, StyleFilenameDefault), "Aqua.vsf");
    }
    EXPECT_EQ(readBytes(iniPath), "[Options]\r\nStyleFilename=Aqua.vsf\r\n\r\n");
}

TEST_F(BigIniFileTest, RewriteDropsRepeatedSectionsEarlyLinesAndEmptySections)
{
    writeBytes(iniPath, "; made by hand\r\nk=v\r\n[Options]\r\nA=1\r\n[Empty]\r\n[OPTIONS]\r\nA=2\r\n");
    {
        TBigIniFile ini(iniPath);
        // The store counts as changed right after loading, so its destructor rewrites the file
        // without any write call. The text before the first section, the empty section and the
        // repeated OPTIONS with A=2 are all dropped.
        EXPECT_TRUE(ini.changed()) << "a repeated section alone rewrites the file";
    }
    EXPECT_EQ(readBytes(iniPath), "[Options]\r\nA=1\r\n\r\n");
}

TEST_F(BigIniFileTest, EmptySectionIsKeptUntilTheStoreRewritesAndThenDropped)
{
    writeBytes(iniPath, "[Empty]\r\n\r\n[Options]\r\nA=1\r\n");
    {
        TBigIniFile ini(iniPath);
        // The empty section exists while loaded, but the rewrite caused by the Options write drops
        // it.
        EXPECT_TRUE(ini.SectionExists("Empty"));
        ini.WriteString("Options", "A", "2");
    }
    EXPECT_EQ(readBytes(iniPath), "[Options]\r\nA=2\r\n\r\n");
}

TEST(BigIniWrite, EraseCountsAsAChangeOnlyWhenTheSectionExisted)
{
    TBigIniFile store = TBigIniFile::fromBytes("[A]\r\n[B]\r\nk=v\r\n");
    store.EraseSection("missing");
    EXPECT_FALSE(store.changed());
    // "a" finds the empty section A regardless of case.
    store.EraseSection("a");
    EXPECT_TRUE(store.changed()) << "an empty section is still a section";
    EXPECT_EQ(store.sectionNames(), QStringList{"B"});
}

// Each of these would write a line that reads back as something else.
TEST_F(BigIniFileTest, RejectsLinesThatWouldNotReadBack)
{
    writeBytes(iniPath, "[S]\r\nk=v\r\n");
    TBigIniFile ini(iniPath);
    const struct {
        QString section, key, value;
    } cases[] = {
        {"S", "k", "two\r\nlines"},
        {"S", "k", "cr\ronly"},
        {"S", "k", "[Options]\n"},
        {"S", "a=b", "v"},
        {"S", "line\nbreak", "v"},
        {"new\nsection", "k", "v"},
        {"S", "[x", "y]"},
    };
    // Each case must raise a MorvaneError naming the file; a case that returns normally is
    // reported as a failure.
    for (const auto &c : cases) {
        SCOPED_TRACE((c.section + "/" + c.key + "/" + c.value).toStdString());
        try {
            ini.WriteString(c.section, c.key, c.value);
            ADD_FAILURE() << "no error";
        } catch (const MorvaneError &e) {
            EXPECT_TRUE(e.message().contains(iniPath)) << e.what();
        }
    }
    // The rejected writes left the store unchanged.
    EXPECT_FALSE(ini.changed());
    EXPECT_EQ(ini.toBytes(), "[S]\r\nk=v\r\n\r\n");

    ini.WriteString("S", "[x", "y"); // starts with "[" but does not end with "]"
    // An empty key with "=" as its value is written as "==". Reading splits at the first '=', so
    // it reads back as key "" with value "=".
    ini.WriteString("S", "", "=");
    EXPECT_EQ(ini.ReadString("S", "[x", "?"), "y");
    EXPECT_EQ(ini.ReadString("S", "", "?"), "=");
}
