// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>

class TBigIniFile;

// The program's settings, typed. Every call opens the settings file for that one operation
// (and writes it back at once for a write), so two running copies never hold it open. The
// readers raise MorvaneError when the file cannot be read; the writers when it cannot be
// written. The file's sections and keys are known to settings.cpp alone.

// The choices of the Options dialog; a default-constructed value holds the defaults.
struct TOptions {
    bool CardsOnBoard = true;
    bool CardsLeftOnDeck = true;
    bool TimeAttack = true;
    int AnimSpeed = 1; // Medium
};

// The history of finished games as the file holds it: how many games ended with each number
// of cards left on the board, and the runs of cleared boards.
struct TStoredHistory {
    static constexpr int MaxCardsLeft = 35; // a game can end with the whole board left
    static constexpr int ResultCount = MaxCardsLeft + 1;

    std::array<int, ResultCount> Results{}; // [n]: games that ended with n cards left
    int CurrentStreak = 0;                  // cleared games since the last one that was not
    int LongestStreak = 0;

    bool operator==(const TStoredHistory &) const = default;
};

namespace Settings {

// The style file "Windows" stands for the platform's own look.
inline const QString NativeStyleFile = QStringLiteral("Windows");

TOptions ReadOptions(const QString &iniFileName);
void WriteOptions(const QString &iniFileName, const TOptions &options);

// The main window's last position; a coordinate not stored is that of the fallback.
QPoint ReadWindowPosition(const QString &iniFileName, QPoint fallback);
// Stores the position and the name of the style worn; both are written when the window closes.
void WriteWindowState(const QString &iniFileName, QPoint position, const QString &styleName);

// The style file chosen in the Style menu ("Windows" for the platform's own look).
void WriteStyleFile(const QString &iniFileName, const QString &styleFileName);

// The style file to start in ("Windows" when none is stored).
QString ReadStyleFile(const QString &iniFileName);

// Whether new games come only from decks whose board can be cleared (default: no).
inline constexpr bool OnlyClearableDefault = false;
bool ReadOnlyClearable(const QString &iniFileName);
void WriteOnlyClearable(const QString &iniFileName, bool onlyClearable);

// The language file's name without its extension; empty for no translation.
QString ReadLanguage(const QString &iniFileName, const QString &defaultName);

// Erases a leftover "Preferences" section and returns the style file to start in.
QString Tidy(const QString &iniFileName);

// The stored score rows ("slot=encoded row" lines, as the file holds them), and their
// replacement, made under the file's lock on the rows stored at that moment, which another
// copy may have changed since they were read: merge receives those lines and returns the rows
// (slot number, encoded row) to store; every earlier row goes.
QStringList ReadScoreRows(const QString &iniFileName);
using TScoreRowsMerge = std::function<QList<std::pair<int, QString>>(const QStringList &storedLines)>;
void MergeScoreRows(const QString &iniFileName, const TScoreRowsMerge &merge);

// The history of finished games. Missing keys count 0; a negative or unreadable count is taken
// as 0, and the longest streak is never shorter than the current. Writing stores the section
// anew: both streaks, and the count of every result that occurred.
TStoredHistory ReadHistory(const QString &iniFileName);
TStoredHistory ReadHistory(const TBigIniFile &store);
void WriteHistory(TBigIniFile &store, const TStoredHistory &history);
// Reads the history, lets change alter it and stores the result, in one opening of the file;
// nothing is written when change raises.
TStoredHistory UpdateHistory(const QString &iniFileName, const std::function<void(TStoredHistory &)> &change);
void EraseHistory(const QString &iniFileName);

} // namespace Settings
