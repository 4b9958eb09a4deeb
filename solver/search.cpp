// SPDX-License-Identifier: GPL-3.0-or-later
#include "solver/search.h"

#include "core/rules.h"

#include <algorithm>
#include <array>
#include <bit>

namespace Solver {

namespace {

constexpr int Ranks = 13;
constexpr int King = int(TCardValue::King);
constexpr int Queen = int(TCardValue::Queen);
constexpr int NoRank = 15;
constexpr int DrawMove = Columns; // moves inside the search: 0..6 a column, 7 the draw
constexpr int MaxMoves = Layout::BoardCards + MaxStock;

// A position as a key: the height of column c in bits 3c..3c+2, the number of cards drawn
// in bits 21..25, the waste top's rank in bits 26..29. Nothing else decides the rest of
// the game.
constexpr int DrawnShift = 3 * Columns;
constexpr int WasteShift = DrawnShift + 5;
constexpr std::uint32_t StoredBit = 1u << 31;

constexpr int heightOf(std::uint32_t key, int column) { return int(key >> (3 * column)) & 7; }
constexpr int drawnOf(std::uint32_t key) { return int(key >> DrawnShift) & 31; }
constexpr int wasteOf(std::uint32_t key) { return int(key >> WasteShift) & 15; }
constexpr std::uint32_t withWaste(std::uint32_t key, int rank)
{
    return (key & ~(15u << WasteShift)) | (std::uint32_t(rank) << WasteShift);
}

// For each waste rank, the ranks of the cards that may go onto it, by the game's own rule.
constexpr std::array<std::uint16_t, Ranks> acceptedRanks()
{
    std::array<std::uint16_t, Ranks> accepted{};
    for (int waste = 0; waste < Ranks; ++waste)
        for (int card = 0; card < Ranks; ++card)
            if (CanPlayOnto(TCardValue(card), TCardValue(waste)))
                accepted[waste] |= std::uint16_t(1u << card);
    return accepted;
}
constexpr std::array<std::uint16_t, Ranks> Accepted = acceptedRanks();

// The ranks that can go onto a waste of some rank in `ranks`: the neighbours of each, but
// nothing onto a King.
constexpr std::uint16_t acceptedOntoAny(unsigned ranks)
{
    return std::uint16_t(((ranks << 1) | ((ranks & ~(1u << King)) >> 1)) & 0x1FFFu);
}

constexpr bool acceptedOntoAnyFollowsTheRule()
{
    for (unsigned ranks = 0; ranks < (1u << Ranks); ++ranks) {
        std::uint16_t expected = 0;
        for (int waste = 0; waste < Ranks; ++waste)
            if (ranks & (1u << waste))
                expected |= Accepted[waste];
        if (acceptedOntoAny(ranks) != expected)
            return false;
    }
    return true;
}
static_assert(acceptedOntoAnyFollowsTheRule());

// Counts by rank, packed four bits a rank (no rank has more than four cards).
using RankCounts = std::uint64_t;
constexpr int countOf(RankCounts counts, int rank) { return int(counts >> (4 * rank)) & 15; }
constexpr RankCounts one(int rank) { return RankCounts{1} << (4 * rank); }
constexpr RankCounts ranksBelow(int rank) { return (RankCounts{1} << (4 * rank)) - 1; }
constexpr RankCounts OddRanks = 0xF0F0F0F0F0F0F0F0u; // Two, Four, ...
// The sum of the counts (at most 28 in either half, so each byte sum fits).
constexpr int countSum(RankCounts counts)
{
    constexpr RankCounts low = 0x0F0F0F0F0F0F0F0Fu;
    constexpr RankCounts bytes = 0x0101010101010101u;
    return int((((counts & low) + (counts >> 4 & low)) * bytes) >> 56);
}

// Exposed ranks, four bits a column (NoRank for an empty one), and masks with bit 4c for
// column c.
constexpr std::uint32_t ColumnBits = 0x1111111u;
constexpr std::uint32_t nonZeroNibbles(std::uint32_t x)
{
    x |= x >> 1;
    return (x | x >> 2) & ColumnBits;
}

// For each waste rank, two ranks repeated in every column's four bits: the columns whose
// exposed card fits are those showing either. A rank that no card has stands for none.
constexpr int Nothing = 14;
constexpr std::array<std::array<std::uint32_t, 2>, Ranks> fittingPatterns()
{
    std::array<std::array<std::uint32_t, 2>, Ranks> patterns{};
    for (int waste = 0; waste < Ranks; ++waste) {
        int found = 0;
        for (int card = 0; card < Ranks; ++card)
            if (Accepted[waste] >> card & 1u)
                patterns[waste][found++] = ColumnBits * std::uint32_t(card);
        for (; found < 2; ++found)
            patterns[waste][found] = ColumnBits * std::uint32_t(Nothing);
    }
    return patterns;
}
constexpr auto FittingPatterns = fittingPatterns();

constexpr bool fittingPatternsFollowTheRule()
{
    for (int waste = 0; waste < Ranks; ++waste) {
        std::uint16_t covered = 0;
        for (std::uint32_t pattern : FittingPatterns[waste])
            if ((pattern & 15u) != std::uint32_t(Nothing))
                covered |= std::uint16_t(1u << (pattern & 15u));
        if (covered != Accepted[waste])
            return false;
    }
    return true;
}
static_assert(fittingPatternsFollowTheRule());

int rankOf(CardId card) { return int(cardValue(card)); }

} // namespace

// The state of one solve: the cards by rank, the counts that the lower bounds need, the
// stack of the walk and the best finish found so far.
class Search::Run {
public:
    Run(Search &search, const Position &position, Goal goal) : FSearch(search), FGoal(goal)
    {
        position.validate();
        State &s = FState;
        s.exposed = ColumnBits * NoRank;
        for (int c = 0; c < Columns; ++c) {
            FExposedRank[c][0] = NoRank;
            for (int row = 0; row < position.heights[c]; ++row) {
                const int rank = rankOf(position.columns[c][row]);
                FRank[c][row] = std::uint8_t(rank);
                FExposedRank[c][row + 1] = std::uint8_t(rank);
                FRowsOfRank[rank] |= std::uint64_t{1} << (8 * c + row);
                s.rows |= std::uint64_t{1} << (8 * c + row);
                s.inColumns += one(rank);
                s.oddInColumns = std::uint8_t(s.oddInColumns + (rank & 1));
            }
            s.exposed = withExposed(s.exposed, c, FExposedRank[c][position.heights[c]]);
            s.key |= std::uint32_t(position.heights[c]) << (3 * c);
        }
        FStockCount = position.stockCount;
        for (int k = 0; k < FStockCount; ++k) {
            FDrawRank[k] = std::uint8_t(rankOf(position.stock[FStockCount - 1 - k]));
            for (int rank = 0; rank < Ranks; ++rank)
                if (Accepted[FDrawRank[k]] >> rank & 1u)
                    FDrawsTaking[rank] |= 1u << k;
        }
        s.key = withWaste(s.key, rankOf(position.waste));
        FOddStarts[FStockCount] = FEvenStarts[FStockCount] = 0;
        FInStock[FStockCount] = 0;
        FStockRanks[FStockCount] = 0;
        for (int k = FStockCount - 1; k >= 0; --k) {
            const int rank = FDrawRank[k];
            FOddStarts[k] = FOddStarts[k + 1] + (rank & 1);
            FEvenStarts[k] = FEvenStarts[k + 1] + (rank != King && !(rank & 1) ? 1 : 0);
            FInStock[k] = FInStock[k + 1] + one(rank);
            FStockRanks[k] = std::uint16_t(FStockRanks[k + 1] | (1u << rank));
        }
        for (int rank = 0; rank < Ranks; ++rank)
            if (countOf(s.inColumns, rank) > 0)
                s.columnRanks |= std::uint16_t(1u << rank);
        s.cardsLeft = std::uint8_t(position.cardsLeft());
    }

