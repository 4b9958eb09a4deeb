// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

// Modal results of the question boxes.
namespace ModalResult {
inline constexpr int OK = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace ModalResult

// Everything else the game core reaches outside itself: the options, the statistics strip
// and clock, the score dialog, the question box and the main window's end. The main window
// implements it; tests implement it with a recorder.
class GameHost {
public:
    virtual ~GameHost() = default;

    // The Options dialog's settings, read each time they are needed.
    virtual bool timeAttack() const = 0;
    virtual bool cardsOnBoard() const = 0;
    virtual bool cardsLeftOnDeck() const = 0;

    virtual void setStatisticsText(const QString &text) = 0; // L_Statistics
    virtual void setClockText(const QString &text) = 0;      // LTime
    virtual QString clockText() const = 0;
    virtual void setGameTimerEnabled(bool enabled) = 0;      // GameTimer

    // Milliseconds on a clock that never jumps (it keeps counting across midnight).
    virtual std::int64_t currentMSecs() const = 0;
    // The shuffle's seed: the low 32 bits of a high-resolution clock.
    virtual std::uint32_t shuffleSeed() = 0;
    // The regional time separator, used for the "nn:ss" clock text.
    virtual QString timeSeparator() const = 0;

    // A new deal lies on the table (new, restarted or numbered), before the clock starts.
    virtual void dealStarted() = 0;

    // GetScoreDialog, then its Open(Score, Time).
    virtual void openScoreDialog(int score, const QString &time) = 0;
    // A game has ended by the rules with this many cards left on the board (0: cleared);
    // called once per finished game, timed or not, after the score dialog and before the
    // question.
    virtual void gameEnded(int cardsLeft) = 0;
    // MessageDlgPos with the confirmation type, Yes and No, centred on the main window;
    // returns the modal result (Yes 6, No 7, Cancel 2 for a closed box).
    virtual int askQuestion(const QString &message) = 0;
    // Closes the main window, which ends the program.
    virtual void closeMainWindow() = 0;
};
