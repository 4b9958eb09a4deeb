// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings.h"

#include "settings/bigini.h"

#include <algorithm>

namespace {

// Every section and key of the settings file.
const QString OptionsSection = QStringLiteral("Options");
// Each section below is read and written only through the Settings functions in this file.
const QString PositionSection = QStringLiteral("Position");
const QString ScoreTableSection = QStringLiteral("ScoreTable");
const QString DealsSection = QStringLiteral("Deals");
const QString PreferencesSection = QStringLiteral("Preferences"); // erased at start-up
// The history of finished games: the clearing streaks, and one count per result ("CardsLeft0"
// for cleared games up to "CardsLeft35").
const QString StatisticsSection = QStringLiteral("Statistics");

const QString CardsOnBoardKey = QStringLiteral("CardsOnBoard");
const QString CardsLeftOnDeckKey = QStringLiteral("CardsLeftOnDeck");
const QString TimeAttackKey = QStringLiteral("TimeAttack");
const QString AnimSpeedKey = QStringLiteral("AnimSpeed");
const QString StyleFilenameKey = QStringLiteral("StyleFilename");
const QString StyleNameKey = QStringLiteral("StyleName"); // written at close, never read
const QString LanguageKey = QStringLiteral("Language");
const QString OnlyClearableKey = QStringLiteral("OnlyClearable");
const QString LeftKey = QStringLiteral("Left");
const QString TopKey = QStringLiteral("Top");
const QString CurrentStreakKey = QStringLiteral("CurrentStreak");
const QString LongestStreakKey = QStringLiteral("LongestStreak");

// Builds the key for one result count, so resultKey(7) gives "CardsLeft7"; the loops call it for
// every n from 0 to ResultCount - 1, which is 35.
QString resultKey(int cardsLeft) { return QStringLiteral("CardsLeft") + QString::number(cardsLeft); }

} // namespace

