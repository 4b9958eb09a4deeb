// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/gamehost.h"
#include "core/tabledisplay.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

// A table that only records what the game asks of it.
class RecordingDisplay : public TableDisplay {
public:
    struct Card {
        int left = 0;
        int top = 0;
        bool faceUp = false;
        bool selected = false;
        bool visible = false;
        bool moving = false;
        int stacking = 0; // larger lies above
        TCardActions actions = TCardActions::Inactive;
    };
    struct Flight {
        CardId card;
        int x;
        int y;
    };

    std::array<Card, CardCount> cards{};
    std::vector<Flight> flights;
    int menuBar = 25;
    int pendingEventCalls = 0;
    std::vector<int> visibleAtPendingEvents; // how many cards were visible at each call
    std::vector<CardId> hiddenOrder;         // every setCardVisible(false), in order
    // Runs in the middle of every flight, while the card is moving; returning false
    // abandons the flight as a closing window does.
    std::function<bool(CardId)> duringFlight;
    std::function<void()> duringPendingEvents; // runs inside every processPendingEvents

    void setCardPosition(CardId card, int left, int top) override
    {
        cards.at(card).left = left;
        cards.at(card).top = top;
    }
    void setCardFaceUp(CardId card, bool faceUp) override { cards.at(card).faceUp = faceUp; }
    void setCardSelected(CardId card, bool selected) override { cards.at(card).selected = selected; }
    void setCardVisible(CardId card, bool visible) override
    {
        cards.at(card).visible = visible;
        if (!visible)
            hiddenOrder.push_back(card);
    }
    void bringCardToFront(CardId card) override { cards.at(card).stacking = ++FTop; }
    void sendCardToBack(CardId card) override { cards.at(card).stacking = --FBottom; }
    void setCardActions(CardId card, TCardActions actions) override { cards.at(card).actions = actions; }
    bool isCardMoving(CardId card) const override { return cards.at(card).moving; }
    int menuBarHeight() const override { return menuBar; }
    void processPendingEvents() override
    {
        ++pendingEventCalls;
        visibleAtPendingEvents.push_back(visibleCount());
        if (duringPendingEvents)
            duringPendingEvents();
    }
    bool moveCard(CardId card, int x, int y) override
    {
        flights.push_back({card, x, y});
        cards.at(card).moving = true;
        cards.at(card).visible = false;
        const bool landed = !duringFlight || duringFlight(card);
        cards.at(card).moving = false;
        if (!landed)
            return false;
        setCardPosition(card, x, y);
        cards.at(card).visible = true;
        return true;
    }

    int visibleCount() const
    {
        int count = 0;
        for (const Card &card : cards)
            count += card.visible ? 1 : 0;
        return count;
    }

private:
    int FTop = 0;
    int FBottom = 0;
};

// The rest of the program as the game sees it: options, labels, clock, dialogs.
class RecordingHost : public GameHost {
public:
    bool optionTimeAttack = false;
    bool optionCardsOnBoard = true;
    bool optionCardsLeftOnDeck = true;
    QString statistics = QStringLiteral("unset");
    QString clock = QStringLiteral("unset");
    bool timerEnabled = false;
    std::int64_t now = 1000000;
    QString separator = QStringLiteral(":");
    std::deque<std::uint32_t> seeds; // one per shuffle; the test fails when it runs out
    int shuffles = 0;
    // Each finished game: its cards left, and how many score dialogs and questions had
    // been shown when it was reported.
    struct TEndedGame {
        int cardsLeft;
        std::size_t scoreDialogsBefore;
        qsizetype questionsBefore;
        bool operator==(const TEndedGame &) const = default;
    };
    std::vector<TEndedGame> endedGames;
    std::vector<std::pair<int, QString>> scoreDialogs;
    QStringList questions;
    std::deque<int> answers; // one per question; the test fails when it runs out
    int closes = 0;
    int deals = 0;

    bool timeAttack() const override { return optionTimeAttack; }
    bool cardsOnBoard() const override { return optionCardsOnBoard; }
    bool cardsLeftOnDeck() const override { return optionCardsLeftOnDeck; }
    void setStatisticsText(const QString &text) override { statistics = text; }
    void setClockText(const QString &text) override { clock = text; }
    QString clockText() const override { return clock; }
    void setGameTimerEnabled(bool enabled) override { timerEnabled = enabled; }
    std::int64_t currentMSecs() const override { return now; }
    std::uint32_t shuffleSeed() override
    {
        ++shuffles;
        if (seeds.empty()) {
            ADD_FAILURE() << "unexpected shuffle";
            return 0;
        }
        const std::uint32_t seed = seeds.front();
        seeds.pop_front();
        return seed;
    }
    QString timeSeparator() const override { return separator; }
    void dealStarted() override { ++deals; }
    void openScoreDialog(int score, const QString &time) override { scoreDialogs.emplace_back(score, time); }
    void gameEnded(int cardsLeft) override { endedGames.push_back({cardsLeft, scoreDialogs.size(), questions.size()}); }
    int askQuestion(const QString &message) override
    {
        questions << message;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << message.toStdString();
            return ModalResult::No;
        }
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void closeMainWindow() override { ++closes; }
};

inline const QString PlayAgainQuestion = QStringLiteral("Do you want to play again?");
inline const QString ConfirmNewGameQuestion =
    QStringLiteral("Current game is not finished. Are you sure to start a new game?");
