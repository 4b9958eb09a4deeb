// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/bigini.h"

#include "base/error.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// Section names and keys match without regard to letter case; both sides go through this one
// folding so that a name matches exactly the names it collides with on reading.
QString nameKey(const QString &name)
{
    return name.toCaseFolded();
}

size_t hashOf(const QString &key)
{
    return std::hash<std::u16string_view>()(std::u16string_view(reinterpret_cast<const char16_t *>(key.utf16()), size_t(key.size())));
}

QString decode(QByteArrayView bytes)
{
    return QString::fromLocal8Bit(bytes);
}

QByteArray encode(const QString &text)
{
    return text.toLocal8Bit();
}

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

bool isSectionHeader(QByteArrayView line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// Old editors leave the DOS end-of-file mark on a line of its own; it counts as empty.
bool isEmptyLine(QByteArrayView line)
{
    return line.isEmpty() || line == QByteArrayView("\x1A", 1);
}

// Decimal with an optional sign, or hexadecimal after "$" or "0x"; anything else, a value
// outside int included, is no number.
std::optional<int> parseInteger(const QString &text)
{
    const QByteArray bytes = text.toLatin1(); // non-Latin-1 characters become '?': no digit
    const char *first = bytes.constBegin();
    const char *const last = bytes.constEnd();
    int base = 10;
    if (bytes.startsWith('$')) {
        first += 1;
        base = 16;
    } else if (bytes.size() >= 2 && bytes[0] == '0' && (bytes[1] == 'x' || bytes[1] == 'X')) {
        first += 2;
        base = 16;
    } else if (bytes.startsWith('+')) {
        first += 1;
    }
    // from_chars takes a '-' of its own, but no sign may follow a prefix or a '+'.
    if (first == last || (first != bytes.constBegin() && (*first == '-' || *first == '+')))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value, base);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

MorvaneError fileError(const char *verb, const QString &fileName, const QString &reason)
{
    return MorvaneError(QStringLiteral("Cannot %1 \"%2\": %3").arg(QLatin1String(verb), fileName, reason));
}

} // namespace

struct TBigIniFile::Data {
    struct Section {
        QByteArray rawName; // as read, so that a rewrite keeps bytes it cannot decode
        QString key;        // nameKey of the decoded name
        std::vector<QByteArray> lines;
    };

    QString fileName;
    std::vector<Section> sections;
    bool changed = false;
    // The changes made since the file was read, to be made again over the file as it is when
    // written.
    std::vector<std::function<void(TBigIniFile &)>> journal;

    void parse(const QByteArray &bytes);
    void dropRepeatedSections();

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    static qsizetype findLine(const Section &section, const QString &key);
    void checkWritable(const QString &section, const QString &key, const QString &value) const;
};

void TBigIniFile::Data::parse(const QByteArray &bytes)
{
    QByteArrayView rest(bytes);
    // A byte-order mark from an editor would hide the first section header, and with it every
    // line up to the next header would be lost on the next write.
    if (rest.startsWith("\xEF\xBB\xBF"))
        rest = rest.sliced(3);

    Section *current = nullptr; // null before the first header
    while (!rest.isEmpty()) {
        qsizetype end = 0;
        while (end < rest.size() && !isLineBreak(rest[end]))
            ++end;
        const QByteArrayView line = rest.first(end);
        if (end < rest.size())
            end += (rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n') ? 2 : 1;
        rest = rest.sliced(end);

        if (isEmptyLine(line))
            continue;
        if (isSectionHeader(line)) {
            const QByteArrayView rawName = line.sliced(1, line.size() - 2);
            sections.push_back({rawName.toByteArray(), nameKey(decode(rawName)), {}});
            current = &sections.back();
        } else if (current) {
            current->lines.push_back(line.toByteArray());
        }
    }
    dropRepeatedSections();
}

// Of sections with one name only the first stays. Sorting by hash rather than filling a hash
// set keeps a file of a million sections fast: no allocation per name, and few cache misses.
void TBigIniFile::Data::dropRepeatedSections()
{
    std::vector<std::pair<size_t, size_t>> order; // (hash of the name, index), by hash then index
    order.reserve(sections.size());
    for (size_t i = 0; i < sections.size(); ++i)
        order.emplace_back(hashOf(sections[i].key), i);
    std::sort(order.begin(), order.end());

    std::vector<bool> repeated(sections.size());
    std::vector<size_t> firsts; // of the names met in the current run of one hash
    for (auto run = order.begin(); run != order.end();) {
        const auto runEnd = std::find_if(run, order.end(), [&](const auto &entry) { return entry.first != run->first; });
        firsts.clear();
        for (auto entry = run; entry != runEnd; ++entry) {
            const QString &key = sections[entry->second].key;
            repeated[entry->second] = std::any_of(firsts.begin(), firsts.end(), [&](size_t first) { return sections[first].key == key; });
            if (!repeated[entry->second])
                firsts.push_back(entry->second);
        }
        run = runEnd;
    }

    size_t kept = 0;
    for (size_t i = 0; i < sections.size(); ++i) {
        if (repeated[i])
            continue;
        if (kept != i)
            sections[kept] = std::move(sections[i]);
        ++kept;
    }
    if (kept < sections.size()) {
        sections.erase(sections.begin() + qsizetype(kept), sections.end());
        changed = true;
    }
}

const TBigIniFile::Data::Section *TBigIniFile::Data::findSection(const QString &name) const
{
    const QString key = nameKey(name);
    for (const Section &section : sections)
        if (section.key == key)
            return &section;
    return nullptr;
}

TBigIniFile::Data::Section *TBigIniFile::Data::findSection(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).findSection(name));
}

