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

int rankOf(CardId card) { return int(cardValue(card)); }

} // namespace

// The state of one solve: the cards by rank, the counts that the lower bounds need, the
// stack of the walk and the best finish found so far.
class Search::Run {
public:
    Run(Search &search, const Position &position, Goal goal) : FSearch(search), FGoal(goal)
    {
        position.validate();
        for (int c = 0; c < Columns; ++c) {
            FExposedRank[c][0] = NoRank;
            for (int row = 0; row < position.heights[c]; ++row) {
                const int rank = rankOf(position.columns[c][row]);
                FRank[c][row] = std::uint8_t(rank);
                FExposedRank[c][row + 1] = std::uint8_t(rank);
                ++FInColumns[rank];
                ++FLeft[rank];
            }
            FRootKey |= std::uint32_t(position.heights[c]) << (3 * c);
        }
        FStockCount = position.stockCount;
        for (int k = 0; k < FStockCount; ++k) {
            FDrawRank[k] = std::uint8_t(rankOf(position.stock[FStockCount - 1 - k]));
            ++FLeft[FDrawRank[k]];
        }
        FRootKey = withWaste(FRootKey, rankOf(position.waste));
        for (int k = FStockCount - 1; k >= 0; --k) {
            const int rank = FDrawRank[k];
            FOddStarts[k] = FOddStarts[k + 1] + (rank & 1);
            FEvenStarts[k] = FEvenStarts[k + 1] + (rank != King && !(rank & 1) ? 1 : 0);
        }
        for (int rank = 0; rank < Ranks; ++rank) {
            FOddInColumns += (rank & 1) * FInColumns[rank];
            if (FInColumns[rank] > 0)
                FColumnRanks |= 1u << rank;
            if (FLeft[rank] > 0)
                FLiveRanks |= 1u << rank;
        }
        FCardsLeft = position.cardsLeft();
    }

    Result run()
    {
        Result result;
        // A finish must leave fewer cards than this to count: any finish for the best result,
        // only a cleared board for the verdict.
        FBound = FGoal == Goal::Verdict ? 1 : FCardsLeft + 1;
        std::uint32_t key = FRootKey;
        FPositions = 1;
        const std::uint8_t fits = advance(key);
        if (isEnd(key, fits)) {
            finish();
        } else {
            const int floor = FBound == 1 && startsShort(key) ? 1 : lowerBound(key);
            if (floor < FBound) {
                FSearch.insert(key);
                FStack[0] = Frame{key, fits, std::uint8_t(FLogLength)};
                walk(floor);
            }
        }
        result.positionsSearched = FPositions;
        if (FBestLength >= 0) {
            result.bestLeft = FBound;
            result.clearable = FBound == 0;
            for (int i = 0; i < FBestLength; ++i)
                result.moves.push_back(Move{FBestPath[i] == DrawMove ? Move::Draw : FBestPath[i] + 1});
        }
        return result;
    }

private:
    // A position where the player has a choice: two or more column cards fit.
    struct Frame {
        std::uint32_t key;
        std::uint8_t fits;      // columns whose card fits and is still to be tried
        std::uint8_t logLength; // the moves made to get here
    };

    // A move made, with the rank it put on the waste, so that it can be taken back.
    struct Step {
        std::uint8_t move;
        std::uint8_t rank;
    };

    std::uint8_t fitting(std::uint32_t key) const
    {
        const unsigned accepted = Accepted[wasteOf(key)];
        unsigned fits = 0;
        for (int c = 0; c < Columns; ++c)
            fits |= (accepted >> FExposedRank[c][heightOf(key, c)] & 1u) << c;
        return std::uint8_t(fits);
    }

    bool isEnd(std::uint32_t key, std::uint8_t fits) const
    {
        return FCardsLeft == 0 || (fits == 0 && drawnOf(key) == FStockCount);
    }

    // Makes the moves that are the only ones allowed (one card fits, or none and the stock is
    // drawn) until the game ends or the player has a choice. The positions passed have the
    // value of the one reached, so only that one needs bounds and the table.
    std::uint8_t advance(std::uint32_t &key)
    {
        for (;;) {
            const std::uint8_t fits = fitting(key);
            if ((fits & (fits - 1)) != 0 || isEnd(key, fits))
                return fits;
            apply(key, fits != 0 ? std::countr_zero(unsigned(fits)) : DrawMove);
            ++FPositions;
        }
    }

