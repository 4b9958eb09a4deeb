// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/common.h"

#include "base/error.h"

#include <QProcess>
#include <QStandardPaths>

bool OpenInBrowser(const QString &url)
{
    // Searches PATH for xdg-open; without it nothing starts and false is returned.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    ExecuteProgram(opener, {url});
    return true;
}

void ExecuteProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Starting detached means nothing is waited for, and the QProcess may be destroyed on return.
    // A failed start raises MorvaneError with Qt's error text.
    if (!process.startDetached())
        throw MorvaneError(QStringLiteral("Cannot start \"%1\": %2").arg(program, process.errorString()));
}
