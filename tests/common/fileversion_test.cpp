// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/common.h"
#include "common/language.h"
#include "common/versionnote.h"

#include "tests/common/printqstring.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <sys/stat.h>

// The tests below expect this executable, and copies of it, to report "2.10.3", so only the first
// three of the four numbers appear in the text.
MORVANE_VERSION_NOTE(2, 10, 3, 4);

namespace {

// The text GetFileVersionText returns whenever no usable note is found. It comes from the language
// module, and one test pins its English wording.
QString NotFound() { return LanguageDataModule.GetConstant("VersionInfoNotFound"); }

// A small ELF file built byte by byte: the header, a block of notes, and the tables that
// point at it (a section table with an empty and a note section, a program table with one
// note segment).
struct TElfShape {
    // Selects the 64-bit or 32-bit layout (header, table entries and address widths differ).
    bool is64 = true;
    // Byte order of every multi-byte field the builder writes, including the note headers.
    bool bigEndian = false;
    bool sections = true;
    bool segments = false;
    // Padding unit for note names and descriptors, also written into the tables' alignment fields.
    int noteAlign = 4;
};

// Places the notes at offset 64, pads to a multiple of 8, then reserves two section headers (empty
// and note) followed by one program header. Either table may be omitted, but its room stays
// zero-filled so the offsets of the other parts do not change.
class TElfBuilder {
public:
    explicit TElfBuilder(TElfShape shape) : FShape(shape) {}

    // The header holds the unpadded name size, descriptor size and type as 32-bit words. Name and
    // descriptor follow, each padded to noteAlign, so a reader must round the sizes up to find the
    // next note.
    QByteArray Note(const QByteArray &name, quint32 type, const QByteArray &desc) const
    {
        QByteArray note;
        Put<quint32>(note, 0, quint32(name.size()));
        Put<quint32>(note, 4, quint32(desc.size()));
        Put<quint32>(note, 8, type);
        note += Padded(name) + Padded(desc);
        return note;
    }

    QByteArray VersionNote(quint32 a, quint32 b, quint32 c, quint32 d) const
    {
        // Eight bytes, so the name carries its terminating zero and its recorded size is 8; the
        // four numbers become a 16-byte descriptor.
        return Note(QByteArray("Morvane", 8), MorvaneVersionNoteType, Words({a, b, c, d}));
    }

    QByteArray Words(std::initializer_list<quint32> words) const
    {
        QByteArray bytes;
        for (quint32 w : words)
            Put<quint32>(bytes, bytes.size(), w);
        return bytes;
    }

    // Right after the 64-byte header of the 64-bit class, and past the 52-byte header of the
    // 32-bit one.
    static constexpr qsizetype NotesAt = 64;
    // The note section's header, after the empty one.
    qsizetype NoteSectionAt(const QByteArray &notes) const { return SectionsAt(notes) + ShEntry(); }

