// SPDX-License-Identifier: GPL-3.0-or-later
// morvane-deal: prints the deal that a seed gives, shuffling the 52 cards once from their
// creation order, as a player would read it off the table.

#include "core/cardcode.h"
#include "core/deck.h"
#include "core/layout.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

// Printed to stdout for --help, and to stderr after every error message.
const char Usage[] =
    "usage: morvane-deal SEED [--positions]\n"
    "  SEED         a 32-bit number, decimal or hex with 0x\n"
    "  --positions  print the 52 deal positions in order, one a line, as 'N CARD'\n";

// Exit status 2 marks a usage error; success returns 0.
int usageError(const QString &problem)
{
    std::fprintf(stderr, "morvane-deal: %s\n%s", qPrintable(problem), Usage);
    return 2;
}

QString positionsText(const TCardDeck &deck)
{
    QString text;
    // Deck positions are numbered from 1 to CardCount, so the deck is indexed from 1 here.
    for (int n = 1; n <= CardCount; ++n)
        text += QStringLiteral("%1 %2\n").arg(n).arg(CardCode(deck[n]));
    return text;
}

QString tableText(const TCardDeck &deck, std::uint32_t seed)
{
    // The seed is printed in decimal and as eight zero-padded hex digits; for example, 255 gives
    // "255 (0x000000ff)".
    QString text = QStringLiteral("Seed %1 (0x%2)\n\nColumns, top to bottom:\n")
                       .arg(seed)
                       .arg(seed, 8, 16, QLatin1Char('0'));
    QStringList row;
    for (int c = 1; c <= Layout::Columns; ++c)
        row << QStringLiteral("%1").arg(c, 2);
    text += row.join(QLatin1Char(' ')) + QLatin1Char('\n');
    // The board is printed in rows of Layout::Columns positions, so position n falls in column (n
    // - 1) mod Columns + 1.
    for (int first = 1; first <= Layout::BoardCards; first += Layout::Columns) {
        row.clear();
        for (int n = first; n < first + Layout::Columns; ++n)
            row << CardCode(deck[n]);
        text += row.join(QLatin1Char(' ')) + QLatin1Char('\n');
    }
    text += QStringLiteral("\nWaste: %1\n").arg(CardCode(deck[Layout::WastePosition]));
    QStringList stock;
    // The stock is listed from position CardCount down to LastStockPosition, so its top card comes
    // first.
    for (int n = CardCount; n >= Layout::LastStockPosition; --n)
        stock << CardCode(deck[n]);
    return text + QStringLiteral("Stock, top first: %1\n").arg(stock.join(QLatin1Char(' ')));
}

} // namespace

int main(int argc, char **argv)
{
    std::optional<std::uint32_t> seed;
    bool positions = false;
    // Arguments may come in any order. The first word that is not an option is the seed, and a
    // second such word is an error.
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--positions")) {
            positions = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            std::fputs(Usage, stdout);
            return 0;
        } else if (argument.startsWith(QLatin1String("--"))) {
            return usageError(QStringLiteral("unknown option '%1'").arg(argument));
        } else if (seed) {
            return usageError(QStringLiteral("unexpected argument '%1'").arg(argument));
        } else if (!(seed = ParseSeed(argument))) {
            return usageError(
                QStringLiteral("bad SEED '%1': not a 32-bit number, decimal or hex with 0x").arg(argument));
        }
    }
    if (!seed)
        return usageError(QStringLiteral("missing SEED"));

    // The deal starts from creation order and is shuffled once with the seed.
    TCardDeck deck = creationOrderDeck();
    ShuffleDeck(deck, *seed);
    const QString text = positions ? positionsText(deck) : tableText(deck, *seed);
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return 0;
}
