// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/scoretable.h"

#include "common/common.h"
#include "base/error.h"
#include "settings/settings.h"

#include <QLatin1String>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <array>
#include <compare>
#include <iterator>
#include <optional>
#include <utility>

namespace {

constexpr QChar FieldSeparator = u';';

// Tables saved before the encoding moved to its present offset used an offset of 3, under
// which ";" is stored as ">"; a row that holds no ";" of the present encoding but does hold
// one of the old is read the old way, and the next save stores it anew.
QString decodeStoredRow(const QString &stored)
{
    constexpr char16_t OldOffset = 3;
    const QChar separator = EncodeText(QString(FieldSeparator)).at(0);
    const QChar oldSeparator(char16_t(FieldSeparator.unicode() + OldOffset));
    if (stored.contains(separator) || !stored.contains(oldSeparator))
        return DecodeText(stored);
    QString row = stored;
    for (QChar &c : row)
        c = QChar(char16_t(c.unicode() >= OldOffset ? c.unicode() - OldOffset : c.unicode() + 256 - OldOffset));
    return row;
}

constexpr std::array<QStringView, TScoreTable::ColumnCount> HeaderTexts = {u"Pos.", u"Name", u"Date", u"Score", u"Time"};

bool isDigits(QStringView text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A whole number, as the program writes scores.
std::optional<int> decimal(QStringView text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || !isDigits(text.startsWith(u'-') ? text.mid(1) : text))
        return std::nullopt;
    return value;
}

// Minutes, the separator, seconds: the game clock's text.
std::optional<std::int64_t> durationSeconds(const QString &time, QChar separator)
{
    const QString minutes = TextBefore(separator, time);
    const QString seconds = TextAfter(separator, time);
    if (!time.contains(separator) || !isDigits(minutes) || !isDigits(seconds))
        return std::nullopt;
    const auto m = decimal(minutes);
    const auto s = decimal(seconds);
    if (!m || !s)
        return std::nullopt;
    return std::int64_t(*m) * 60 + *s;
}

// Orders results best first. Stored rows that this program did not write may hold a score
// that is not a number, or a time under another separator: such a row ranks below every row
// it cannot be compared with (a row with a readable score is still ranked by that score), so
// it never outranks a genuine result.
struct TRankKey {
    bool scoreUnknown = false;
    std::int64_t score = 0;
    bool timeUnknown = false;
    std::int64_t seconds = 0;

    auto operator<=>(const TRankKey &) const = default;
};

TRankKey rankKey(std::optional<int> score, const QString &time, QChar separator)
{
    if (!score)
        return {true, 0, false, 0};
    const auto t = durationSeconds(time, separator);
    return {false, *score, !t, t.value_or(0)};
}

using TRow = std::array<QString, TScoreTable::ColumnCount>;

bool sameResult(const TRow &a, const TRow &b)
{
    using T = TScoreTable;
    return a[T::NameCol] == b[T::NameCol] && a[T::DateCol] == b[T::DateCol] && a[T::ScoreCol] == b[T::ScoreCol]
        && a[T::TimeCol] == b[T::TimeCol];
}

// from, less one row for each row of taken.
std::vector<TRow> without(std::vector<TRow> from, const std::vector<TRow> &taken)
{
    for (const TRow &row : taken) {
        const auto found = std::find_if(from.begin(), from.end(), [&](const TRow &r) { return sameResult(r, row); });
        if (found != from.end())
            from.erase(found);
    }
    return from;
}

// The stored rows ("slot=encoded row" lines) in slot order, at most twenty; keys are not
// looked at.
std::vector<TRow> storedRows(const QStringList &lines)
{
    std::vector<TRow> rows;
    for (const QString &line : lines.mid(0, TScoreTable::SlotCount)) {
        const QString row = decodeStoredRow(TextAfter(u'=', line));
        QString rest = TextAfter(FieldSeparator, row);
        const QString date = TextBefore(FieldSeparator, rest);
        rest = TextAfter(FieldSeparator, rest);
        rows.push_back({QString(), TextBefore(FieldSeparator, row), date, TextBefore(FieldSeparator, rest),
                        TextAfter(FieldSeparator, rest)});
    }
    return rows;
}

// The rows as stored, numbered from slot 1.
QList<std::pair<int, QString>> encodedRows(const std::vector<TRow> &rows)
{
    using T = TScoreTable;
    QList<std::pair<int, QString>> encoded;
    for (size_t i = 0; i < rows.size(); ++i) {
        const TRow &row = rows[i];
        const QStringList fields{row[T::NameCol], row[T::DateCol], row[T::ScoreCol], row[T::TimeCol]};
        encoded.append({int(i + 1), EncodeText(fields.join(FieldSeparator))});
    }
    return encoded;
}

} // namespace