    Result run()
    {
        Result result;
        // A finish must leave fewer cards than this to count: any finish for the best result,
        // only a cleared board for the verdict.
        FBound = FGoal == Goal::Verdict ? 1 : FState.cardsLeft + 1;
        FPositions = 1;
        const std::uint32_t fits = advance(FState);
        if (isEnd(FState, fits)) {
            finish();
        } else {
            const int floor = FBound == 1 && startsShort(FState) ? 1 : lowerBound(FState);
            if (floor < FBound) {
                FSearch.insert(FState.key);
                FStack[0] = Frame{FState, fits, std::uint8_t(FLogLength)};
                walk(floor);
            }
        }
        result.positionsSearched = FPositions;
        if (FBestLength >= 0) {
            result.bestLeft = FBound;
            result.clearable = FBound == 0;
            result.moves.reserve(std::size_t(FBestLength));
            for (int i = 0; i < FBestLength; ++i)
                result.moves.push_back(Move{FBestPath[i] == DrawMove ? Move::Draw : FBestPath[i] + 1});
        }
        return result;
    }

private:
    // Everything a move changes, small enough to be saved whole where the walk branches and
    // put back to take moves back.
    struct State {
        RankCounts inColumns = 0;    // column cards still there
        std::uint64_t rows = 0;      // bit 8c + row for each card still in column c
        std::uint32_t key = 0;
        std::uint32_t exposed = 0;   // the exposed ranks
        std::uint16_t columnRanks = 0; // the ranks with a count in inColumns
        std::uint8_t oddInColumns = 0; // column cards of an odd rank (Two, Four, ...)
        std::uint8_t cardsLeft = 0;    // in the columns
    };

