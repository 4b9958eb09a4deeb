// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sections and keys of the settings file as the tests expect to find them on disk, spelt
// out here so that a renamed key in the program shows up as a failing test.
namespace Ini {
inline constexpr char OptionsSection[] = "Options";
inline constexpr char PositionSection[] = "Position";
inline constexpr char ScoreTableSection[] = "ScoreTable";
inline constexpr char PreferencesSection[] = "Preferences";
inline constexpr char StatisticsSection[] = "Statistics";

inline constexpr char CardsOnBoardKey[] = "CardsOnBoard";
inline constexpr char CardsLeftOnDeckKey[] = "CardsLeftOnDeck";
inline constexpr char TimeAttackKey[] = "TimeAttack";
inline constexpr char AnimSpeedKey[] = "AnimSpeed";
inline constexpr char StyleFilenameKey[] = "StyleFilename";
inline constexpr char StyleNameKey[] = "StyleName";
inline constexpr char LeftKey[] = "Left";
inline constexpr char TopKey[] = "Top";

// The values a missing key stands for.
inline constexpr bool TimeAttackDefault = true;
inline constexpr int AnimSpeedDefault = 1;
inline constexpr char StyleFilenameDefault[] = "Windows";
} // namespace Ini