qsizetype TBigIniFile::Data::findLine(const Section &section, const QString &key)
{
    const QString wanted = nameKey(key);
    for (size_t i = 0; i < section.lines.size(); ++i) {
        const QByteArray &line = section.lines[i];
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0 && nameKey(decode(QByteArrayView(line).first(equals))) == wanted)
            return qsizetype(i);
    }
    return -1;
}

// A line the store writes must read back as the same entry of the same section.
void TBigIniFile::Data::checkWritable(const QString &section, const QString &key, const QString &value) const
{
    if (hasLineBreak(section))
        throw MorvaneError(QStringLiteral("Cannot write section \"%1\" of \"%2\": a section name cannot hold a line break.")
                               .arg(section, fileName));
    if (hasLineBreak(key) || key.contains(QLatin1Char('=')))
        throw MorvaneError(QStringLiteral("Cannot write key \"%1\" in section \"%2\" of \"%3\": a key cannot hold \"=\" or a line break.")
                               .arg(key, section, fileName));
    if (hasLineBreak(value))
        throw MorvaneError(QStringLiteral("Cannot write key \"%1\" in section \"%2\" of \"%3\": the value \"%4\" holds a line break.")
                               .arg(key, section, fileName, value));
    if (key.startsWith(QLatin1Char('[')) && value.endsWith(QLatin1Char(']')))
        throw MorvaneError(QStringLiteral("Cannot write key \"%1\" in section \"%2\" of \"%3\": the line would read as a section header.")
                               .arg(key, section, fileName));
}

TBigIniFile::TBigIniFile() : d(std::make_unique<Data>()) {}

TBigIniFile::TBigIniFile(const QString &fileName) : TBigIniFile()
{
    d->fileName = fileName;
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists())
        return;
    // Reading a named pipe or a device would block or never end; a folder fails to open below.
    if (!info.isFile() && !info.isDir())
        throw fileError("read", fileName, QStringLiteral("it is not a regular file"));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw fileError("read", fileName, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw fileError("read", fileName, file.errorString());
    d->parse(bytes);
}

TBigIniFile::~TBigIniFile()
{
    if (!d)
        return;
    try {
        UpdateFile();
    } catch (...) {
        // A destructor has nobody to report to.
    }
}

TBigIniFile::TBigIniFile(TBigIniFile &&) noexcept = default;

TBigIniFile TBigIniFile::fromBytes(const QByteArray &bytes)
{
    TBigIniFile store;
    store.d->parse(bytes);
    return store;
}

QString TBigIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Data::Section *found = d->findSection(section);
    if (!found)
        return defaultValue;
    const qsizetype index = Data::findLine(*found, key);
    if (index < 0)
        return defaultValue;
    const QByteArray &line = found->lines[size_t(index)];
    return decode(QByteArrayView(line).sliced(line.indexOf('=') + 1));
}

int TBigIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    return parseInteger(ReadString(section, key, QString())).value_or(defaultValue);
}

bool TBigIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TBigIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    d->checkWritable(section, key, value);
    QByteArray line = encode(key + QLatin1Char('=') + value);
    Data::Section *found = d->findSection(section);
    if (!found) {
        d->sections.push_back({encode(section), nameKey(section), {}});
        found = &d->sections.back();
    }
    const qsizetype index = Data::findLine(*found, key);
    if (index < 0)
        found->lines.push_back(std::move(line));
    else if (found->lines[size_t(index)] != line)
        found->lines[size_t(index)] = std::move(line);
    else
        return;
    d->changed = true;
    d->journal.push_back([section, key, value](TBigIniFile &current) { current.WriteString(section, key, value); });
}

void TBigIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TBigIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TBigIniFile::EraseSection(const QString &section)
{
    const Data::Section *found = d->findSection(section);
    if (!found)
        return;
    d->sections.erase(d->sections.begin() + (found - d->sections.data()));
    d->changed = true;
    d->journal.push_back([section](TBigIniFile &current) { current.EraseSection(section); });
}