    // A position where the player has a choice: two or more column cards fit.
    struct Frame {
        State state;
        std::uint32_t fits;     // columns whose card fits and is still to be tried
        std::uint8_t logLength; // the moves made to get here
    };

    // Column and stock cards still there, by rank.
    RankCounts left(const State &s) const { return s.inColumns + FInStock[drawnOf(s.key)]; }
    std::uint16_t liveRanks(const State &s) const { return s.columnRanks | FStockRanks[drawnOf(s.key)]; }

    static constexpr std::uint32_t withExposed(std::uint32_t exposed, int column, int rank)
    {
        return (exposed & ~(15u << (4 * column))) | (std::uint32_t(rank) << (4 * column));
    }

    static std::uint32_t fitting(const State &s)
    {
        const auto &patterns = FittingPatterns[wasteOf(s.key)];
        return ~(nonZeroNibbles(s.exposed ^ patterns[0]) & nonZeroNibbles(s.exposed ^ patterns[1])) & ColumnBits;
    }

    bool isEnd(const State &s, std::uint32_t fits) const
    {
        return s.cardsLeft == 0 || (fits == 0 && drawnOf(s.key) == FStockCount);
    }

    // Makes the moves that are the only ones allowed (one card fits, or none and the stock is
    // drawn) until the game ends or the player has a choice. The positions passed have the
    // value of the one reached, so only that one needs bounds and the table.
    std::uint32_t advance(State &s)
    {
        for (;;) {
            const std::uint32_t fits = fitting(s);
            if ((fits & (fits - 1)) != 0 || isEnd(s, fits))
                return fits;
            ++FPositions;
            if (fits != 0) {
                apply(s, std::countr_zero(fits) / 4);
                continue;
            }
            // Draws up to the first card that an exposed card fits onto, or to the last.
            const int drawn = drawnOf(s.key);
            unsigned takers = 0;
            for (int c = 0; c < Columns; ++c)
                takers |= FDrawsTaking[s.exposed >> (4 * c) & 15u];
            takers &= ~0u << drawn;
            const int last = takers != 0 ? std::countr_zero(takers) : FStockCount - 1;
            FPositions += std::uint64_t(last - drawn);
            std::fill_n(FLog.begin() + FLogLength, last + 1 - drawn, std::uint8_t(DrawMove));
            FLogLength += last + 1 - drawn;
            s.key = withWaste(s.key + (std::uint32_t(last + 1 - drawn) << DrawnShift), FDrawRank[last]);
        }
    }

    // A finished game: the best so far when it leaves fewer cards.
    void finish()
    {
        if (FState.cardsLeft < FBound) {
            FBound = FState.cardsLeft;
            std::copy_n(FLog.begin(), FLogLength, FBestPath.begin());
            FBestLength = FLogLength;
        }
    }

