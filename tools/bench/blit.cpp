// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the CPU figure of a whole game: moves a card picture along the flight paths a
// game flew (as morvane-bench-flight --game --record wrote them), one path point per tick of
// the same 20 ms precise timer, and does nothing else: each frame puts back the table under
// the card's last place and blits the card at its next one.
//
//   morvane-bench-blit FILE       (lines "FROM_X FROM_Y TO_X TO_Y STEP")
//
// Prints the process's CPU time over all the flights and how each kept time, in the form of
// morvane-bench-flight --game.

#include "cards/flightpath.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

constexpr int FrameInterval = 20;
constexpr QSize CardSize(73, 97);

struct Flight {
    QPoint from, to;
    int step = 0;
};

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The table and one card on it; the card's place changes only through moveTo.
class Table : public QWidget {
public:
    Table() : FTable(573, 406, QImage::Format_RGB32), FCard(CardSize, QImage::Format_RGB32)
    {
        setWindowTitle(QStringLiteral("blit floor"));
        setFixedSize(FTable.size());
        setAttribute(Qt::WA_OpaquePaintEvent);
        FTable.fill(QColor(0, 128, 0));
        FCard.fill(Qt::white);
        QPainter painter(&FCard);
        painter.setPen(Qt::black);
        painter.drawRect(QRect(QPoint(0, 0), CardSize - QSize(1, 1)));
    }

    void moveTo(QPoint at)
    {
        const QRect before(FAt, CardSize);
        FAt = at;
        repaint(before | QRect(FAt, CardSize));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        const QRect area = event->rect();
        painter.drawImage(area.topLeft(), FTable, area);
        painter.drawImage(FAt, FCard);
    }

private:
    QImage FTable;
    QImage FCard;
    QPoint FAt{-CardSize.width(), 0};
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: morvane-bench-blit FILE\n");
        return 2;
    }
    QFile file(args[1]);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    std::vector<Flight> flights;
    QTextStream in(&file);
    while (!in.atEnd()) {
        Flight f;
        int fx = 0, fy = 0, tx = 0, ty = 0;
        in >> fx >> fy >> tx >> ty >> f.step;
        if (in.status() != QTextStream::Ok)
            break;
        f.from = QPoint(fx, fy);
        f.to = QPoint(tx, ty);
        flights.push_back(f);
        in.skipWhiteSpace();
    }
    if (flights.empty()) {
        std::fprintf(stderr, "no flights in %s\n", qPrintable(args[1]));
        return 1;
    }

    Table table;
    table.show();
    // Let the window come up before the flights, as the game has dealt before its first.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();

    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(FrameInterval);
    int exact = 0;
    int within = 0;
    const double cpuStart = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    for (const Flight &f : flights) {
        table.moveTo(f.from);
        const QList<QPoint> points = FlightPath::Points(f.from, f.to, f.step);
        QEventLoop loop;
        int frames = 0;
        const QMetaObject::Connection tick = QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            table.moveTo(points[frames]);
            if (++frames == points.size()) {
                timer.stop();
                loop.quit();
            }
        });
        QElapsedTimer clock;
        clock.start();
        timer.start();
        loop.exec();
        QObject::disconnect(tick);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        const double target = double(points.size()) * FrameInterval;
        exact += frames == points.size() ? 1 : 0;
        within += std::abs(ms - target) <= 0.1 * target ? 1 : 0;
    }
    const double cpuMs = processCpuMs() - cpuStart;
    std::printf("blit cpu_ms=%.1f wall_ms=%.1f flights=%zu exact=%d within10=%d\n", cpuMs,
                double(wall.nsecsElapsed()) / 1e6, flights.size(), exact, within);
    return 0;
}