    QByteArray File(const QByteArray &notes) const
    {
        const bool w = FShape.is64;
        // Header size 64 or 52, section header entry 64 or 40, program header entry 56 or 32, for
        // the 64-bit and 32-bit layouts respectively.
        const qsizetype headerSize = w ? 64 : 52, shEntry = ShEntry(), phEntry = w ? 56 : 32;
        const qsizetype notesAt = NotesAt, sectionsAt = SectionsAt(notes);
        const qsizetype segmentsAt = sectionsAt + 2 * shEntry;

        QByteArray elf(headerSize, '\0');
        // The identification bytes: magic, class (2 = 64-bit, 1 = 32-bit), data encoding (2 = big,
        // 1 = little) and version 1. The type at 16 and the version at 20 follow.
        elf.replace(0, 7, QByteArray("\x7f" "ELF") + char(w ? 2 : 1) + char(FShape.bigEndian ? 2 : 1) + char(1));
        Put<quint16>(elf, 16, 2); // an executable
        Put<quint32>(elf, 20, 1);
        // Zero-fills up to the notes, then extends past the two section headers, so those headers
        // exist as zeros even when sections is false.
        elf.resize(notesAt, '\0');
        elf += notes;
        elf.resize(segmentsAt, '\0');
        if (FShape.sections) {
            // The header's table offset, entry size and count of 2; the first entry stays all zero
            // as the empty section.
            Address(elf, w ? 40 : 32, sectionsAt);
            Put<quint16>(elf, w ? 58 : 46, quint16(shEntry));
            Put<quint16>(elf, w ? 60 : 48, 2);
            const qsizetype note = NoteSectionAt(notes);
            // Type 7 is the ELF note section type. The offset, size and alignment fields make it
            // cover exactly the notes block.
            Put<quint32>(elf, note + 4, 7);
            Address(elf, note + (w ? 24 : 16), notesAt);
            Address(elf, note + (w ? 32 : 20), notes.size());
            Address(elf, note + (w ? 48 : 32), FShape.noteAlign);
        }
        if (FShape.segments) {
            // The header's program table offset, entry size and count of 1. Type 4 is the ELF note
            // segment type, covering the same notes block.
            Address(elf, w ? 32 : 28, segmentsAt);
            Put<quint16>(elf, w ? 54 : 42, quint16(phEntry));
            Put<quint16>(elf, w ? 56 : 44, 1);
            Put<quint32>(elf, segmentsAt, 4);
            Address(elf, segmentsAt + (w ? 8 : 4), notesAt);
            Address(elf, segmentsAt + (w ? 32 : 16), notes.size());
            Address(elf, segmentsAt + (w ? 48 : 28), FShape.noteAlign);
        }
        return elf;
    }

private:
    qsizetype ShEntry() const { return FShape.is64 ? 64 : 40; }
    // Rounds the end of the notes up to a multiple of 8. For example, 64 + 40 stays 104, and 64 +
    // 37 = 101 becomes 104.
    qsizetype SectionsAt(const QByteArray &notes) const { return (NotesAt + notes.size() + 7) / 8 * 8; }

    template <class T>
    void Put(QByteArray &bytes, qsizetype at, T value) const
    {
        // Grows the array with zeros first, so a write at or past the end extends the file instead
        // of writing out of range.
        if (bytes.size() < at + qsizetype(sizeof(T)))
            bytes.resize(at + sizeof(T), '\0');
        if (FShape.bigEndian)
            qToBigEndian<T>(value, bytes.data() + at);
        else
            qToLittleEndian<T>(value, bytes.data() + at);
    }

    void Address(QByteArray &bytes, qsizetype at, qint64 value) const
    {
        if (FShape.is64)
            Put<quint64>(bytes, at, quint64(value));
        else
            Put<quint32>(bytes, at, quint32(value));
    }

    QByteArray Padded(QByteArray bytes) const
    {
        // Rounds the size up to a multiple of noteAlign. At 4, a 1-byte name becomes 4 bytes; at
        // 8, a 12-byte descriptor becomes 16.
        bytes.resize((bytes.size() + FShape.noteAlign - 1) / FShape.noteAlign * FShape.noteAlign, '\0');
        return bytes;
    }

    TElfShape FShape;
};

class FileVersion : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    // Truncates any earlier content. The QFile closes when the function returns, so the bytes are
    // on disk before the path is read.
    QString Write(const QByteArray &bytes, const QString &name = QStringLiteral("file"))
    {
        QFile file(FDir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return file.fileName();
    }

    QString VersionOf(const QByteArray &bytes) { return GetFileVersionText(Write(bytes)); }

    QTemporaryDir FDir;
};

} // namespace

TEST_F(FileVersion, AnEmptyOrBlankNameMeansTheRunningExecutable)
{
    // Blank names of any kind, including tabs and line breaks, mean the running executable.
    for (const char *name : {"", "  ", "\t \n"})
        EXPECT_EQ(GetFileVersionText(name), "2.10.3") << '"' << name << '"';
    EXPECT_EQ(GetFileVersionText(QCoreApplication::applicationFilePath()), "2.10.3");
}

