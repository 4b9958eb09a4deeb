// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/gamehost.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QLabel;
class QTimer;
class QWidget;
class TGame;
class TOptionsDialog;

// Everything else the game reaches on the main window: the Options dialog's settings, the
// statistics strip with its clock and the game timer that drives it, the score dialog, the
// question box, the history of finished games and the window's end. Where the deals, the
// clock, the time separator and the answers to questions come from can be replaced, so that
// tools and tests replay known deals.
class TWindowHost : public QObject, public GameHost {
    Q_OBJECT

public:
    // Builds the statistics strip on window.
    explicit TWindowHost(QWidget *window);
    ~TWindowHost() override;

    // The game whose clock the timer drives; set once, right after the game is made.
    void attach(TGame &game) { FGame = &game; }
    void setOptionsDialog(TOptionsDialog *dialog);
    TOptionsDialog *optionsDialog() const;

    void setSeedSource(std::function<std::uint32_t()> seed) { FSeed = std::move(seed); }
    void setClock(std::function<std::int64_t()> clock) { FClock = std::move(clock); }
    void setTimeSeparatorSource(std::function<QString()> separator) { FSeparator = std::move(separator); }
    // Who answers the game's questions (a modal result); by default the player, in a box.
    void setQuestionAnswerer(std::function<int(const QString &)> answerer) { FAnswerer = std::move(answerer); }
    // The question in a box centred on the window; its modal result.
    int askPlayer(const QString &message);
    // Milliseconds on the monotonic clock: the clock a game runs on unless replaced.
    static std::int64_t steadyMSecs();

    // The window is closing: the clock stops and no deal still finishing its steps starts it.
    void windowClosing();
    bool closing() const { return FClosing; }

    QWidget *PStatistics;
    QLabel *L_Statistics;
    QLabel *LTime;
    QTimer *GameTimer;

    // GameHost
    bool timeAttack() const override;
    bool cardsOnBoard() const override;
    bool cardsLeftOnDeck() const override;
    void setStatisticsText(const QString &text) override;
    void setClockText(const QString &text) override;
    QString clockText() const override;
    void setGameTimerEnabled(bool enabled) override;
    std::int64_t currentMSecs() const override;
    std::uint32_t shuffleSeed() override;
    QString timeSeparator() const override;
    void dealStarted() override;
    void openScoreDialog(int score, const QString &time) override;
    void gameEnded(int cardsLeft) override;
    int askQuestion(const QString &message) override;
    void closeMainWindow() override;

signals:
    // A new deal lies on the table; a game ended by the rules with this many cards left (the
    // result is recorded in the history right after).
    void dealBegan();
    void gameFinished(int cardsLeft);

private:
    void BuildStatisticsPanel();

    QWidget *FWindow;
    TGame *FGame = nullptr;
    QPointer<TOptionsDialog> FOptions;
    std::function<std::uint32_t()> FSeed;
    std::function<std::int64_t()> FClock;
    std::function<QString()> FSeparator;
    std::function<int(const QString &)> FAnswerer;
    bool FClosing = false;
    bool FClockRunning = false; // the game clock ticks until the game ends or the window closes
};
