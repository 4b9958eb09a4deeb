// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/common.h"

#include "tests/common/printqstring.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

// Only the suffix after the last dot of the file name is replaced. Dots in folder names are
// ignored, a name with no suffix gets ".ini" appended, and a trailing dot gives plain ".ini".
TEST(IniFileName, ReplacesTheExtensionOfTheFileNameOnly)
{
    const struct {
        const char *executable, *ini;
    } cases[] = {
        {"/opt/games/morvane", "/opt/games/morvane.ini"},
        {"/opt/games/morvane.bin", "/opt/games/morvane.ini"},
        {"/opt/games/morvane.x86.bin", "/opt/games/morvane.x86.ini"},
        {"/opt/my.games/morvane", "/opt/my.games/morvane.ini"},
        {"/opt/my.games/morvane.bin", "/opt/my.games/morvane.ini"},
        {"/opt/games/morvane.", "/opt/games/morvane.ini"},
        {"morvane", "morvane.ini"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IniFileNameFor(c.executable), c.ini) << c.executable;
}

// By default the ini path is derived from the running executable, and ExecutableDir ends with "/".
// An override given without a trailing slash still comes back with one.
TEST(IniFileName, FollowsTheRunningExecutableUnlessOverridden)
{
    const QString own = QCoreApplication::applicationFilePath();
    EXPECT_EQ(GetIniFileName(), IniFileNameFor(own));
    EXPECT_TRUE(GetIniFileName().startsWith(QCoreApplication::applicationDirPath() + '/'));
    EXPECT_EQ(ExecutableDir(), QCoreApplication::applicationDirPath() + '/');

    SetIniFileNameOverride("/tmp/elsewhere/settings.ini");
    SetExecutableDirOverride("/tmp/elsewhere");
    EXPECT_EQ(GetIniFileName(), "/tmp/elsewhere/settings.ini");
    EXPECT_EQ(ExecutableDir(), "/tmp/elsewhere/");

    // Empty overrides restore the defaults. The overrides are state shared by all later tests, so
    // each test that sets them clears them.
    SetIniFileNameOverride({});
    SetExecutableDirOverride({});
    EXPECT_EQ(GetIniFileName(), IniFileNameFor(own));
    EXPECT_EQ(ExecutableDir(), QCoreApplication::applicationDirPath() + '/');
}

// A folder beside the executable is used only if it exists as a directory. Otherwise the installed
// folder is given, even if that folder does not exist. Every result ends with "/".
TEST(DataFolder, PrefersTheFolderBesideTheExecutableThenTheInstalledOne)
{
    QTemporaryDir beside, installed;
    ASSERT_TRUE(beside.isValid() && installed.isValid());
    ASSERT_TRUE(QDir(beside.path()).mkdir("Styles"));
    // A plain file named Languages must not count as the folder.
    QFile notAFolder(beside.filePath("Languages"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    SetExecutableDirOverride(beside.path());
    SetInstalledDataDirOverride(installed.path());

    EXPECT_EQ(DataFolder("Styles"), beside.path() + "/Styles/");
    EXPECT_EQ(DataFolder("Languages"), installed.path() + "/Languages/");
    EXPECT_EQ(DataFolder("Nowhere"), installed.path() + "/Nowhere/");

    SetExecutableDirOverride({});
    SetInstalledDataDirOverride({});
    EXPECT_TRUE(InstalledDataDir().startsWith('/')) << InstalledDataDir().toStdString();
    EXPECT_TRUE(InstalledDataDir().endsWith("/morvane/")) << InstalledDataDir().toStdString();
}

// The candidate path is kept when its folder exists and can be written. Otherwise the per-user
// path is chosen, and its folder is created.
TEST(IniFileName, StaysBesideTheExecutableWhereItsFolderCanHoldItElsePerUser)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString perUser = dir.filePath("config/morvane/morvane.ini");
    EXPECT_EQ(ChooseIniFileName(dir.filePath("morvane.ini"), perUser), dir.filePath("morvane.ini"));
    EXPECT_EQ(ChooseIniFileName(dir.filePath("gone/morvane.ini"), perUser), perUser);
    EXPECT_TRUE(QFileInfo(dir.filePath("config/morvane")).isDir()); // made, ready for the first save
    // Write permission does not stop root, so the read-only case can only be checked for other
    // users.
    if (geteuid() != 0) { // permissions do not stop root
        ASSERT_TRUE(QDir(dir.path()).mkdir("readonly"));
        // Read and execute only, so the folder cannot be written. Write permission is restored
        // afterwards so the temporary folder can be removed.
        QFile::setPermissions(dir.filePath("readonly"), QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(ChooseIniFileName(dir.filePath("readonly/morvane.ini"), perUser), perUser);
        QFile::setPermissions(dir.filePath("readonly"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// The language is read from the Language key of the Options section, matching section and key
// names without regard to case. A missing file, key or section gives the fallback.
TEST(LanguageName, ComesFromOptionsLanguageOrTheDefault)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString ini = dir.filePath("morvane.ini");
    SetIniFileNameOverride(ini);

    EXPECT_EQ(GetLanguageName("Fallback"), "Fallback"); // no file

    const struct {
        const char *file, *expected;
    } cases[] = {
        {"[Options]\r\nLanguage=Deutsch\r\n", "Deutsch"},
        {"[options]\r\nlanguage=Français\r\n", "Français"},
        {"[Options]\r\nStyleFilename=Windows\r\n", "Fallback"},
        {"[Position]\r\nLanguage=Deutsch\r\n", "Fallback"},
    };
    for (const auto &c : cases) {
        QFile file(ini);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file is written in the locale's 8-bit encoding. The "Français" case passes only if
        // the reader decodes that same encoding.
        file.write(QString::fromUtf8(c.file).toLocal8Bit());
        file.close();
        EXPECT_EQ(GetLanguageName("Fallback"), QString::fromUtf8(c.expected)) << c.file;
    }
    SetIniFileNameOverride({});
}

// The record holds platform, major, minor, build and extra text. Platform 2 names 5.0 and 5.1 and
// otherwise prints "NT major.minor". Platform 1 names 4.0 and 4.10, gives "" for 4.90 and 5.0, and
// takes the build from the low word: 0x03B6 is 950 and 0x08AE is 2222. The extra text always
// follows a space and is never formatted, so "%1 %2" stays as written.
TEST(OSVersionText, ChoosesTheRowOfTheVersionRecord)
{
    const struct {
        TOSVersionInfo info;
        const char *text;
    } cases[] = {
        {{2, 6, 1, 7601, "Service Pack 1"}, "Windows NT 6.1 (Build 7601) Service Pack 1"},
        {{2, 5, 0, 2195, "Service Pack 4"}, "Windows 2000 (Build 2195) Service Pack 4"},
        {{2, 5, 1, 2600, "Service Pack 3"}, "Windows XP (Build 2600) Service Pack 3"},
        {{2, 5, 2, 3790, ""}, "Windows NT 5.2 (Build 3790) "},
        {{2, 10, 0, 19045, "%1 %2"}, "Windows NT 10.0 (Build 19045) %1 %2"},
        // The 95 family keeps major and minor in the build's high word.
        {{1, 4, 0, 0x040003B6, " B"}, "Windows 95 (Build 4.0.950)  B"},
        {{1, 4, 10, 0x040A08AE, ""}, "Windows 98 (Build 4.10.2222) "},
        {{1, 4, 90, 0x045A0BB8, " "}, ""},
        {{1, 5, 0, 0, ""}, ""},
        {{0, 3, 11, 0, ""}, "Windows 3.11 "},
        {{3, 4, 21, 1000, "CE"}, "Windows 4.21 CE"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetOSVersionText(c.info), c.text) << c.text;
}

// PRETTY_NAME is preferred over NAME. Double or single quotes are removed, and backslash escapes
// of a quote, "$" or a space are resolved, while "\n" stays as written. The kernel release keeps
// only its leading dotted digits: "6.1.0-18-amd64" gives "6.1.0", "5.15.0.rc1" gives "5.15.0", and
// "rolling" is dropped. The parts are joined by ", ".
TEST(OSVersionText, NamesTheDistributionAndTheKernel)
{
    const char *debian = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n";
    const struct {
        const char *osRelease, *sysName, *release, *text;
    } cases[] = {
        {debian, "Linux", "6.1.0-18-amd64", "Debian GNU/Linux 12 (bookworm), Linux 6.1.0"},
        {"# comment\nNAME=Fedora\nPRETTY_NAME='Fedora Linux 39'\n", "Linux", "6.5.6+", "Fedora Linux 39, Linux 6.5.6"},
        {"NAME=\"Say \\\"hi\\\" \\$HOME \\n\"\n", "Linux", "5.15.0.rc1", "Say \"hi\" $HOME \\n, Linux 5.15.0"},
        {"ID=plain\nNAME=Plain\\ Linux\n", "Linux", "6", "Plain Linux, Linux 6"},
        {"", "Linux", "6.1.0", "Linux 6.1.0"},
        {debian, "Linux", "rolling", "Debian GNU/Linux 12 (bookworm), Linux"},
        {"PRETTY_NAME=\"\"\n", "", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SystemVersionText(c.osRelease, c.sysName, c.release), c.text) << c.text;

    // On the running host the text comes from the system, not from a Windows version record.
    const QString running = GetOSVersionText();
    EXPECT_FALSE(running.isEmpty());
    EXPECT_FALSE(running.contains("Windows"));
}

// Encoding keeps the length and decoding undoes it, for every code below 0xFF00, including the
// boundaries 0, 255 and 256 and the empty text. A score row must not come out unchanged.
TEST(TextEncoding, RoundTripsAndKeepsTheLength)
{
    QString all;
    for (char16_t c = 0; c < 0xFF00; ++c)
        all += QChar(c);
    const QString samples[] = {"", "Anna;12/03/2024;5;03:10", QString(QChar(0)), QString(QChar(255)),
                               QString(QChar(256)), all};
    for (const QString &text : samples) {
        const QString encoded = EncodeText(text);
        EXPECT_EQ(encoded.size(), text.size());
        EXPECT_EQ(DecodeText(encoded), text);
    }
    EXPECT_NE(EncodeText("Anna;12/03/2024;5;03:10"), "Anna;12/03/2024;5;03:10");
}

// Codes 0 to 255 are shifted by the offset modulo 256, so 255 wraps to offset - 1. Codes from 256
// up are raised by the offset. Decoding subtracts the offset the same way: 0 gives 256 - offset,
// and 256 also decodes to 256 - offset.
TEST(TextEncoding, WrapsWithinTheFirst256CodesAndRaisesTheRest)
{
    const int offset = EncodeText(QString(QChar(0))).at(0).unicode();
    ASSERT_GT(offset, 0);
    EXPECT_EQ(EncodeText(QString(QChar(255))).at(0).unicode(), offset - 1);
    EXPECT_EQ(EncodeText(QString(QChar(256))).at(0).unicode(), 256 + offset);
    EXPECT_EQ(DecodeText(QString(QChar(0))).at(0).unicode(), 256 - offset);
    EXPECT_EQ(DecodeText(QString(QChar(256))).at(0).unicode(), 256 - offset);
}

// Every character a score row can hold: printable ASCII (names, digits, ";", the regional
// separators) and anything above 255 that a regional date may use. None may encode to a
// character that the settings file reads as structure.
TEST(TextEncoding, NoScoreRowCharacterEncodesToALineBreakOrIniStructure)
{
    // An encoded code of 32 or more also rules out the line-break codes. "=" and "[" are checked
    // on their own because they are printable.
    const auto check = [](char16_t c) {
        const char16_t encoded = EncodeText(QString(QChar(c))).at(0).unicode();
        EXPECT_TRUE(encoded != u'\r' && encoded != u'\n' && encoded != u'=' && encoded != u'[')
            << "character " << int(c) << " encodes to " << int(encoded);
        EXPECT_GE(encoded, 32) << "character " << int(c) << " encodes to a control character";
    };
    // Codes 127 to 255 are not checked, since a score row does not hold them.
    for (char16_t c = 32; c < 127; ++c)
        check(c);
    for (char16_t c = 256; c < 0xFF00; ++c)
        check(c);
}
// Only the first separator counts. With no separator, the text before it is empty and the text
// after it is the whole text.
TEST(TextSplitters, SplitAtTheFirstSeparator)
{
    const struct {
        const char *text, *before, *after;
    } cases[] = {
        {"Anna;12/03/2024", "Anna", "12/03/2024"},
        {"a;b;c", "a", "b;c"},
        {"no separator", "", "no separator"},
        {";lead", "", "lead"},
        {"trail;", "trail", ""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TextBefore(';', c.text), c.before) << c.text;
        EXPECT_EQ(TextAfter(';', c.text), c.after) << c.text;
    }
    // The separator is a parameter, so "=" works the same way as ";".
    EXPECT_EQ(TextAfter('=', "3=x=y"), "x=y");
}
