// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/commandline.h"

#include "common/common.h"

// Starts after arguments[0]. Help returns at once, so "-x --help" still gives Help. Version
// replaces whatever came before, an unknown argument included. An unknown argument is kept only
// while the request is still Start. For example, "-x --version" gives Version, and "-x -y" gives
// Unknown with "-x".
TCommandLine ParseCommandLine(const QStringList &arguments)
{
    TCommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return {TCommandLineRequest::Help, {}};
        if (argument == QLatin1String("--version"))
            line = {TCommandLineRequest::Version, {}};
        else if (line.request == TCommandLineRequest::Start)
            line = {TCommandLineRequest::Unknown, argument};
    }
    return line;
}

// Help and Version exit with 0 and print on standard output. Unknown exits with 2 and prints only
// on standard error.
TCommandLineAnswer AnswerCommandLine(const TCommandLine &line, const QString &version)
{
    switch (line.request) {
    case TCommandLineRequest::Help:
        // The three placeholders take the settings file name, then the Styles and Languages data
        // folders, in that order.
        return {0,
                QStringLiteral("Usage: morvane [OPTION]...\n"
                               "A patience card game of the Golf family: clear seven columns of cards onto\n"
                               "the waste with cards one rank above or below its top card.\n"
                               "\n"
                               "  -h, --help     show this help and exit\n"
                               "      --version  show the version and exit\n"
                               "\n"
                               "The toolkit's own options, such as -platform NAME or -style NAME, are\n"
                               "accepted as well.\n"
                               "\n"
                               "Files:\n"
                               "  settings and high scores  %1\n"
                               "  styles                    %2\n"
                               "  languages                 %3\n")
                    .arg(GetIniFileName(), DataFolder(QStringLiteral("Styles")),
                         DataFolder(QStringLiteral("Languages"))),
                {}};
    case TCommandLineRequest::Version:
        return {0, QStringLiteral("morvane %1\n").arg(version), {}};
    case TCommandLineRequest::Unknown:
        return {2, {},
                QStringLiteral("morvane: unknown option '%1'\nTry 'morvane --help' for more information.\n")
                    .arg(line.unknown)};
    case TCommandLineRequest::Start:
        break;
    }
    // Reached for Start: a default answer with exit status 0 and nothing to print.
    return {};
}