namespace Settings {

TOptions ReadOptions(const QString &iniFileName)
{
    const TBigIniFile ini(iniFileName);
    // Each fallback comes from a default-constructed TOptions, so a key missing from the file
    // reads as that struct's initialiser.
    const TOptions defaults;
    TOptions options;
    options.CardsOnBoard = ini.ReadBool(OptionsSection, CardsOnBoardKey, defaults.CardsOnBoard);
    options.CardsLeftOnDeck = ini.ReadBool(OptionsSection, CardsLeftOnDeckKey, defaults.CardsLeftOnDeck);
    options.TimeAttack = ini.ReadBool(OptionsSection, TimeAttackKey, defaults.TimeAttack);
    options.AnimSpeed = ini.ReadInteger(OptionsSection, AnimSpeedKey, defaults.AnimSpeed);
    return options;
}

void WriteOptions(const QString &iniFileName, const TOptions &options)
{
    // The writes only change the store; nothing reaches the disk until UpdateFile. UpdateFile
    // reapplies these changes over the file as it then is, so keys that another copy wrote in
    // other sections survive.
    TBigIniFile ini(iniFileName);
    ini.WriteBool(OptionsSection, CardsOnBoardKey, options.CardsOnBoard);
    ini.WriteBool(OptionsSection, CardsLeftOnDeckKey, options.CardsLeftOnDeck);
    ini.WriteBool(OptionsSection, TimeAttackKey, options.TimeAttack);
    ini.WriteInteger(OptionsSection, AnimSpeedKey, options.AnimSpeed);
    ini.UpdateFile();
}

QPoint ReadWindowPosition(const QString &iniFileName, QPoint fallback)
{
    const TBigIniFile ini(iniFileName);
    return QPoint(ini.ReadInteger(PositionSection, LeftKey, fallback.x()),
                  ini.ReadInteger(PositionSection, TopKey, fallback.y()));
}

void WriteWindowState(const QString &iniFileName, QPoint position, const QString &styleName)
{
    // The position and the style name go out together in a single opening and a single UpdateFile.
    TBigIniFile ini(iniFileName);
    ini.WriteInteger(PositionSection, LeftKey, position.x());
    ini.WriteInteger(PositionSection, TopKey, position.y());
    ini.WriteString(OptionsSection, StyleNameKey, styleName);
    ini.UpdateFile();
}

void WriteStyleFile(const QString &iniFileName, const QString &styleFileName)
{
    TBigIniFile ini(iniFileName);
    ini.WriteString(OptionsSection, StyleFilenameKey, styleFileName);
    ini.UpdateFile();
}

QString ReadStyleFile(const QString &iniFileName)
{
    // The temporary store is only read, so releasing it at the end of the statement writes
    // nothing.
    return TBigIniFile(iniFileName).ReadString(OptionsSection, StyleFilenameKey, NativeStyleFile);
}

bool ReadOnlyClearable(const QString &iniFileName)
{
    return TBigIniFile(iniFileName).ReadBool(DealsSection, OnlyClearableKey, OnlyClearableDefault);
}

void WriteOnlyClearable(const QString &iniFileName, bool onlyClearable)
{
    TBigIniFile ini(iniFileName);
    ini.WriteBool(DealsSection, OnlyClearableKey, onlyClearable);
    ini.UpdateFile();
}

QString ReadLanguage(const QString &iniFileName, const QString &defaultName)
{
    return TBigIniFile(iniFileName).ReadString(OptionsSection, LanguageKey, defaultName);
}

QString Tidy(const QString &iniFileName)
{
    TBigIniFile ini(iniFileName);
    if (ini.SectionExists(PreferencesSection))
        ini.EraseSection(PreferencesSection);
    // The style file is read from the same store after the erase, so one opening of the file
    // serves both the tidy-up and the start-up style.
    const QString styleFileName = ini.ReadString(OptionsSection, StyleFilenameKey, NativeStyleFile);
    ini.UpdateFile();
    return styleFileName;
}

QStringList ReadScoreRows(const QString &iniFileName)
{
    QStringList lines;
    TBigIniFile(iniFileName).ReadSectionValues(ScoreTableSection, lines);
    return lines;
}

void MergeScoreRows(const QString &iniFileName, const TScoreRowsMerge &merge)
{
    TBigIniFile ini(iniFileName);
    // The lambda runs now on this store and runs again inside UpdateFile on the re-read file. So
    // merge can be called twice, and it must build its rows only from the lines it receives.
    ini.MergeOnUpdate([&](TBigIniFile &current) {
        QStringList lines;
        current.ReadSectionValues(ScoreTableSection, lines);
        const QList<std::pair<int, QString>> rows = merge(lines);
        // Erasing before writing drops every slot that merge does not return. For example, with
        // slots 1, 2 and 3 stored and only slots 1 and 2 returned, slot 3 is gone.
        current.EraseSection(ScoreTableSection);
        for (const auto &[slot, row] : rows)
            current.WriteString(ScoreTableSection, QString::number(slot), row);
    });
    ini.UpdateFile();
}

// The temporary store lives until the end of the return statement, which covers the whole
// ReadHistory call that takes it by reference.
TStoredHistory ReadHistory(const QString &iniFileName) { return ReadHistory(TBigIniFile(iniFileName)); }

TStoredHistory ReadHistory(const TBigIniFile &store)
{
    const auto count = [&store](const QString &key) {
        // A stored count of -4 reads as 0, and so does a missing key, because 0 is also the
        // default.
        return std::max(0, store.ReadInteger(StatisticsSection, key, 0));
    };
    TStoredHistory history;
    for (int n = 0; n < TStoredHistory::ResultCount; ++n)
        history.Results[n] = count(resultKey(n));
    history.CurrentStreak = count(CurrentStreakKey);
    // A stored longest streak of 3 with a current streak of 5 reads back as 5.
    history.LongestStreak = std::max(count(LongestStreakKey), history.CurrentStreak);
    return history;
}

void WriteHistory(TBigIniFile &store, const TStoredHistory &history)
{
    // Starting from an empty section removes the key of any result whose count fell to 0. Counts
    // of 0 are never written, because a missing key reads as 0.
    store.EraseSection(StatisticsSection);
    store.WriteInteger(StatisticsSection, CurrentStreakKey, history.CurrentStreak);
    store.WriteInteger(StatisticsSection, LongestStreakKey, history.LongestStreak);
    for (int n = 0; n < TStoredHistory::ResultCount; ++n)
        if (history.Results[n] > 0)
            store.WriteInteger(StatisticsSection, resultKey(n), history.Results[n]);
}

TStoredHistory UpdateHistory(const QString &iniFileName, const std::function<void(TStoredHistory &)> &change)
{
    // Before change runs, the store has only been read. If change raises, the store is unchanged,
    // so its destructor writes nothing.
    TBigIniFile store(iniFileName);
    TStoredHistory history = ReadHistory(store);
    change(history);
    // UpdateFile makes this erase and these writes again over the file, so a Statistics section
    // written meanwhile by another copy is replaced rather than added to.
    WriteHistory(store, history);
    store.UpdateFile();
    return history;
}

void EraseHistory(const QString &iniFileName)
{
    TBigIniFile store(iniFileName);
    // The erase is made again over the file as UpdateFile finds it, so the section is gone even if
    // another copy rewrote it.
    store.EraseSection(StatisticsSection);
    store.UpdateFile();
}

} // namespace Settings
