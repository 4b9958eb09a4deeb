// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

// The program's settings, typed. Every call opens the settings file for that one operation
// (and writes it back at once for a write), so two running copies never hold it open. The
// readers raise MorvaneError when the file cannot be read; the writers when it cannot be
// written. The file's sections and keys are known to settings.cpp alone, but for the games'
// history, whose section scores/gamestatistics.cpp reads and writes whole.

// The choices of the Options dialog; a default-constructed value holds the defaults.
struct TOptions {
    bool CardsOnBoard = true;
    bool CardsLeftOnDeck = true;
    bool TimeAttack = true;
    int AnimSpeed = 1; // Medium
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
// replacement: every earlier row goes, the given rows (slot number, encoded row) are stored.
QStringList ReadScoreRows(const QString &iniFileName);
void WriteScoreRows(const QString &iniFileName, const QList<std::pair<int, QString>> &rows);
// The same replacement made under the file's lock on the rows stored at that moment, which
// another copy may have changed since they were read: merge receives those lines and returns
// the rows to store.
using TScoreRowsMerge = std::function<QList<std::pair<int, QString>>(const QStringList &storedLines)>;
void MergeScoreRows(const QString &iniFileName, const TScoreRowsMerge &merge);

} // namespace Settings
