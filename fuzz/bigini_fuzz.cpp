// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/error.h"
#include "settings/bigini.h"

#include <QByteArrayList>
#include <QSet>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// What the store writes reads back as the same sections and entries, and is its own form.
void requireRoundTrip(const TBigIniFile &store)
{
    const QByteArray written = store.toBytes();
    const TBigIniFile reread = TBigIniFile::fromBytes(written);
    require(!reread.changed());
    require(reread.toBytes() == written);
    QStringList kept;
    for (const QString &name : store.sectionNames()) {
        QStringList lines;
        store.ReadSectionValues(name, lines);
        if (lines.isEmpty())
            continue;
        kept.append(name);
        QStringList again;
        reread.ReadSectionValues(name, again);
        require(again == lines);
    }
    require(reread.sectionNames() == kept);
}

// Every section is found by its own name, no two share one, and every key of a section's
// first lines is found by its own text.
void readEverything(const TBigIniFile &store)
{
    QSet<QString> folded;
    for (const QString &name : store.sectionNames()) {
        require(store.SectionExists(name));
        require(!folded.contains(name.toCaseFolded()));
        folded.insert(name.toCaseFolded());
        QStringList lines;
        store.ReadSectionValues(name, lines);
        for (const QString &line : lines.first(std::min<qsizetype>(lines.size(), 32))) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            const QString key = line.left(equals);
            // A line that repeats an earlier key is shadowed, so only a value is certain.
            require(store.ReadString(name, key, QStringLiteral("\n")) != QStringLiteral("\n"));
            const int number = store.ReadInteger(name, key, 7);
            require(store.ReadBool(name, key, number != 0) == (number != 0));
        }
    }
    for (const char *section : {"Options", "Position", "ScoreTable", "Preferences"})
        store.ReadString(QString::fromLatin1(section), QStringLiteral("StyleFilename"), QString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TBigIniFile store = TBigIniFile::fromBytes(bytes);
    readEverything(store);
    requireRoundTrip(store);

    // A write whose section, key and value are the input's last three lines.
    const QByteArrayList lines = bytes.split('\n');
    if (lines.size() < 3)
        return 0;
    const QString section = QString::fromLocal8Bit(lines[lines.size() - 3]);
    const QString key = QString::fromLocal8Bit(lines[lines.size() - 2]);
    const QString value = QString::fromLocal8Bit(lines.back());
    try {
        store.WriteString(section, key, value);
        require(store.SectionExists(section));
        require(store.ReadString(section, key, QStringLiteral("\n")) == value);
        requireRoundTrip(store);
        require(TBigIniFile::fromBytes(store.toBytes()).ReadString(section, key, QStringLiteral("\n")) == value);
    } catch (const MorvaneError &) {
        // Operands that would not read back are refused; the store must be as it was.
        require(store.toBytes() == TBigIniFile::fromBytes(bytes).toBytes());
    }
    store.EraseSection(section);
    require(!store.SectionExists(section));
    requireRoundTrip(store);
    return 0;
}