    // A finished game: the best so far when it leaves fewer cards.
    void finish()
    {
        if (FCardsLeft < FBound) {
            FBound = FCardsLeft;
            for (int i = 0; i < FLogLength; ++i)
                FBestPath[i] = FLog[i].move;
            FBestLength = FLogLength;
        }
    }

    // The fewest cards that can be left from here: a column card none of whose neighbours
    // can ever reach the waste stays, with every card above it; and each King needs a Queen
    // of its own on the waste, since nothing goes onto a King.
    int lowerBound(std::uint32_t key) const
    {
        const int waste = wasteOf(key);
        std::uint16_t dead = std::uint16_t(~acceptedOntoAny(FLiveRanks | (1u << waste)) & FColumnRanks);
        const int queens = FLeft[Queen] + (waste == Queen ? 1 : 0);
        const int surplusKings = FInColumns[King] - queens;
        const int unpaired = parityShort(key);
        if (FBound == 1)
            return dead != 0 || surplusKings > 0 || unpaired > 0 || drawsShort(key) ? 1 : 0;
        dead |= unstarted(waste);
        if (dead == 0 && surplusKings <= 0)
            return unpaired;

        int stuck = 0;
        std::array<int, 4> kingCosts{};
        int kings = 0;
        for (int c = 0; c < Columns; ++c) {
            const int height = heightOf(key, c);
            int blocked = 0;
            int above = 0; // rows down to the previous King of this column
            for (int row = 0; row < height; ++row) {
                const int rank = FRank[c][row];
                if (dead >> rank & 1u)
                    blocked = row + 1;
                if (rank == King && kings < int(kingCosts.size())) {
                    kingCosts[kings++] = row + 1 - above;
                    above = row + 1;
                }
            }
            stuck += blocked;
        }
        if (surplusKings > 0) {
            // Leaving m of the Kings costs at least, for each, the King and the cards between
            // it and the King above it in its column: the m cheapest such stretches.
            int kingStuck = 0;
            for (int i = 0; i < surplusKings; ++i) {
                const auto cheapest = std::min_element(kingCosts.begin() + i, kingCosts.begin() + kings);
                std::iter_swap(kingCosts.begin() + i, cheapest);
                kingStuck += kingCosts[i];
            }
            stuck = std::max(stuck, kingStuck);
        }
        return std::max(stuck, unpaired);
    }

    // Each play changes the parity of the waste's rank, so a run of plays from one waste card
    // takes at most one card more of the other parity than of that card's own. With the waste
    // top and the stock cards left as the runs' starts (a King starts none), whichever parity
    // the columns hold too many of beyond that must stay.
    int parityShort(std::uint32_t key) const
    {
        const int drawn = drawnOf(key);
        const int waste = wasteOf(key);
        int oddStarts = FOddStarts[drawn] + (waste != King && (waste & 1) ? 1 : 0);
        int evenStarts = FEvenStarts[drawn] + (waste != King && !(waste & 1) ? 1 : 0);
        const int odd = FOddInColumns;
        const int even = FCardsLeft - odd;
        return std::max({0, even - odd - oddStarts, odd - even - evenStarts});
    }

