// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/common.h"
#include "base/error.h"

#include "tests/common/printqstring.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace {

// PATH points at a folder of our own for the test's length, and comes back afterwards.
class Browser : public ::testing::Test {
protected:
    // The assertion stops the test before PATH is touched if the temporary folder could not be
    // made. After this, the only program that a PATH lookup can find is whatever InstallOpener
    // writes.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        // Saved so TearDown can restore the caller's PATH even when a test fails partway.
        FOldPath = qgetenv("PATH");
        qputenv("PATH", FDir.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("PATH", FOldPath); }

    // A stand-in opener that writes its arguments, one per line, and the count first.
    void InstallOpener()
    {
        QFile script(FDir.filePath("xdg-open"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes to a .part file and renames it to .args only when it is complete, so
        // Recorded, which polls for .args, never reads a half-written record.
        script.write("#!/bin/sh\n"
                     "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.part\"\n"
                     "/bin/mv \"$0.part\" \"$0.args\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }

    // The opener's record, once it has written it.
    QStringList Recorded()
    {
        QFile record(FDir.filePath("xdg-open.args"));
        // Polls every 10 ms for up to 10 seconds, because the record appears only once the started
        // script has run. On timeout the open below fails and the test sees "(no record)".
        for (QDeadlineTimer deadline(10000); !record.exists() && !deadline.hasExpired();)
            QThread::msleep(10);
        if (!record.open(QIODevice::ReadOnly))
            return {QStringLiteral("(no record)")};
        QStringList lines = QString::fromLocal8Bit(record.readAll()).split(u'\n');
        // Deleting the record makes the next Recorded call wait for a fresh one instead of
        // returning the previous run's record.
        record.remove();
        // The record ends in a line break, so the split leaves an empty last element; "1\nurl\n"
        // splits into "1", "url", "".
        lines.removeLast(); // after the final line break
        return lines;
    }

    QTemporaryDir FDir;
    QByteArray FOldPath;
};

} // namespace

TEST_F(Browser, HandsTheAddressToTheOpenerAsOneArgument)
{
    InstallOpener();
    // The second address carries blanks, quotes, $( ), backticks, a pipe and a semicolon. A record
    // of count 1 plus the unchanged text shows it reaches the opener as a single literal argument.
    // The file check after the loop shows that the embedded touch never ran.
    for (const char *url : {"https://example.org/morvane", "https://example.org/a b?q=\"x\";y=$(touch pwned)&z='1'|`id`"}) {
        EXPECT_TRUE(OpenInBrowser(url));
        EXPECT_EQ(Recorded(), (QStringList{"1", url}));
    }
    EXPECT_FALSE(QFile::exists(FDir.filePath("pwned")));
}

TEST_F(Browser, WithoutAnOpenerNothingStarts)
{
    EXPECT_FALSE(OpenInBrowser("https://example.org")); // PATH holds an empty folder
    qputenv("PATH", "");
    EXPECT_FALSE(OpenInBrowser("https://example.org"));
}

TEST_F(Browser, ExecuteProgramPassesTheArgumentListAndReportsAFailedStart)
{
    InstallOpener();
    ExecuteProgram(FDir.filePath("xdg-open"), {});
    EXPECT_EQ(Recorded(), QStringList{"0"});
    ExecuteProgram(FDir.filePath("xdg-open"), {"", "two words"});
    EXPECT_EQ(Recorded(), (QStringList{"2", "", "two words"}));

    const QString missing = FDir.filePath("no-such-program");
    try {
        ExecuteProgram(missing, {"x"});
        FAIL() << "no error raised";
    } catch (const MorvaneError &e) {
        EXPECT_TRUE(e.message().contains(missing)) << e.what();
        // The message must contain the path plus more than 20 further characters, so a bare path
        // does not count as an explanation.
        EXPECT_GT(e.message().size(), missing.size() + 20) << e.what();
    }
}
