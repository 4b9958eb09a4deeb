// SPDX-License-Identifier: GPL-3.0-or-later
// One copy of the program saving the settings file while another does: it reads the file,
// says so by making READY, waits until GO exists and then saves its change.
//
//   settings_copy FILE READY GO option KEY VALUE   sets [Options] KEY=VALUE
//   settings_copy FILE READY GO score NAME SCORE    enters a result of SCORE cards in 1:00
#include "scores/scoretable.h"
#include "settings/bigini.h"

#include <QFile>
#include <QString>
#include <QThread>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

bool signalAndWait(const QString &ready, const QString &go)
{
    QFile signal(ready);
    if (!signal.open(QIODevice::WriteOnly))
        return false;
    signal.close();
    for (int waited = 0; !QFile::exists(go); waited += 2) {
        if (waited > 20000)
            return false;
        QThread::msleep(2);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: settings_copy FILE READY GO option KEY VALUE | score NAME SCORE\n");
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString ready = QString::fromLocal8Bit(argv[2]), go = QString::fromLocal8Bit(argv[3]);
    const QString a = QString::fromLocal8Bit(argv[5]), b = QString::fromLocal8Bit(argv[6]);
    try {
        if (std::strcmp(argv[4], "option") == 0) {
            TBigIniFile ini(file);
            if (!signalAndWait(ready, go))
                return 1;
            ini.WriteString(QStringLiteral("Options"), a, b);
            ini.UpdateFile();
        } else {
            TScoreTable table(u':', [] { return QStringLiteral("13.12.2026"); });
            table.LoadScores(file);
            table.InsertNewScore(a, b.toInt(), QStringLiteral("1:00"));
            if (!signalAndWait(ready, go))
                return 1;
            table.SaveScores(file);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "settings_copy: %s\n", e.what());
        return 1;
    }
    return 0;
}