TEST_F(FileVersion, ACopyIsReadAndOtherNamesAreUsedAsTheyStand)
{
    QFile own(QCoreApplication::applicationFilePath());
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    // The copy's name ends in a blank, so the call below only finds it if the name is used without
    // trimming.
    const QString copy = Write(own.readAll(), QStringLiteral("copy "));
    EXPECT_EQ(GetFileVersionText(copy), "2.10.3");
    // Not trimmed: with its trailing blank gone, or leading blanks added, it names no file.
    EXPECT_EQ(GetFileVersionText(copy.trimmed()), NotFound());
    EXPECT_EQ(GetFileVersionText("  " + copy), NotFound());
}

TEST_F(FileVersion, FilesWithoutANoteGiveTheNotFoundText)
{
    EXPECT_EQ(NotFound(), "Version info not found.");
    EXPECT_EQ(GetFileVersionText(FDir.filePath("missing")), NotFound());
    EXPECT_EQ(GetFileVersionText(FDir.path()), NotFound());
    EXPECT_EQ(VersionOf(""), NotFound());
    // A script that prints a version, and a file holding nothing but the ELF magic, both lack a
    // note.
    EXPECT_EQ(VersionOf("#!/bin/sh\necho 2.10.3\n"), NotFound());
    EXPECT_EQ(VersionOf(QByteArray("\x7f" "ELF", 4)), NotFound());
    const QString pipe = FDir.filePath("pipe");
    // A FIFO with no writer would block an ordinary open for reading; the call must return the
    // not-found text without blocking.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(GetFileVersionText(pipe), NotFound()); // without waiting for a writer
}

TEST_F(FileVersion, FindsTheNoteInEveryClassAndByteOrderAndAfterOtherNotes)
{
    // Both classes in both byte orders, reached through only a section table or only a program
    // table, plus one shape with both tables and 8-byte alignment.
    const TElfShape shapes[] = {
        {true, false, true, false, 4},  {false, false, true, false, 4}, {true, true, true, false, 4},
        {false, true, true, false, 4},  {true, false, false, true, 4},  {false, true, false, true, 4},
        {true, false, true, true, 8},
    };
    for (const TElfShape &shape : shapes) {
        const TElfBuilder elf(shape);
        // A name of 3 bytes and a descriptor of 12 need padding that the walk must skip.
        const QByteArray notes = elf.Note("Go", 4, "x") + elf.Note(QByteArray("GNU", 4), 3, elf.Words({1, 2, 3}))
            + elf.VersionNote(7, 0, 12, 1);
        EXPECT_EQ(VersionOf(elf.File(notes)), "7.0.12")
            << shape.is64 << shape.bigEndian << shape.sections << shape.segments << shape.noteAlign;
    }
    const TElfBuilder elf({});
    // The numbers print as unsigned 32-bit decimals (4000000000 is beyond the signed range), and
    // the fourth one is dropped.
    EXPECT_EQ(VersionOf(elf.File(elf.VersionNote(4000000000u, 65536, 0, 9))), "4000000000.65536.0");
}