    // The fewest cards that can be left from here: a column card none of whose neighbours
    // can ever reach the waste stays, with every card above it; and each King needs a Queen
    // of its own on the waste, since nothing goes onto a King.
    int lowerBound(const State &s) const
    {
        // For clearing, a card with no neighbour to come or a King short of a Queen leaves a
        // column card without a card to go onto: the pairing below finds those too.
        if (FBound == 1)
            return parityShort(s) > 0 || drawsShort(s) || unpartnered(s) > 0 ? 1 : 0;
        const int waste = wasteOf(s.key);
        std::uint16_t dead = std::uint16_t(~acceptedOntoAny(liveRanks(s) | (1u << waste)) & s.columnRanks);
        const int queens = countOf(left(s), Queen) + (waste == Queen ? 1 : 0);
        const int surplusKings = countOf(s.inColumns, King) - queens;
        const int unpaired = parityShort(s);
        dead |= unstarted(s);
        const int floor = std::max(unpaired, unpartnered(s));
        if (dead == 0 && surplusKings <= 0)
            return floor;

        int stuck = 0;
        if (dead != 0) {
            std::uint64_t deadRows = 0;
            for (unsigned rest = dead; rest != 0; rest &= rest - 1)
                deadRows |= FRowsOfRank[std::countr_zero(rest)];
            deadRows &= s.rows;
            for (int c = 0; c < Columns; ++c)
                stuck += std::bit_width(unsigned(deadRows >> (8 * c)) & 0xFFu);
        }
        if (surplusKings > 0) {
            // Leaving m of the Kings costs at least, for each, the King and the cards between
            // it and the King above it in its column: the m cheapest such stretches.
            std::array<int, 4> kingCosts{};
            int kings = 0;
            const std::uint64_t kingRows = FRowsOfRank[King] & s.rows;
            for (int c = 0; c < Columns; ++c) {
                int above = 0; // rows down to the previous King of this column
                for (unsigned rows = unsigned(kingRows >> (8 * c)) & 0xFFu; rows != 0; rows &= rows - 1) {
                    const int row = std::countr_zero(rows);
                    kingCosts[kings++] = row + 1 - above;
                    above = row + 1;
                }
            }
            int kingStuck = 0;
            for (int i = 0; i < surplusKings; ++i) {
                const auto cheapest = std::min_element(kingCosts.begin() + i, kingCosts.begin() + kings);
                std::iter_swap(kingCosts.begin() + i, cheapest);
                kingStuck += kingCosts[i];
            }
            stuck = std::max(stuck, kingStuck);
        }
        return std::max(stuck, floor);
    }

    // Each play changes the parity of the waste's rank, so a run of plays from one waste card
    // takes at most one card more of the other parity than of that card's own. With the waste
    // top and the stock cards left as the runs' starts (a King starts none), whichever parity
    // the columns hold too many of beyond that must stay.
    int parityShort(const State &s) const
    {
        const int drawn = drawnOf(s.key);
        const int waste = wasteOf(s.key);
        int oddStarts = FOddStarts[drawn] + (waste != King && (waste & 1) ? 1 : 0);
        int evenStarts = FEvenStarts[drawn] + (waste != King && !(waste & 1) ? 1 : 0);
        const int odd = s.oddInColumns;
        const int even = s.cardsLeft - odd;
        return std::max({0, even - odd - oddStarts, odd - even - evenStarts});
    }

    // The ranks of the stretches (see startsShort) next to which no run can start: none of
    // their cards can ever be played.
    std::uint16_t unstarted(const State &s) const
    {
        const unsigned starts = (FStockRanks[drawnOf(s.key)] | (1u << wasteOf(s.key))) & ~(1u << King);
        unsigned result = 0;
        for (unsigned rest = s.columnRanks; rest != 0;) {
            const int low = std::countr_zero(rest);
            const int high = low + std::countr_one(rest >> low); // one past the stretch
            const unsigned stretch = ((1u << high) - 1) & ~((1u << low) - 1);
            if ((starts & (stretch | stretch << 1 | stretch >> 1)) == 0)
                result |= stretch;
            rest &= ~stretch;
        }
        return std::uint16_t(result);
    }

