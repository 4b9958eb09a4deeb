// SPDX-License-Identifier: GPL-3.0-or-later
// morvane-solve: solves deals by number (the deal that morvane-deal prints for the same
// seed): the fewest cards the columns can be left with, whether they can be cleared, and the
// moves that get there; or, over a range of deals, the share that can be cleared.

#include "core/cardcode.h"
#include "core/deck.h"
#include "solver/search.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

const char Usage[] =
    "usage: morvane-solve [options] SEED...\n"
    "       morvane-solve [options] --range FIRST LAST\n"
    "  SEED, FIRST, LAST  32-bit numbers, decimal or hex with 0x; the range includes both ends\n"
    "  --threads N        solve on N threads (1 to 256, default 1)\n"
    "  --summary          instead of a line a deal: the share of deals that can be cleared,\n"
    "                     with its 95 % interval, and how many deals allow each best result\n"
    "  --verdict          only whether each deal can be cleared (faster; no best result\n"
    "                     or moves for the others)\n"
    "A line a deal: seed, best result (cards left), cleared or not, positions searched, and\n"
    "the moves: C:CARD plays CARD from column C, +CARD draws CARD from the stock.\n";

// Prints the problem and then the full usage text to stderr, and returns 2, which main passes on
// as the exit status for every bad command line.
int usageError(const std::string &problem)
{
    std::fprintf(stderr, "morvane-solve: %s\n%s", problem.c_str(), Usage);
    return 2;
}

// Seeds, range ends and thread counts are all read the way morvane-deal reads a seed.
std::optional<std::uint32_t> parseNumber(std::string_view text)
{
    // The argument bytes go through the local 8-bit encoding into a QString for ParseSeed, so a
    // thread count such as 0x10 is accepted just as a seed would be.
    return ParseSeed(QString::fromLocal8Bit(text.data(), qsizetype(text.size())));
}

// Holds one deal's result next to its seed, so that worker threads can fill a block and the main
// thread can print it later in seed order.
struct Solved {
    std::uint32_t seed = 0;
    Solver::Result result;
};

// A move records only a column or a draw, so the card names are found by replaying the moves from
// the deal's starting position.
std::string movesText(std::uint32_t seed, const std::vector<Solver::Move> &moves)
{
    Solver::Position position = Solver::Position::fromSeed(seed);
    std::string text;
    for (const Solver::Move &move : moves) {
        if (!text.empty())
            text += ' ';
        // The card is named before the move is played, because playing it changes the stock top or
        // the exposed card of that column.
        if (move.isDraw())
            text += '+' + std::string(qPrintable(CardCode(position.stockTop())));
        else
            text += std::to_string(move.column) + ':' + qPrintable(CardCode(position.exposed(move.column)));
        // Advancing the position here keeps the next move's card name in step with the line of
        // play.
        position.play(move);
    }
    return text;
}

void printLine(const Solved &solved, Solver::Goal goal)
{
    const Solver::Result &r = solved.result;
    // A negative bestLeft means the search gave no best result, and it prints as "?".
    const std::string best = r.bestLeft >= 0 ? std::to_string(r.bestLeft) : std::string("?");
    std::string line = "seed " + std::to_string(solved.seed) + ": best " + best + ", "
                       + (r.clearable ? "cleared" : "not cleared") + ", "
                       + std::to_string(r.positionsSearched) + " positions";
    // In Verdict mode the moves are listed only for deals that can be cleared.
    if (goal == Solver::Goal::BestResult || r.clearable)
        line += ", moves " + (r.moves.empty() ? std::string("none") : movesText(solved.seed, r.moves));
    std::puts(line.c_str());
}

