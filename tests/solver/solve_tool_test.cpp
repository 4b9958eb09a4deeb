// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/cardcode.h"
#include "solver/position.h"
#include "tests/solver/reference.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <map>

namespace {

// Holds one run of the tool: its exit code, with -1 standing for a run that did not end in a
// normal exit, and everything it wrote to stdout and stderr.
struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the tool at MORVANE_SOLVE_TOOL and waits up to 120 seconds; a timeout becomes a test
// failure naming the arguments, but the run is still returned so that each caller checks its own
// expectations.
ToolRun solve(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(MORVANE_SOLVE_TOOL), arguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << arguments.join(QLatin1Char(' ')).toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

// Each refused command line must exit with 2, print nothing to stdout, and put the usage line and
// the quoted value at fault on stderr.
TEST(SolveTool, BadArgumentsAreNamedAndExitWithTwo)
{
    // `named` is looked for as a substring of stderr; among the cases, a seed one past the 32-bit
    // range, a range whose first seed is above its last, thread counts of 0 and 257, and a seed
    // given together with --range are all refused.
    const struct {
        QStringList arguments;
        const char *named; // the value the message must quote, if any
    } cases[] = {
        {{"12x"}, "'12x'"},
        {{"4294967296"}, "'4294967296'"},
        {{"0x"}, "'0x'"},
        {{"-5"}, "'-5'"},
        {{"--colour", "1"}, "'--colour'"},
        {{"--range", "9", "3"}, "'9 3'"},
        {{"--range", "1", "0x1G"}, "'0x1G'"},
        {{"--range", "1"}, "--range needs FIRST and LAST"},
        {{"--threads", "0", "1"}, "'0'"},
        {{"--threads", "257", "1"}, "'257'"},
        {{"1", "--threads"}, "--threads needs a number"},
        {{"1", "--range", "1", "2"}, "not both"},
        {{}, "missing SEED"},
    };
    for (const auto &c : cases) {
        const QString what = c.arguments.join(QLatin1Char(' '));
        const ToolRun run = solve(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << what.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << what.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.named))) << what.toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String("usage: morvane-solve"))) << what.toStdString();
    }
    // Asking for help is the one usage that prints the usage line to stdout and exits with 0.
    const ToolRun help = solve({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(QLatin1String("usage: morvane-solve")));
}

TEST(SolveTool, PrintsTheBestResultAndMovesThatReachIt)
{
    // Seed 0 by number and in hex; the result must be the reference's, and the moves, read
    // back card by card, must play the deal to it.
    const int expected = ReferenceSearch().best(Solver::Position::fromSeed(0));
    // The decimal and hex spellings of seed 0 must give the same deal, so both are held to the
    // same result.
    for (const char *seed : {"0", "0x0"}) {
        const ToolRun run = solve({QLatin1String(seed)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Static, so the pattern is compiled once for both passes; it anchors the whole output to
        // one line ending in a newline, capturing the best count, the verdict, the positions
        // searched and the moves.
        static const QRegularExpression line(QStringLiteral(
            R"(^seed 0: best (\d+), (cleared|not cleared), (\d+) positions, moves (.*)\n$)"));
        const QRegularExpressionMatch match = line.match(run.out);
        ASSERT_TRUE(match.hasMatch()) << run.out.toStdString();
        EXPECT_EQ(match.captured(1).toInt(), expected);
        EXPECT_EQ(match.captured(2), expected == 0 ? QLatin1String("cleared") : QLatin1String("not cleared"));
        EXPECT_GT(match.captured(3).toInt(), 0);

        // Replays the printed moves on a fresh deal: "+XX" is a draw that must bring up card XX,
        // and "N:XX" plays the exposed card XX of column N.
        Solver::Position position = Solver::Position::fromSeed(0);
        for (const QString &move : match.captured(4).split(QLatin1Char(' '))) {
            if (move.startsWith(QLatin1Char('+'))) {
                EXPECT_EQ(CardCode(position.stockTop()), move.mid(1));
                position.play(Solver::Move{Solver::Move::Draw});
            } else {
                const int column = move.section(QLatin1Char(':'), 0, 0).toInt();
                // toInt gives 0 for text that is not a number, so this also catches a move that
                // could not be parsed.
                ASSERT_GE(column, 1) << move.toStdString();
                EXPECT_EQ(CardCode(position.exposed(column)), move.section(QLatin1Char(':'), 1));
                position.play(Solver::Move{column});
            }
        }
        // The moves must end the game with exactly the reference's count left, not merely some
        // count.
        EXPECT_TRUE(position.isFinished());
        EXPECT_EQ(position.cardsLeft(), expected);
    }
}

// Seeds 10 to 19 are solved on one thread and on three; the output must be identical, with one
// line per seed in ascending order.
TEST(SolveTool, RangeOnThreadsPrintsEveryDealInOrder)
{
    const ToolRun one = solve({QStringLiteral("--range"), QStringLiteral("10"), QStringLiteral("19")});
    const ToolRun two = solve({QStringLiteral("--range"), QStringLiteral("10"), QStringLiteral("19"),
                           QStringLiteral("--threads"), QStringLiteral("3")});
    ASSERT_EQ(one.exitCode, 0);
    ASSERT_EQ(two.exitCode, 0);
    EXPECT_EQ(one.out, two.out);
    const QStringList lines = one.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("seed %1: ").arg(10 + i))) << lines[i].toStdString();
}

// The reference search gives each of the 40 deals from seed 700 its best result, counted per
// result and for deals cleared.
TEST(SolveTool, SummaryCountsWhatTheReferenceFinds)
{
    const int first = 700;
    const int deals = 40;
    std::map<int, int> bests;
    int cleared = 0;
    for (int seed = first; seed < first + deals; ++seed) {
        const int best = ReferenceSearch().best(Solver::Position::fromSeed(std::uint32_t(seed)));
        ++bests[best];
        cleared += best == 0 ? 1 : 0;
    }
    const ToolRun run = solve({QStringLiteral("--summary"), QStringLiteral("--range"), QString::number(first),
                           QString::number(first + deals - 1), QStringLiteral("--threads"), QStringLiteral("2")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // The 95 % Wilson score interval of cleared / deals.
    const double z = 1.959963985, n = deals, p = double(cleared) / n;
    // Example: with 20 of 40 cleared, p = 0.5 and z²/n ≈ 0.096, so the centre is 0.5 and the
    // half-width is 0.148, giving 35.20 % .. 64.80 %.
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    const QString head = QStringLiteral("deals %1, cleared %2: %3 % (95 % interval %4 % .. %5 %)\n")
                             .arg(deals)
                             .arg(cleared)
                             .arg(100.0 * p, 0, 'f', 2)
                             .arg(100.0 * (centre - half), 0, 'f', 2)
                             .arg(100.0 * (centre + half), 0, 'f', 2);
    EXPECT_TRUE(run.out.startsWith(head)) << run.out.toStdString() << "expected first line:\n" << head.toStdString();

    std::map<int, int> printed;
    // A row holds a best result, the number of deals with it and a percentage; lines of any other
    // shape, such as the head, are skipped.
    static const QRegularExpression row(QStringLiteral(R"(^ *(\d+) +(\d+) +[0-9.]+ %$)"));
    for (const QString &line : run.out.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch())
            printed[match.captured(1).toInt()] = match.captured(2).toInt();
    }
    // The printed rows must hold exactly the reference's results and counts, with no result
    // missing and none extra.
    EXPECT_EQ(printed, bests);
}