    // The ranks of the stretches (see startsShort) next to which no run can start: none of
    // their cards can ever be played.
    std::uint16_t unstarted(int waste) const
    {
        unsigned starts = 0;
        for (int rank = 0; rank < King; ++rank)
            if (FLeft[rank] > FInColumns[rank] || rank == waste)
                starts |= 1u << rank;
        unsigned result = 0;
        for (unsigned rest = FColumnRanks; rest != 0;) {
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
    bool startsShort(std::uint32_t key) const
    {
        const int waste = wasteOf(key);
        std::array<int, Ranks> starts{};
        for (int rank = 0; rank < King; ++rank)
            starts[rank] = FLeft[rank] - FInColumns[rank] + (rank == waste ? 1 : 0);
        for (int rank = 0; rank < Ranks;) {
            if (!(FColumnRanks >> rank & 1u)) {
                ++rank;
                continue;
            }
            const int low = rank;
            int imbalance = 0;
            for (; rank < Ranks && (FColumnRanks >> rank & 1u); ++rank)
                imbalance += rank & 1 ? FInColumns[rank] : -FInColumns[rank];
            int needed = std::max({1, imbalance, -imbalance, rank == Ranks ? FInColumns[King] : 0});
            for (int start = std::max(low - 1, 0); start <= std::min(rank, King - 1) && needed > 0; ++start) {
                const int taken = std::min(starts[start], needed);
                starts[start] -= taken;
                needed -= taken;
            }
            if (needed > 0)
                return true;
        }
        return false;
    }

    // Clearing the board needs a draw after every King on the waste but the last card.
    bool drawsShort(std::uint32_t key) const
    {
        const int kings = FInColumns[King] + (wasteOf(key) == King ? 1 : 0);
        const int needed = FInColumns[King] > 0 ? kings - 1 : kings;
        return needed > FStockCount - drawnOf(key);
    }

    void apply(std::uint32_t &key, int move)
    {
        int rank;
        if (move == DrawMove) {
            rank = FDrawRank[drawnOf(key)];
            key += 1u << DrawnShift;
        } else {
            const int height = heightOf(key, move);
            rank = FRank[move][height - 1];
            key -= 1u << (3 * move);
            FOddInColumns -= rank & 1;
            if (--FInColumns[rank] == 0)
                FColumnRanks &= ~(1u << rank);
            --FCardsLeft;
        }
        if (--FLeft[rank] == 0)
            FLiveRanks &= ~(1u << rank);
        key = withWaste(key, rank);
        FLog[FLogLength++] = Step{std::uint8_t(move), std::uint8_t(rank)};
    }

    // Takes back the moves made since the log was `length` long.
    void undoTo(int length)
    {
        while (FLogLength > length) {
            const Step step = FLog[--FLogLength];
            if (step.move != DrawMove) {
                ++FInColumns[step.rank];
                FOddInColumns += step.rank & 1;
                FColumnRanks |= 1u << step.rank;
                ++FCardsLeft;
            }
            ++FLeft[step.rank];
            FLiveRanks |= 1u << step.rank;
        }
    }

    // The tallest of the columns still to try: the columns left longest are the hardest to clear.
    int nextColumn(std::uint32_t key, unsigned fits) const
    {
        int best = std::countr_zero(fits);
        int bestHeight = heightOf(key, best);
        for (fits &= fits - 1; fits != 0; fits &= fits - 1) {
            const int c = std::countr_zero(fits);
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
            undoTo(frame.logLength);
            if (frame.fits == 0) {
                --depth;
                continue;
            }
            const int move = nextColumn(frame.key, frame.fits);
            frame.fits &= std::uint8_t(~(1u << move));

            std::uint32_t key = frame.key;
            apply(key, move);
            ++FPositions;
            const std::uint8_t fits = advance(key);
            if (isEnd(key, fits)) {
                finish();
                if (FBound <= floor)
                    return; // nothing can do better
            } else if (lowerBound(key) < FBound && FSearch.insert(key) && !(FBound == 1 && startsShort(key))) {
                // (The dearest test last: a position it rules out stays in the table as searched.)
                FStack[depth++] = Frame{key, fits, std::uint8_t(FLogLength)};
            }
        }
    }

    Search &FSearch;
    Goal FGoal;
    std::uint8_t FRank[Columns][ColumnDepth]{};
    // The exposed card's rank by the column's height; an empty column shows a rank that
    // nothing goes onto.
    std::uint8_t FExposedRank[Columns][ColumnDepth + 1]{};
    std::uint8_t FDrawRank[MaxStock]{};
    int FStockCount = 0;
    std::array<int, Ranks> FInColumns{}; // column cards still there, by rank
    std::array<int, Ranks> FLeft{};      // column and stock cards still there, by rank
    int FOddInColumns = 0;               // column cards of an odd rank (Two, Four, ...)
    std::array<int, MaxStock + 1> FOddStarts{};  // stock cards of an odd rank from the n-th draw on
    std::array<int, MaxStock + 1> FEvenStarts{}; // the same for even ranks, Kings left out
    unsigned FColumnRanks = 0;           // the ranks with a count in FInColumns
    unsigned FLiveRanks = 0;             // the ranks with a count in FLeft
    int FCardsLeft = 0;
    std::uint32_t FRootKey = 0;
    int FBound = 0;
    std::uint64_t FPositions = 0;
    std::array<Frame, MaxMoves + 1> FStack{};
    std::array<Step, MaxMoves> FLog{}; // the moves from the position solved to the current one
    int FLogLength = 0;
    std::array<std::uint8_t, MaxMoves> FBestPath{};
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