// The Wilson score interval of a share, for 95 % confidence.
std::pair<double, double> wilson(std::uint64_t hits, std::uint64_t total)
{
    // z is the two-sided 95 % quantile of the standard normal distribution.
    const double z = 1.959963984540054;
    const double n = double(total);
    // main always passes at least one deal, so n is never zero here.
    const double p = double(hits) / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    // The ends are clamped to 0 and 1; for example, 0 hits in 100 gives a centre and a half-width
    // both near 0.0185, so the low end could round slightly below zero.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

void printSummary(std::uint64_t deals, std::uint64_t cleared, const std::map<int, std::uint64_t> &bests,
                  std::uint64_t positions, Solver::Goal goal)
{
    const auto [low, high] = wilson(cleared, deals);
    std::printf("deals %llu, cleared %llu: %.2f %% (95 %% interval %.2f %% .. %.2f %%)\n",
                static_cast<unsigned long long>(deals), static_cast<unsigned long long>(cleared),
                100.0 * double(cleared) / double(deals), 100.0 * low, 100.0 * high);
    std::printf("positions searched: %llu, %.0f a deal\n", static_cast<unsigned long long>(positions),
                double(positions) / double(deals));
    // The table of best results is printed only when the search was asked for best results.
    if (goal != Solver::Goal::BestResult)
        return;
    std::puts("best result  deals  share");
    // std::map iterates in ascending key order, so rows run from the fewest cards left upward.
    for (const auto &[best, count] : bests)
        std::printf("%11d  %5llu  %5.2f %%\n", best, static_cast<unsigned long long>(count),
                    100.0 * double(count) / double(deals));
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::uint32_t> seeds;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> range;
    unsigned threads = 1;
    bool summary = false;
    Solver::Goal goal = Solver::Goal::BestResult;

    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        // Takes the next argument as this option's value by advancing i, so the main loop skips
        // it; the name passed in is not used.
        const auto value = [&](const char *what) -> std::optional<std::string_view> {
            if (i + 1 >= argc)
                return std::nullopt;
            (void)what;
            return std::string_view(argv[++i]);
        };
        if (argument == "--help" || argument == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        } else if (argument == "--summary") {
            summary = true;
        } else if (argument == "--verdict") {
            goal = Solver::Goal::Verdict;
        } else if (argument == "--threads") {
            const auto text = value("N");
            if (!text)
                return usageError("--threads needs a number N");
            const auto n = parseNumber(*text);
            if (!n || *n == 0 || *n > 256)
                return usageError("bad thread count '" + std::string(*text) + "': not a number from 1 to 256");
            threads = *n;
        } else if (argument == "--range") {
            if (range)
                return usageError("--range given twice");
            const auto first = value("FIRST");
            // LAST is read only when FIRST was there, so a missing FIRST and a missing LAST give
            // the same error.
            const auto last = first ? value("LAST") : std::nullopt;
            if (!last)
                return usageError("--range needs FIRST and LAST");
            const auto from = parseNumber(*first);
            if (!from)
                return usageError("bad FIRST '" + std::string(*first) + "': not a 32-bit number, decimal or hex with 0x");
            const auto to = parseNumber(*last);
            if (!to)
                return usageError("bad LAST '" + std::string(*last) + "': not a 32-bit number, decimal or hex with 0x");
            if (*to < *from)
                return usageError("bad range '" + std::string(*first) + " " + std::string(*last) + "': LAST is below FIRST");
            range = {*from, *to};
        } else if (argument.size() > 1 && argument[0] == '-') {
            return usageError("unknown option '" + std::string(argument) + "'");
        } else if (const auto seed = parseNumber(argument)) {
            seeds.push_back(*seed);
        } else {
            return usageError("bad SEED '" + std::string(argument) + "': not a 32-bit number, decimal or hex with 0x");
        }
    }
    if (range && !seeds.empty())
        return usageError("give either SEEDs or --range, not both");
    if (!range && seeds.empty())
        return usageError("missing SEED or --range");

    const std::uint64_t first = range ? range->first : 0;
    // The count is worked out in 64 bits because the full range 0 to 0xFFFFFFFF holds 2^32 deals,
    // which does not fit in 32 bits.
    const std::uint64_t count = range ? std::uint64_t(range->second) - range->first + 1 : seeds.size();
    const auto seedAt = [&](std::uint64_t index) {
        // For a range, first + index never exceeds LAST, so the narrowing to 32 bits loses
        // nothing.
        return range ? std::uint32_t(first + index) : seeds[index];
    };

    std::uint64_t cleared = 0;
    std::uint64_t positions = 0;
    std::map<int, std::uint64_t> bests;
    // Deals are solved in blocks shared out among the threads, and printed in order.
    const std::uint64_t blockSize = 4096;
    std::vector<Solved> block;
    // Blocks of at most 4096 deals keep memory bounded, and each block is printed only after every
    // thread working on it has finished.
    for (std::uint64_t start = 0; start < count; start += blockSize) {
        block.assign(std::min(blockSize, count - start), Solved{});
        // next hands out block indices one at a time, so each entry is written by exactly one
        // thread and needs no lock.
        std::atomic<std::size_t> next{0};
        const auto work = [&] {
            // k is assigned in the loop condition, and a thread stops once the counter passes the
            // end of the block.
            for (std::size_t k; (k = next.fetch_add(1)) < block.size();) {
                block[k].seed = seedAt(start + k);
                block[k].result = Solver::Solve(Solver::Position::fromSeed(block[k].seed), goal);
            }
        };
        std::vector<std::thread> pool;
        // This starts threads - 1 extra threads, capped by the block size, and the calling thread
        // works too; for example, with 8 threads and a final block of 3 deals, 2 extra threads are
        // started.
        for (unsigned t = 1; t < std::min<std::uint64_t>(threads, block.size()); ++t)
            pool.emplace_back(work);
        work();
        // Joining before the block is read makes every worker's writes visible to the main thread.
        for (std::thread &thread : pool)
            thread.join();
        for (const Solved &solved : block) {
            cleared += solved.result.clearable ? 1 : 0;
            positions += solved.result.positionsSearched;
            // Only deals with a known best result are counted in the table, so its counts may add
            // up to fewer than the number of deals.
            if (solved.result.bestLeft >= 0)
                ++bests[solved.result.bestLeft];
            if (!summary)
                printLine(solved, goal);
        }
    }
    if (summary)
        printSummary(count, cleared, bests, positions, goal);
    return 0;
}