    // A run of plays stays within ranks that the columns all hold, so the column cards fall
    // into stretches of ranks that no run crosses. Each stretch needs runs of its own, as
    // many as its parity imbalance and, for the stretch up to the Kings, one per King; and
    // each run needs a start of its own next to or within the stretch: the waste top or a
    // stock card, a King starting none. Stretches lie in order along the ranks, so handing
    // out the lowest starts first tells whether there are enough.
    bool startsShort(const State &s) const
    {
        const int waste = wasteOf(s.key);
        RankCounts starts = (FInStock[drawnOf(s.key)] + one(waste)) & ~(RankCounts{15} << (4 * King));
        for (unsigned rest = s.columnRanks; rest != 0;) {
            const int low = std::countr_zero(rest);
            const int high = low + std::countr_one(rest >> low); // one past the stretch
            rest &= ~0u << high;
            const RankCounts stretch = s.inColumns & ranksBelow(high) & ~ranksBelow(low);
            const int imbalance = countSum(stretch & OddRanks) - countSum(stretch & ~OddRanks);
            int needed = std::max({1, imbalance, -imbalance, high == Ranks ? countOf(s.inColumns, King) : 0});
            // The starts below and within the stretch first: the one above may serve the next.
            needed -= countSum(starts & ranksBelow(high) & ~ranksBelow(std::max(low - 1, 0)));
            if (needed > 0) {
                if (high >= King || needed > countOf(starts, high))
                    return true;
                starts -= RankCounts(needed) << (4 * high);
            }
        }
        return false;
    }

    // Every column card played goes onto a card of a neighbouring rank, and each card but a
    // King takes at most one: the waste top, a stock card or another column card. However
    // few column cards stay, those played need as many cards to go onto, so at least the
    // column cards that a largest such pairing leaves out must stay. Along the ranks, a card
    // of rank r left free by rank r - 1 can only serve rank r + 1, so serving each rank from
    // below first, then from above, makes a largest pairing.
    int unpartnered(const State &s) const
    {
        const int waste = wasteOf(s.key);
        const RankCounts cards = left(s);
        const auto supply = [&](int rank) {
            return rank < King ? countOf(cards, rank) + (rank == waste ? 1 : 0) : 0;
        };
        int left = 0;
        int freeBelow = 0; // cards of rank r - 1 that rank r - 2 left free
        int usedHere = 0;  // cards of rank r that rank r - 1 took
        for (int rank = 0; rank < Ranks; ++rank) {
            int needed = countOf(s.inColumns, rank);
            needed -= std::min(freeBelow, needed);
            const int above = std::min(needed, supply(rank + 1));
            left += needed - above;
            freeBelow = supply(rank) - usedHere;
            usedHere = above;
        }
        return left;
    }

    // Clearing the board needs a draw after every King on the waste but the last card.
    bool drawsShort(const State &s) const
    {
        const int inColumns = countOf(s.inColumns, King);
        const int kings = inColumns + (wasteOf(s.key) == King ? 1 : 0);
        const int needed = inColumns > 0 ? kings - 1 : kings;
        return needed > FStockCount - drawnOf(s.key);
    }

    void apply(State &s, int move)
    {
        int rank;
        if (move == DrawMove) {
            rank = FDrawRank[drawnOf(s.key)];
            s.key += 1u << DrawnShift;
        } else {
            const int height = heightOf(s.key, move);
            rank = FRank[move][height - 1];
            s.key -= 1u << (3 * move);
            s.exposed = withExposed(s.exposed, move, FExposedRank[move][height - 1]);
            s.rows &= ~(std::uint64_t{1} << (8 * move + height - 1));
            s.oddInColumns = std::uint8_t(s.oddInColumns - (rank & 1));
            s.inColumns -= one(rank);
            if (countOf(s.inColumns, rank) == 0)
                s.columnRanks &= std::uint16_t(~(1u << rank));
            --s.cardsLeft;
        }
        s.key = withWaste(s.key, rank);
        FLog[FLogLength++] = std::uint8_t(move);
    }

    // The tallest of the columns still to try: the columns left longest are the hardest to clear.
    static int nextColumn(std::uint32_t key, std::uint32_t fits)
    {
        int best = std::countr_zero(fits) / 4;
        int bestHeight = heightOf(key, best);
        for (fits &= fits - 1; fits != 0; fits &= fits - 1) {
            const int c = std::countr_zero(fits) / 4;
            if (heightOf(key, c) > bestHeight) {
                best = c;
                bestHeight = heightOf(key, c);
            }
        }
        return best;
    }

