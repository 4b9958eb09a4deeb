#pragma once

// Every section and key of the settings file, with the defaults its readers use. Readers and
// writers name keys only through these constants.
namespace Ini {
inline constexpr char OptionsSection[] = "Options";
inline constexpr char PositionSection[] = "Position";
inline constexpr char ScoreTableSection[] = "ScoreTable";
inline constexpr char PreferencesSection[] = "Preferences"; // erased at start-up
inline constexpr char StatisticsSection[] = "Statistics";   // the history of finished games

inline constexpr char CardsOnBoardKey[] = "CardsOnBoard";
inline constexpr bool CardsOnBoardDefault = true;
inline constexpr char CardsLeftOnDeckKey[] = "CardsLeftOnDeck";
inline constexpr bool CardsLeftOnDeckDefault = true;
inline constexpr char TimeAttackKey[] = "TimeAttack";
inline constexpr bool TimeAttackDefault = true;
inline constexpr char AnimSpeedKey[] = "AnimSpeed";
inline constexpr int AnimSpeedDefault = 1; // Medium
inline constexpr char StyleFilenameKey[] = "StyleFilename";
inline constexpr char StyleFilenameDefault[] = "Windows";
inline constexpr char StyleNameKey[] = "StyleName"; // written at close, never read
inline constexpr char LanguageKey[] = "Language";
inline constexpr char LanguageDefault[] = ""; // no translation

inline constexpr char LeftKey[] = "Left"; // default: centred on the primary screen
inline constexpr char TopKey[] = "Top";

// Statistics: the clearing streaks, and one count per result ("CardsLeft0" for cleared
// games up to "CardsLeft35"); a missing key counts 0.
inline constexpr char CurrentStreakKey[] = "CurrentStreak";
inline constexpr char LongestStreakKey[] = "LongestStreak";
inline constexpr char CardsLeftKeyPrefix[] = "CardsLeft";
// Deals: new games only from decks whose board can be cleared.
inline constexpr char DealsSection[] = "Deals";
inline constexpr char OnlyClearableKey[] = "OnlyClearable";
inline constexpr bool OnlyClearableDefault = false;
} // namespace Ini
