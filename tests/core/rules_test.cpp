// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/clock.h"
#include "core/rules.h"
#include "core/statistics.h"

#include <gtest/gtest.h>

#include <set>

// Each case lists every value that plays onto its waste top, so each value from 0 up to the King's
// is checked both ways: a listed value must play onto it and any other must not.
TEST(Rules, ValuesThatPlayOntoEachWasteTop)
{
    using V = TCardValue;
    const struct {
        V waste;
        std::set<V> plays;
    } cases[] = {
        {V::Ace, {V::Two}},               // no wrap to the King
        {V::Two, {V::Ace, V::Three}},
        {V::Seven, {V::Six, V::Eight}},
        {V::Queen, {V::Jack, V::King}},
        {V::King, {}},                    // a King takes nothing, not even a Queen
    };
    for (const auto &c : cases) {
        for (int v = 0; v <= int(V::King); ++v) {
            const V card = static_cast<V>(v);
            EXPECT_EQ(CanPlayOnto(card, c.waste), c.plays.count(card) == 1)
                << "card " << v << " onto " << int(c.waste);
        }
    }
    // IsAdjacent is not the play rule: it holds for King and Queen even though a Queen may not
    // play onto a King, and Ace and King are not adjacent because the ranks do not wrap.
    EXPECT_TRUE(IsAdjacent(V::King, V::Queen));
    EXPECT_FALSE(IsAdjacent(V::Ace, V::King));
    EXPECT_FALSE(IsAdjacent(V::Five, V::Five));
}

// ClockText shows the minutes within the hour and the seconds, both truncated: 65700 ms is 65
// whole seconds, so 01:05, 3660000 ms is 61 minutes, so 01:00, and a negative count shows 00:00.
TEST(Clock, ShowsWholeMinutesAndSecondsOfTheHour)
{
    const struct {
        std::int64_t msecs;
        const char *separator;
        const char *text;
    } cases[] = {
        {0, ":", "00:00"},
        {999, ":", "00:00"},
        {65700, ":", "01:05"},             // fractions are dropped, not rounded
        {59 * 60000 + 59999, ":", "59:59"},
        {60 * 60000, ":", "00:00"},        // hours are not shown
        {61 * 60000, ":", "01:00"},
        {65700, ".", "01.05"},
        {-1, ":", "00:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ClockText(c.msecs, QString::fromLatin1(c.separator)), QString::fromLatin1(c.text))
            << c.msecs;
}

// The two counts are joined by four spaces when both are asked for, and either stands alone
// otherwise; the text is empty when neither is, and zero counts still print.
TEST(Statistics, ShowsTheCountsTheOptionsAskFor)
{
    const struct {
        bool onBoard;
        bool leftOnDeck;
        const char *text;
    } cases[] = {
        {true, true, "Cards on board: 20    Cards left on deck: 9"},
        {true, false, "Cards on board: 20"},
        {false, true, "Cards left on deck: 9"},
        {false, false, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StatisticsText(c.onBoard, c.leftOnDeck, 20, 9), QString::fromLatin1(c.text));
    EXPECT_EQ(StatisticsText(true, true, 0, 0), QStringLiteral("Cards on board: 0    Cards left on deck: 0"));
}
