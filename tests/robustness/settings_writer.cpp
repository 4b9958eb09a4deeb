// SPDX-License-Identifier: GPL-3.0-or-later
// The settings writer that kill_during_save.sh kills. It saves a settings file through the
// program's own store, again and again, alternating between two contents that differ on
// every line, and it tells which of the two a file holds.
//
//   settings_writer write FILE a|b   saves the one content
//   settings_writer loop FILE        saves b, a, b, a ... until killed; prints "saving" first,
//                                    then "<" before and ">" after every save
//   settings_writer check FILE       prints "a" or "b" when the file holds exactly that
//                                    content and reads back as it; fails otherwise
#include "base/error.h"
#include "settings/bigini.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <cstring>
#include <string_view>

#include <unistd.h>

namespace {

// Large enough that a save takes a while, so that many kills land inside one.
constexpr int PaddingKeys = 100;

void writeContent(TBigIniFile &ini, char variant)
{
    const QString tag = QString(QLatin1Char(variant));
    ini.WriteBool(QStringLiteral("Options"), QStringLiteral("TimeAttack"), variant == 'a');
    ini.WriteInteger(QStringLiteral("Options"), QStringLiteral("AnimSpeed"), variant == 'a' ? 0 : 2);
    ini.WriteString(QStringLiteral("Options"), QStringLiteral("StyleFilename"),
                    variant == 'a' ? QStringLiteral("night-deck.vsf") : QStringLiteral("Windows"));
    ini.WriteInteger(QStringLiteral("Position"), QStringLiteral("Left"), variant == 'a' ? 100 : 2000);
    ini.WriteInteger(QStringLiteral("Position"), QStringLiteral("Top"), variant == 'a' ? 50 : 1500);
    for (int i = 1; i <= 20; ++i)
        ini.WriteString(QStringLiteral("ScoreTable"), QString::number(i),
                        QStringLiteral("Row %1 of content %2;13.12.2025;%1;0%1:00").arg(i).arg(tag));
    for (int i = 0; i < PaddingKeys; ++i)
        ini.WriteString(QStringLiteral("Padding"), QStringLiteral("Key%1").arg(i),
                        QStringLiteral("content %1, line %2 ").arg(tag).arg(i) + QString(2000, QLatin1Char(variant)));
}

QByteArray expectedBytes(char variant)
{
    TBigIniFile ini = TBigIniFile::fromBytes({});
    writeContent(ini, variant);
    return ini.toBytes();
}

void save(const QString &file, char variant)
{
    TBigIniFile ini(file);
    writeContent(ini, variant);
    ini.UpdateFile();
}

int check(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("cannot read %s: %s\n", qPrintable(fileName), qPrintable(file.errorString()));
        return 1;
    }
    const QByteArray bytes = file.readAll();
    for (const char variant : {'a', 'b'}) {
        if (bytes != expectedBytes(variant))
            continue;
        const TBigIniFile ini(fileName);
        const QString last = ini.ReadString(QStringLiteral("Padding"), QStringLiteral("Key%1").arg(PaddingKeys - 1), QString());
        if (ini.changed() || !last.startsWith(QStringLiteral("content %1,").arg(QLatin1Char(variant)))) {
            std::printf("%s holds content %c but does not read back as it\n", qPrintable(fileName), variant);
            return 1;
        }
        std::printf("%c\n", variant);
        return 0;
    }
    std::printf("%s holds neither content (%lld bytes)\n", qPrintable(fileName), static_cast<long long>(bytes.size()));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    try {
        if (argc == 4 && std::strcmp(argv[1], "write") == 0 && (argv[3] == std::string_view("a") || argv[3] == std::string_view("b"))) {
            save(QString::fromLocal8Bit(argv[2]), argv[3][0]);
            return 0;
        }
        if (argc == 3 && std::strcmp(argv[1], "loop") == 0) {
            const QString file = QString::fromLocal8Bit(argv[2]);
            std::printf("saving\n");
            std::fflush(stdout);
            // "<" and ">" around every save tell the killer where its kill landed.
            for (char variant = 'b';; variant = variant == 'a' ? 'b' : 'a') {
                (void)!::write(STDOUT_FILENO, "<", 1);
                save(file, variant);
                (void)!::write(STDOUT_FILENO, ">", 1);
            }
        }
        if (argc == 3 && std::strcmp(argv[1], "check") == 0)
            return check(QString::fromLocal8Bit(argv[2]));
    } catch (const MorvaneError &e) {
        std::printf("%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: settings_writer write FILE a|b | loop FILE | check FILE\n");
    return 2;
}
