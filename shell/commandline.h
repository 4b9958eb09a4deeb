// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The program's own command-line options. The toolkit's options (-platform, -style, ...) are
// taken out by the application object before the arguments are checked for unknown ones.
enum class TCommandLineRequest { Start, Help, Version, Unknown };

struct TCommandLine {
    TCommandLineRequest request = TCommandLineRequest::Start;
    QString unknown; // the first argument not understood, for Unknown
};

// arguments[0] is the program. Help wins over version, and both over an unknown argument,
// so that they can be answered before the toolkit has taken its own options out.
TCommandLine ParseCommandLine(const QStringList &arguments);

// What the program prints for a request other than Start, and its exit status. The help
// names the files in use, so it needs the application object.
struct TCommandLineAnswer {
    int exitCode = 0;
    QString output; // for standard output
    QString error;  // for standard error
};
TCommandLineAnswer AnswerCommandLine(const TCommandLine &line, const QString &version);
