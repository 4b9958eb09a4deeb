// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The INI store behind every settings read and write and behind the reading of language
// files. The whole file is read when the store is opened; UpdateFile writes it back, as a
// whole and only when something changed. Another copy of the program may write the file
// meanwhile: UpdateFile keeps what it wrote and makes this store's changes again over it.
class TBigIniFile {
public:
    // Reads the file. A missing file gives an empty store; a file that exists but cannot be
    // read, or is no regular file (a pipe would block), raises MorvaneError naming the file
    // and the reason. A UTF-8 byte-order mark at the start is skipped.
    explicit TBigIniFile(const QString &fileName);
    // Releasing a store that changed and was not written yet writes it, quietly: a
    // destructor cannot report. Callers that can report call UpdateFile first.
    ~TBigIniFile();
    TBigIniFile(const TBigIniFile &) = delete;
    TBigIniFile &operator=(const TBigIniFile &) = delete;
    TBigIniFile(TBigIniFile &&) noexcept;
    TBigIniFile &operator=(TBigIniFile &&) = delete;

    // A store over text already in memory (language files in tests, fuzzing); never written.
    static TBigIniFile fromBytes(const QByteArray &bytes);

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;

    // Raises MorvaneError, changing nothing, for a line that would not read back as this
    // entry: a line break anywhere, "=" in the key, or a line of the form "[...]".
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);

    void EraseSection(const QString &section);
    bool SectionExists(const QString &section) const;
    // A change that must see the file as it is when written, such as merging a section with
    // what another copy wrote there: made on this store now, and made again by UpdateFile on
    // the file as it then is. The store counts as changed.
    void MergeOnUpdate(const std::function<void(TBigIniFile &current)> &change);
    // Appends the section's entry lines, raw, in file order.
    void ReadSectionValues(const QString &section, QStringList &list) const;

    // Every section in store order, empty ones included (they are not written).
    QStringList sectionNames() const;
    // True while the store holds something the file does not.
    bool changed() const;
    QString fileName() const;

    // The text the store would write: CR LF line ends, no byte-order mark.
    QByteArray toBytes() const;
    // Writes the file when the store changed, through a temporary file renamed over the old
    // one. Under a lock file beside it (FILE.lock; without one where none can be made) the
    // file is read again first and this store's changes are made over what it holds now; raises MorvaneError naming the file and the reason, leaving the old file intact.
    // Where the folder takes no new file (or forbids the rename) but the file itself may be
    // written, it is rewritten in place instead, still checked byte by byte.
    // A store without a file name (fromBytes) is never written.
    void UpdateFile();

private:
    struct Data;
    TBigIniFile();
    // Makes the changes since the file was read over the file as it is now.
    void rebase();
    std::unique_ptr<Data> d;
};
