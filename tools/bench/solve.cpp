// SPDX-License-Identifier: GPL-3.0-or-later
// morvane-bench-solve: how fast the solver is over a fixed range of deals, for the verdict
// (can the board be cleared) and for the best result, on one thread and on all of them.
// Times are taken both on the wall clock and as the thread's own processor time, which a
// busy machine does not inflate.

#include "solver/search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Processor time used so far by the calling thread alone, in seconds. The difference between two
// calls on the same thread measures that thread's own work, and time spent waiting for a processor
// is not counted.
double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// steady_clock never runs backward, so the difference between two calls is elapsed time even if
// the system clock is changed. Only differences mean anything, because the epoch is unspecified.
double wallSeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Reads this process's high-water mark of resident memory from the VmHWM line, whose value the
// kernel gives in kB. atol skips the spaces after the colon and stops at the unit. Returns -1 when
// the file or the line is absent.
long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// Totals from one pass over the deals. dealSeconds holds one entry per deal and is sorted
// ascending before run returns, so percentile can index it directly.
struct Pass {
    double wall = 0;
    double cpu = 0;                  // summed over the threads
    std::uint64_t positions = 0;
    std::uint64_t cleared = 0;
    std::vector<double> dealSeconds; // processor time of each deal
};

// Builds every position before timing starts, so dealing is not measured. Threads then take deal
// indices from a shared atomic counter until it passes deals, so faster threads take more deals
// and no deal is solved twice. Each thread writes only its own dealSeconds and cpu slots and adds
// its totals to the atomics once at the end, so no lock is needed.
Pass run(std::uint32_t first, std::uint32_t deals, unsigned threads, Solver::Goal goal)
{
    Pass pass;
    pass.dealSeconds.assign(deals, 0);
    std::vector<Solver::Position> positions;
    positions.reserve(deals);
    for (std::uint32_t i = 0; i < deals; ++i)
        positions.push_back(Solver::Position::fromSeed(first + i));

    std::atomic<std::uint32_t> next{0};
    std::atomic<std::uint64_t> positionsSearched{0}, cleared{0};
    std::vector<double> cpu(threads, 0);
    const auto work = [&](unsigned t) {
        Solver::Search search;
        const double start = threadSeconds();
        std::uint64_t searched = 0, clear = 0;
        // fetch_add returns the previous value. With deals = 3 and two threads, indices 0, 1 and 2
        // are solved, and the draws of 3 and 4 end the two loops.
        for (std::uint32_t i; (i = next.fetch_add(1)) < deals;) {
            const double before = threadSeconds();
            const Solver::Result result = search.solve(positions[i], goal);
            pass.dealSeconds[i] = threadSeconds() - before;
            searched += result.positionsSearched;
            clear += result.clearable ? 1 : 0;
        }
        cpu[t] = threadSeconds() - start;
        positionsSearched += searched;
        cleared += clear;
    };
    const double start = wallSeconds();
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work, t);
    // The calling thread is worker 0, so a pass with threads = 1 starts no extra thread.
    work(0);
    for (std::thread &thread : pool)
        thread.join();
    // The wall time includes starting and joining the threads as well as solving.
    pass.wall = wallSeconds() - start;
    for (double c : cpu)
        pass.cpu += c;
    pass.positions = positionsSearched;
    pass.cleared = cleared;
    std::sort(pass.dealSeconds.begin(), pass.dealSeconds.end());
    return pass;
}

// Nearest-rank lookup on an ascending vector. For example, p = 0.5 over 20000 deals gives 0.5 ×
// 19999 + 0.5 = 10000 after truncation. The min keeps p = 1 in bounds. The vector must not be
// empty; run gives one entry per deal and deals is at least 1.
double percentile(const std::vector<double> &sorted, double p)
{
    return sorted[std::min(sorted.size() - 1, std::size_t(p * double(sorted.size() - 1) + 0.5))];
}

void report(const char *goal, unsigned threads, std::uint32_t deals, const Pass &pass)
{
    // Mpos/s is millions of positions per processor second. Median, p99 and max are deal times in
    // microseconds; max is back() because the vector is sorted. pos is the mean number of
    // positions per deal, and the last column is the share of deals cleared.
    std::printf("%-8s %2u  %9.0f  %9.0f  %7.2f  %7.1f  %7.1f  %7.1f  %7.1f  %6.2f %%\n", goal, threads,
                deals / pass.wall, threads * deals / pass.cpu, pass.positions / pass.cpu / 1e6,
                1e6 * percentile(pass.dealSeconds, 0.5), 1e6 * percentile(pass.dealSeconds, 0.99),
                1e6 * pass.dealSeconds.back(), double(pass.positions) / deals, 100.0 * pass.cleared / deals);
}

} // namespace

int main(int argc, char **argv)
{
    std::uint32_t first = 0;
    // By default the range is deals 0 to 19999. hardware_concurrency may return 0, so the max
    // keeps all at least 1.
    std::uint32_t deals = 20000;
    unsigned all = std::max(1u, std::thread::hardware_concurrency());
    // Options are read as name-value pairs. An unknown name is skipped along with its value.
    // strtoul gives 0 for text that is not a number, and --deals and --threads raise that to 1.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::uint32_t value = std::uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
        if (std::strcmp(argv[i], "--first") == 0)
            first = value;
        else if (std::strcmp(argv[i], "--deals") == 0)
            deals = std::max<std::uint32_t>(1, value);
        else if (std::strcmp(argv[i], "--threads") == 0)
            all = std::max<std::uint32_t>(1, value);
    }
    // An even argc means an odd number of words after the program name, so some option lacks its
    // value.
    if (argc % 2 == 0) {
        std::fputs("usage: morvane-bench-solve [--first SEED] [--deals N] [--threads N]\n", stderr);
        return 2;
    }

    std::printf("deals %u..%u, %u threads for \"all\"; deal times are processor time, in us\n", first,
                first + deals - 1, all);
    std::printf("%-8s %2s  %9s  %9s  %7s  %7s  %7s  %7s  %7s  %8s\n", "goal", "th", "deals/s", "deals/cpu-s",
                "Mpos/s", "median", "p99", "max", "pos", "cleared");
    // Verdict runs before best result. Each goal first gets an untimed run over at most 500 deals,
    // so the costs of a first run do not fall into the measured single-thread pass.
    for (Solver::Goal goal : {Solver::Goal::Verdict, Solver::Goal::BestResult}) {
        const char *name = goal == Solver::Goal::Verdict ? "verdict" : "best";
        run(first, std::min<std::uint32_t>(deals, 500), 1, goal); // warm-up
        report(name, 1, deals, run(first, deals, 1, goal));
        if (all > 1)
            report(name, all, deals, run(first, deals, all, goal));
    }
    // The peak covers the whole run, all passes and threads together. The table size is asked of a
    // freshly built Search.
    std::printf("peak resident memory: %ld KiB; solver table: %zu KiB a thread\n", peakResidentKiB(),
                Solver::Search().tableBytes() / 1024);
    return 0;
}