TEST_F(FileVersion, OnlyTheExactNoteCounts)
{
    const TElfBuilder elf({});
    const struct {
        const char *why;
        QByteArray notes;
    } cases[] = {
        {"other owner", elf.Note(QByteArray("Morvanf", 8), MorvaneVersionNoteType, elf.Words({1, 2, 3, 4}))},
        {"name without its zero", elf.Note("Morvane", MorvaneVersionNoteType, elf.Words({1, 2, 3, 4}))},
        {"other type", elf.Note(QByteArray("Morvane", 8), MorvaneVersionNoteType + 1, elf.Words({1, 2, 3, 4}))},
        {"three numbers", elf.Note(QByteArray("Morvane", 8), MorvaneVersionNoteType, elf.Words({1, 2, 3}))},
        {"no notes", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VersionOf(elf.File(c.notes)), NotFound()) << c.why;

    const QByteArray note = elf.VersionNote(1, 2, 3, 4);
    QByteArray wrongSectionType = elf.File(note);
    // The default shape has no program table, so once the section type is no longer note, nothing
    // points at the note.
    wrongSectionType[elf.NoteSectionAt(note) + 4] = 1; // SHT_PROGBITS
    EXPECT_EQ(VersionOf(wrongSectionType), NotFound());

    // Byte 4 gets class 3, byte 5 data encoding 0, byte 6 version 2, and byte 0 a changed magic;
    // none of these may be accepted.
    for (const auto &[at, value] : {std::pair{4, 3}, {5, 0}, {6, 2}, {0, 0x7e}}) {
        QByteArray bytes = elf.File(note);
        bytes[at] = char(value);
        EXPECT_EQ(VersionOf(bytes), NotFound()) << at;
    }
}

TEST_F(FileVersion, HostileFilesAreReadWithinBounds)
{
    for (const TElfShape &shape : {TElfShape{true, false, true, false, 4}, TElfShape{false, false, true, false, 4},
                                   TElfShape{true, false, false, true, 4}, TElfShape{false, true, false, true, 4}}) {
        const TElfBuilder elf(shape);
        const QByteArray good = elf.File(elf.VersionNote(1, 2, 3, 4));
        ASSERT_EQ(VersionOf(good), "1.2.3");
        // The one table lies at the end, so every truncation cuts it.
        for (qsizetype size = 0; size < good.size(); ++size)
            ASSERT_EQ(VersionOf(good.left(size)), NotFound()) << size;
    }

    // Offsets and sizes pushed to the top of their range, where careless sums wrap around.
    const TElfBuilder elf({});
    const QByteArray note = elf.VersionNote(1, 2, 3, 4);
    const QByteArray good = elf.File(note);
    const qsizetype noteSection = elf.NoteSectionAt(note), notes = TElfBuilder::NotesAt;
    const struct {
        qsizetype at, width;
    } fields[] = {
        {40, 8}, {58, 2}, {60, 2},                                          // section table
        {noteSection + 24, 8}, {noteSection + 32, 8}, {noteSection + 48, 8}, // note section
        {notes, 4}, {notes + 4, 4},                                         // note sizes
    };
    for (const auto &f : fields)
        for (quint64 value : {~quint64(0), ~quint64(0) - 7, quint64(1) << 63, quint64(0x7fffffff)}) {
            QByteArray bytes = good;
            // The default shape is little-endian, so the low bytes land in the field. For narrower
            // fields the bytes past its width are restored from the good file, so only that field
            // changes.
            qToLittleEndian(value, bytes.data() + f.at); // low bytes first: wider fields take all eight
            if (f.width < 8)
                bytes.replace(f.at + f.width, 8 - f.width, good.mid(f.at + f.width, 8 - f.width));
            const QString version = VersionOf(bytes);
            // A damaged field may make the note unreachable, but it must never produce a different
            // version text.
            EXPECT_TRUE(version == NotFound() || version == "1.2.3") << f.at << ' ' << value;
        }

    // Random damage: every result is the note's text or the not-found text, and nothing is
    // read outside the file (the sanitizer build watches that).
    QRandomGenerator random(20240601);
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes = good;
        // One to four bytes per round are set to random values at random offsets.
        for (int hits = 1 + random.bounded(4); hits > 0; --hits)
            bytes[random.bounded(bytes.size())] = char(random.bounded(256));
        const QString version = VersionOf(bytes);
        // Any three-number text is accepted, because damage inside the descriptor legitimately
        // changes the numbers.
        ASSERT_TRUE(version == NotFound() || QRegularExpression("^\\d+\\.\\d+\\.\\d+$").match(version).hasMatch())
            << version.toStdString();
    }
}
