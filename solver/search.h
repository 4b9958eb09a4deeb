// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "solver/position.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Solver {

enum class Goal {
    BestResult, // the fewest cards the columns can be left with, and moves that get there
    Verdict,    // only whether the columns can be cleared; stops at the first way found
};

struct Result {
    // The fewest cards the columns can be left with (0: cleared). With Goal::Verdict it is
    // known only when the board can be cleared, and is -1 otherwise.
    int bestLeft = -1;
    bool clearable = false;
    // Moves from the position to a finished game with bestLeft cards left; empty when the
    // game is already over, or with Goal::Verdict for a board that cannot be cleared.
    std::vector<Move> moves;
    // Positions entered by the search. Only positions with a choice of moves go into the
    // table, so a position passed by forced moves counts again each time it is reached, as
    // does one met again after it fell out of the table.
    std::uint64_t positionsSearched = 0;
};

// An exact search over the positions a game can still reach. It walks them depth first with
// a stack of its own (a game has at most 35 + 16 moves), makes forced moves at once, and
// remembers the positions with a choice already searched in a table of fixed size: when the
// table is full, older entries give way, which costs time, never exactness. One Search serves
// one thread; reuse it for many positions.
class Search {
public:
    static constexpr std::size_t DefaultTableEntries = std::size_t{1} << 18;

    // The table holds `tableEntries` positions (rounded down to a power of two, at least 8),
    // four bytes each, allocated once.
    explicit Search(std::size_t tableEntries = DefaultTableEntries);

    Result solve(const Position &position, Goal goal = Goal::BestResult);

    std::size_t tableEntries() const { return FTable.size(); }
    std::size_t tableBytes() const { return FTable.size() * sizeof(std::uint32_t); }

private:
    class Run;

    static constexpr std::size_t MinRegion = 8;
    static constexpr std::size_t MaxStartRegion = 4096;

    // Records a position; false when the table holds it already.
    bool insert(std::uint32_t key);
    void useRegion(std::size_t entries);
    void grow();

    std::vector<std::uint32_t> FTable;   // 0 = empty, else the position's key with bit 31 set
    std::vector<std::uint32_t> FTouched; // slots filled by the current solve, to empty them after
    std::size_t FRegion = 0;             // the first FRegion slots are in use
    int FShift = 0;
};

// Solves with a table kept per thread.
Result Solve(const Position &position, Goal goal = Goal::BestResult);

// The first move of a best way on from the position, or none when the game is over.
std::optional<Move> BestMove(const Position &position);

} // namespace Solver
