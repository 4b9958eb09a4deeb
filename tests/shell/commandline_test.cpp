// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/common.h"
#include "shell/commandline.h"

#include "tests/common/printqstring.h"

#include <gtest/gtest.h>

// An argument list with both --help and --version in either order gives Help, and --version still
// wins over an unknown argument placed before it. Only when neither appears is the first
// unrecognised argument reported, as "--bogus extra" shows. "-platform offscreen" passes with its
// value, while "-v" and "--help=all" do not match.
TEST(CommandLine, HelpBeatsVersionAndBothBeatUnknownArguments)
{
    using R = TCommandLineRequest;
    // The first argument in each list is the program name; unknown stays empty unless the request
    // is Unknown.
    const struct {
        QStringList arguments;
        R request;
        const char *unknown;
    } cases[] = {
        {{"morvane"}, R::Start, ""},
        {{"morvane", "--help"}, R::Help, ""},
        {{"morvane", "-h"}, R::Help, ""},
        {{"morvane", "--version"}, R::Version, ""},
        {{"morvane", "--version", "--help"}, R::Help, ""},
        {{"morvane", "-platform", "offscreen", "--version"}, R::Version, ""},
        {{"morvane", "--bogus", "--version"}, R::Version, ""},
        {{"morvane", "--bogus", "extra"}, R::Unknown, "--bogus"},
        {{"morvane", "-v"}, R::Unknown, "-v"},
        {{"morvane", "--help=all"}, R::Unknown, "--help=all"},
    };
    for (const auto &c : cases) {
        const TCommandLine line = ParseCommandLine(c.arguments);
        // Joining the arguments into the failure message shows which case failed.
        EXPECT_EQ(line.request, c.request) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(line.unknown, c.unknown) << c.arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, AnswersGoToTheRightStreamWithTheRightStatus)
{
    const TCommandLineAnswer version = AnswerCommandLine({TCommandLineRequest::Version, {}}, "1.2.3");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "morvane 1.2.3\n");
    EXPECT_TRUE(version.error.isEmpty());

    // The unknown argument reaches the error stream in quotes with exit status 2, and nothing goes
    // to output.
    const TCommandLineAnswer unknown = AnswerCommandLine({TCommandLineRequest::Unknown, "--fast"}, "1.2.3");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.output.isEmpty());
    EXPECT_TRUE(unknown.error.contains("'--fast'")) << unknown.error.toStdString();

    const TCommandLineAnswer help = AnswerCommandLine({TCommandLineRequest::Help, {}}, "1.2.3");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.error.isEmpty());
    // Help must name the settings file and both data folders as this build resolves them.
    for (const QString &named : {GetIniFileName(), DataFolder("Styles"), DataFolder("Languages")})
        EXPECT_TRUE(help.output.contains(named)) << named.toStdString() << " missing from\n" << help.output.toStdString();
}