void TBigIniFile::MergeOnUpdate(const std::function<void(TBigIniFile &current)> &change)
{
    // The change is recorded as a whole, not as the writes it makes.
    const size_t recorded = d->journal.size();
    change(*this);
    d->journal.resize(recorded);
    d->changed = true;
    d->journal.push_back(change);
}

bool TBigIniFile::SectionExists(const QString &section) const
{
    return d->findSection(section) != nullptr;
}

void TBigIniFile::ReadSectionValues(const QString &section, QStringList &list) const
{
    const Data::Section *found = d->findSection(section);
    if (!found)
        return;
    list.reserve(list.size() + qsizetype(found->lines.size()));
    for (const QByteArray &line : found->lines)
        list.append(decode(line));
}

QStringList TBigIniFile::sectionNames() const
{
    QStringList names;
    names.reserve(qsizetype(d->sections.size()));
    for (const Data::Section &section : d->sections)
        names.append(decode(section.rawName));
    return names;
}

bool TBigIniFile::changed() const
{
    return d->changed;
}

QString TBigIniFile::fileName() const
{
    return d->fileName;
}

QByteArray TBigIniFile::toBytes() const
{
    static constexpr QByteArrayView lineEnd("\r\n");
    qsizetype size = 0;
    for (const Data::Section &section : d->sections) {
        if (section.lines.empty())
            continue;
        size += section.rawName.size() + 2 + 2 * lineEnd.size();
        for (const QByteArray &line : section.lines)
            size += line.size() + lineEnd.size();
    }
    QByteArray bytes;
    bytes.reserve(size);
    for (const Data::Section &section : d->sections) {
        if (section.lines.empty())
            continue;
        bytes.append('[').append(section.rawName).append(']').append(lineEnd);
        for (const QByteArray &line : section.lines)
            bytes.append(line).append(lineEnd);
        bytes.append(lineEnd);
    }
    return bytes;
}

namespace {

// Writes all the bytes through a file already open, unbuffered: Qt reports a full disk only as
// a short write, so writing the rest again brings out the system's reason.
bool writeAll(QFileDevice &file, const QByteArray &bytes)
{
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// A folder that takes no new files, or a sticky one that keeps us from renaming over a file
// we may write, still lets the file itself be rewritten in place. That loses the all-or-nothing
// replace, so it is only the way out when the replace cannot work.
void writeInPlace(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) || !writeAll(file, bytes))
        throw fileError("write", fileName, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw fileError("write", fileName, file.errorString());
}

// Long enough for another copy to finish its write; a lock left by a copy that died is taken
// over at once.
constexpr int LockWaitMs = 5000;

bool folderTakesNoNewFiles(const QString &fileName)
{
    const QFileInfo info(fileName);
    return info.isFile() && info.isWritable() && !QFileInfo(info.absolutePath()).isWritable();
}

} // namespace

void TBigIniFile::UpdateFile()
{
    if (!d->changed || d->fileName.isEmpty())
        return;
    QLockFile lock(d->fileName + QStringLiteral(".lock"));
    // Without the lock (a folder that takes no new file, or a copy that keeps it too long)
    // the changes are still made over the file as it is now.
    (void)lock.tryLock(LockWaitMs);
    rebase();
    const QByteArray bytes = toBytes();
    QSaveFile file(d->fileName);
    // Unbuffered, because Qt reports a full disk only as a short write, and not at all when
    // the buffer is flushed by commit, which would then put a cut-off file in place of the old
    // one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (!folderTakesNoNewFiles(d->fileName))
            throw fileError("write", d->fileName, file.errorString());
        writeInPlace(d->fileName, bytes);
    } else {
        if (!writeAll(file, bytes))
            throw fileError("write", d->fileName, file.errorString());
        if (!file.commit()) {
            // The whole text reached the disk, so only the rename failed: the folder is sticky
            // and the file is not ours, or the folder was made read-only since the open.
            if (file.error() != QFileDevice::RenameError || !QFileInfo(d->fileName).isWritable())
                throw fileError("write", d->fileName, file.errorString());
            writeInPlace(d->fileName, bytes);
        }
    }
    d->changed = false;
    d->journal.clear();
}

void TBigIniFile::rebase()
{
    std::optional<TBigIniFile> current;
    try {
        current.emplace(d->fileName);
    } catch (const MorvaneError &) {
        // A file that cannot be read now is replaced by this store as it stands.
        return;
    }
    for (const auto &change : d->journal)
        change(*current);
    std::swap(d->sections, current->d->sections);
    current->d->changed = false; // the old text goes with it, unwritten
}