TScoreTable::TScoreTable(QChar timeSeparator, std::function<QString()> today)
    : FTimeSeparator(timeSeparator), FToday(std::move(today))
{
    ClearScores();
}

void TScoreTable::checkCell(int col, int row) const
{
    if (col < 0 || col >= columnCount() || row < 0 || row >= rowCount())
        throw MorvaneError(QStringLiteral("The score table has no cell at column %1, row %2.")
                               .arg(col)
                               .arg(row));
}

QString TScoreTable::cell(int col, int row) const
{
    checkCell(col, row);
    return FCells[row][col];
}

void TScoreTable::setCell(int col, int row, const QString &text)
{
    checkCell(col, row);
    FCells[row][col] = text;
    changed();
}

void TScoreTable::setSelectedRow(int row)
{
    if (row < 1 || row > SlotCount)
        throw MorvaneError(QStringLiteral("The score table has no slot %1.").arg(row));
    FSelectedRow = row;
    changed();
}

void TScoreTable::numberSlots(int count)
{
    for (int r = 1; r <= count; ++r)
        FCells[r][PosCol] = QString::number(r);
}

void TScoreTable::ClearScores()
{
    FCells.fill(TRow{});
    for (int col = 0; col < ColumnCount; ++col)
        FCells[0][col] = HeaderTexts[col].toString();
    changed();
}

void TScoreTable::LoadScores(const QString &iniFileName)
{
    const std::vector<TRow> rows = storedRows(Settings::ReadScoreRows(iniFileName));
    ClearScores();
    std::copy(rows.begin(), rows.end(), FCells.begin() + 1);
    numberSlots(int(rows.size()));
    FLoaded = savedRows();
}

std::vector<TScoreTable::TRow> TScoreTable::savedRows() const
{
    std::vector<TRow> rows;
    for (int r = 1; r <= SlotCount; ++r)
        if (!FCells[r][TimeCol].isEmpty())
            rows.push_back(FCells[r]);
    return rows;
}

void TScoreTable::SaveScores(const QString &iniFileName) const
{
    const std::vector<TRow> mine = savedRows();
    const std::vector<TRow> dropped = without(FLoaded, mine);
    const std::vector<TRow> gained = without(mine, FLoaded);
    const auto key = [this](const TRow &row) { return rankKey(decimal(row[ScoreCol]), row[TimeCol], FTimeSeparator); };

    // Another copy may have saved its table since this one was loaded: the stored rows stay,
    // less those this table dropped (a reset), and the rows this table gained are ranked in,
    // each above the results it equals, as a new result is.
    Settings::MergeScoreRows(iniFileName, [&](const QStringList &stored) {
        std::vector<TRow> rows = without(storedRows(stored), dropped);
        std::erase_if(rows, [](const TRow &row) { return row[TimeCol].isEmpty(); });
        for (auto row = gained.rbegin(); row != gained.rend(); ++row) {
            const auto place = std::find_if(rows.begin(), rows.end(), [&](const TRow &r) { return key(*row) <= key(r); });
            rows.insert(place, *row);
        }
        if (rows.size() > size_t(SlotCount))
            rows.resize(SlotCount);
        return encodedRows(rows);
    });
}

int TScoreTable::RankOf(int Score, const QString &Time) const
{
    const TRankKey result = rankKey(Score, Time, FTimeSeparator);
    for (int r = 1; r <= SlotCount; ++r) {
        const TRow &slot = FCells[r];
        // A free slot, or one the result equals (the later result ranks above) or beats.
        if (slot[ScoreCol].isEmpty()
            || result <= rankKey(decimal(slot[ScoreCol]), slot[TimeCol], FTimeSeparator))
            return r;
    }
    return NoPlace;
}

bool TScoreTable::IsNewRecord(int Score, const QString &Time) const
{
    return RankOf(Score, Time) != NoPlace;
}

void TScoreTable::InsertNewScore(const QString &Name, int Score, const QString &Time)
{
    const int p = RankOf(Score, Time);
    // A result past slot 20 is dropped at once; the numbering happens all the same.
    if (p != NoPlace) {
        std::move_backward(FCells.begin() + p, FCells.end() - 1, FCells.end());
        FCells[p] = TRow{QString(), Name, FToday(), QString::number(Score), Time};
        FSelectedRow = p;
    }
    numberSlots(SlotCount);
    changed();
}
