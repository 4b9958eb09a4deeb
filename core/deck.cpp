// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/deck.h"

#include <ctime>
#include <utility>

// Position 0 holds NoCard and position i holds card i - 1, so deck[1] is 0 and deck[52] is 51.
TCardDeck creationOrderDeck()
{
    TCardDeck deck{};
    deck[0] = NoCard;
    for (int i = 1; i <= CardCount; ++i)
        deck[i] = i - 1;
    return deck;
}

std::int32_t TRandom::Random(std::int32_t n)
{
    FState = FState * 134775813u + 1u;
    // The state wraps modulo 2^32; the 64-bit product state * n shifted right by 32 is floor(state
    // * n / 2^32), always below n: state 2^31 with n 51 gives 25.
    return static_cast<std::int32_t>((std::uint64_t{FState} * static_cast<std::uint32_t>(n)) >> 32);
}

void ShuffleDeck(TCardDeck &deck, std::uint32_t seed)
{
    TRandom random(seed);
    // Random(51) yields 0..50, so each partner position lies in 1..51.
    for (int pass = 0; pass < 3; ++pass)
        for (int i = 1; i <= CardCount; ++i)
            std::swap(deck[i], deck[1 + random.Random(51)]);
}

std::optional<std::uint32_t> ParseSeed(QStringView text)
{
    std::uint64_t base = 10;
    // The prefix needs a character after it, so a bare "0x" is read as decimal and rejected at the
    // x.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        text = text.mid(2);
        base = 16;
    }
    if (text.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        std::uint64_t digit = base;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'a' && u <= u'f')
            digit = 10 + (u - u'a');
        else if (u >= u'A' && u <= u'F')
            digit = 10 + (u - u'A');
        // Digit starts at base, so any other character fails here, as does a hex letter in
        // decimal: "1a" gives 10, not below 10.
        if (digit >= base)
            return std::nullopt;
        value = value * base + digit;
        // Checking after each digit keeps value within 64 bits: at most 0xFFFFFFFF * 16 + 15.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::uint32_t ClockSeed()
{
    timespec ts{};
    if (clock_gettime(CLOCK_MONOTONIC, &ts) == 0)
        return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ts.tv_sec) * 1000000000u
                                          + static_cast<std::uint64_t>(ts.tv_nsec));
    return static_cast<std::uint32_t>(std::clock() * 1000 / CLOCKS_PER_SEC);
}