    void walk(int floor)
    {
        int depth = 1;
        while (depth > 0) {
            Frame &frame = FStack[depth - 1];
            if (frame.fits == 0) {
                --depth;
                continue;
            }
            const int move = nextColumn(frame.state.key, frame.fits);
            frame.fits &= ~(1u << (4 * move));

            FState = frame.state;
            FLogLength = frame.logLength;
            apply(FState, move);
            ++FPositions;
            const std::uint32_t fits = advance(FState);
            if (isEnd(FState, fits)) {
                finish();
                if (FBound <= floor)
                    return; // nothing can do better
            } else if (lowerBound(FState) < FBound && FSearch.insert(FState.key)
                       && !(FBound == 1 && startsShort(FState))) {
                // (The dearest test last: a position it rules out stays in the table as searched.)
                FStack[depth++] = Frame{FState, fits, std::uint8_t(FLogLength)};
            }
        }
    }

    Search &FSearch;
    Goal FGoal;
    std::uint8_t FRank[Columns][ColumnDepth];
    // The exposed card's rank by the column's height; an empty column shows a rank that
    // nothing goes onto.
    std::uint8_t FExposedRank[Columns][ColumnDepth + 1];
    std::array<std::uint64_t, Ranks> FRowsOfRank{}; // bit 8c + row for each column card of the rank
    std::uint8_t FDrawRank[MaxStock];
    // For each rank, the draws (bit k: the k-th) whose card a card of the rank fits onto;
    // none for an empty column's rank.
    std::array<std::uint16_t, 16> FDrawsTaking{};
    int FStockCount = 0;
    std::array<int, MaxStock + 1> FOddStarts;  // stock cards of an odd rank from the n-th draw on
    std::array<int, MaxStock + 1> FEvenStarts; // the same for even ranks, Kings left out
    std::array<RankCounts, MaxStock + 1> FInStock;       // the stock cards from the n-th draw on
    std::array<std::uint16_t, MaxStock + 1> FStockRanks; // and their ranks
    State FState;
    int FBound = 0;
    std::uint64_t FPositions = 0;
    std::array<Frame, MaxMoves + 1> FStack;
    std::array<std::uint8_t, MaxMoves> FLog;     // the moves from the position solved to the current one
    std::array<std::uint8_t, MaxMoves> FBestPath;
    int FLogLength = 0;
    int FBestLength = -1;
};

Search::Search(std::size_t tableEntries)
{
    std::size_t size = MinRegion;
    while (size * 2 <= tableEntries)
        size *= 2;
    FTable.assign(size, 0);
    FTouched.reserve(size);
}

Result Search::solve(const Position &position, Goal goal)
{
    useRegion(std::min(FTable.size(), MaxStartRegion));
    Run run(*this, position, goal);
    Result result = run.run();
    for (std::uint32_t slot : FTouched)
        FTable[slot] = 0;
    FTouched.clear();
    return result;
}

void Search::useRegion(std::size_t entries)
{
    FRegion = entries;
    FShift = 32 - std::countr_zero(entries);
}

bool Search::insert(std::uint32_t key)
{
    const std::uint32_t stored = key | StoredBit;
    const std::uint32_t hash = key * 0x9E3779B1u;
    // Eight slots side by side form a bucket; a full bucket gives up one of its slots.
    const std::uint32_t bucket = (hash >> FShift) & ~7u;
    for (std::uint32_t i = bucket; i < bucket + 8; ++i) {
        if (FTable[i] == stored)
            return false;
        if (FTable[i] == 0) {
            FTable[i] = stored;
            FTouched.push_back(i);
            if (FTouched.size() * 2 > FRegion && FRegion < FTable.size())
                grow();
            return true;
        }
    }
    FTable[bucket + (hash & 7u)] = stored;
    return true;
}

// A small search stays in a small part of the table, close to the processor; the part in use
// doubles, its entries moving along, whenever it is half full.
void Search::grow()
{
    std::vector<std::uint32_t> keys;
    keys.reserve(FTouched.size());
    for (std::uint32_t slot : FTouched) {
        keys.push_back(FTable[slot] & ~StoredBit);
        FTable[slot] = 0;
    }
    FTouched.clear();
    useRegion(FRegion * 2);
    for (std::uint32_t key : keys)
        insert(key);
}

Result Solve(const Position &position, Goal goal)
{
    thread_local Search search;
    return search.solve(position, goal);
}

std::optional<Move> BestMove(const Position &position)
{
    const Result result = Solve(position);
    if (result.moves.empty())
        return std::nullopt;
    return result.moves.front();
}

} // namespace Solver
