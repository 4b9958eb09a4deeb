// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/common.h"

#include "base/blanks.h"
#include "common/language.h"
#include "common/versionnote.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <array>
#include <optional>

// The file is read as untrusted input: every offset and size it gives is checked against
// the file before anything is read through it.
namespace {

constexpr std::uint32_t SectionTypeNote = 7; // SHT_NOTE
constexpr std::uint32_t SegmentTypeNote = 4; // PT_NOTE
// Notes are small; a bigger region is not one of ours, and the budget keeps a hostile file
// with thousands of note headers from making us read it thousands of times.
constexpr quint64 MaxNoteRegion = 64 * 1024;
constexpr quint64 NoteReadBudget = 4 * 1024 * 1024;

using TVersion = std::array<std::uint32_t, 4>;

// Where the ELF header keeps one of its header tables, and where an entry of that table keeps
// the fields read here.
struct THeaderTable {
    unsigned tableOffsetAt, entrySizeAt, countAt;
    unsigned minEntrySize, typeAt, regionOffsetAt, regionSizeAt, alignAt;
    std::uint32_t noteType;
};
constexpr THeaderTable Sections64{40, 58, 60, 64, 4, 24, 32, 48, SectionTypeNote};
constexpr THeaderTable Sections32{32, 46, 48, 40, 4, 16, 20, 32, SectionTypeNote};
constexpr THeaderTable Segments64{32, 54, 56, 56, 0, 8, 32, 48, SegmentTypeNote};
constexpr THeaderTable Segments32{28, 42, 44, 32, 0, 4, 16, 28, SegmentTypeNote};

class TElfFile {
public:
    explicit TElfFile(QFile &file) : FFile(file), FSize(quint64(file.size())) {}

    std::optional<TVersion> FindVersionNote()
    {
        const auto ident = Read(0, 16);
        if (!ident || !ident->startsWith("\x7f" "ELF") || (*ident)[6] != 1)
            return std::nullopt;
        const char elfClass = (*ident)[4];
        const char byteOrder = (*ident)[5];
        if ((elfClass != 1 && elfClass != 2) || (byteOrder != 1 && byteOrder != 2))
            return std::nullopt;
        F64 = elfClass == 2;
        FBigEndian = byteOrder == 2;

        const auto header = Read(0, F64 ? 64 : 52);
        if (!header)
            return std::nullopt;
        // Section headers first; program headers serve files whose section table is gone.
        for (const THeaderTable &t : {F64 ? Sections64 : Sections32, F64 ? Segments64 : Segments32}) {
            const quint64 tableOffset = Word(*header, t.tableOffsetAt);
            const unsigned entrySize = Half(*header, t.entrySizeAt);
            const unsigned count = Half(*header, t.countAt);
            if (tableOffset == 0 || count == 0 || entrySize < t.minEntrySize)
                continue;
            const auto table = Read(tableOffset, quint64(entrySize) * count);
            if (!table)
                continue;
            for (unsigned i = 0; i < count; ++i) {
                const QByteArray entry = table->mid(qsizetype(i) * entrySize, entrySize);
                if (Word32(entry, t.typeAt) != t.noteType)
                    continue;
                if (auto version = ScanNotes(Word(entry, t.regionOffsetAt), Word(entry, t.regionSizeAt),
                                             Word(entry, t.alignAt)))
                    return version;
            }
        }
        return std::nullopt;
    }

private:
    // size bytes at offset, or nothing when they do not all lie in the file.
    std::optional<QByteArray> Read(quint64 offset, quint64 size)
    {
        if (offset > FSize || size > FSize - offset || !FFile.seek(qint64(offset)))
            return std::nullopt;
        QByteArray bytes = FFile.read(qint64(size));
        if (quint64(bytes.size()) != size)
            return std::nullopt;
        return bytes;
    }

    template <class T>
    T Number(const QByteArray &bytes, qsizetype at) const
    {
        if (at < 0 || at + qsizetype(sizeof(T)) > bytes.size())
            return 0;
        const char *p = bytes.constData() + at;
        return FBigEndian ? qFromBigEndian<T>(p) : qFromLittleEndian<T>(p);
    }
    unsigned Half(const QByteArray &b, qsizetype at) const { return Number<quint16>(b, at); }
    std::uint32_t Word32(const QByteArray &b, qsizetype at) const { return Number<quint32>(b, at); }
    // An address-sized field: 64 bits in a 64-bit file, 32 in a 32-bit one.
    quint64 Word(const QByteArray &b, qsizetype at) const { return F64 ? Number<quint64>(b, at) : Word32(b, at); }

    std::optional<TVersion> ScanNotes(quint64 offset, quint64 size, quint64 alignment)
    {
        if (size > MaxNoteRegion || size > FBudget)
            return std::nullopt;
        FBudget -= size;
        const auto region = Read(offset, size);
        if (!region)
            return std::nullopt;
        // Name and descriptor are padded to 4 bytes, or to 8 in a region aligned so.
        const quint64 pad = alignment == 8 ? 8 : 4;
        const auto padded = [pad](quint64 n) { return (n + pad - 1) / pad * pad; };
        const quint64 end = quint64(region->size());
        quint64 at = 0;
        while (end - at >= 12) {
            const quint64 nameSize = Word32(*region, qsizetype(at));
            const quint64 descSize = Word32(*region, qsizetype(at + 4));
            const std::uint32_t type = Word32(*region, qsizetype(at + 8));
            const quint64 nameAt = at + 12;
            if (padded(nameSize) > end - nameAt)
                break;
            const quint64 descAt = nameAt + padded(nameSize);
            if (padded(descSize) > end - descAt)
                break;
            const bool ours = type == MorvaneVersionNoteType && nameSize == sizeof(MorvaneVersionNoteName)
                && descSize == sizeof(TVersion)
                && region->mid(qsizetype(nameAt), qsizetype(nameSize))
                       == QByteArray(MorvaneVersionNoteName, sizeof(MorvaneVersionNoteName));
            if (ours) {
                TVersion version;
                for (std::size_t i = 0; i < version.size(); ++i)
                    version[i] = Word32(*region, qsizetype(descAt + 4 * i));
                return version;
            }
            at = descAt + padded(descSize);
        }
        return std::nullopt;
    }

    QFile &FFile;
    quint64 FSize;
    bool F64 = false;
    bool FBigEndian = false;
    quint64 FBudget = NoteReadBudget;
};

} // namespace

QString GetFileVersionText(const QString &fileName)
{
    QFile file(TrimBlanks(fileName).isEmpty() ? QCoreApplication::applicationFilePath() : fileName);
    // Regular files only: opening a named pipe would wait for a writer that never comes.
    if (QFileInfo(file).isFile() && file.open(QIODevice::ReadOnly)) {
        if (const auto version = TElfFile(file).FindVersionNote())
            return QStringLiteral("%1.%2.%3").arg((*version)[0]).arg((*version)[1]).arg((*version)[2]);
    }
    return LanguageDataModule.GetConstant(QStringLiteral("VersionInfoNotFound"));
}
