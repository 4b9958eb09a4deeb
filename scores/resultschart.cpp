// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/resultschart.h"

#include "dialogs/dlg.h"
#include "base/error.h"

#include <QLocale>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace {

constexpr int MaxValueSteps = 5;
constexpr int XLabelEvery = 5; // the cards-left axis is numbered at 0, 5, 10, ..., 35
constexpr int TickLength = 3;
constexpr int Gap = 4;         // between a number and its axis, and around the plot
// A cleared board is the result every game aims at: its bar wears the colour of the table.
const QColor ClearedColour(0, 128, 0);

QString text(const char *key, const QString &designed)
{
    try {
        return LanguageText(QStringLiteral("StatisticsDialog"), QString::fromLatin1(key), designed);
    } catch (const MorvaneError &) {
        // The translation of the window has reported the unreadable file already.
        return designed;
    }
}

} // namespace

TResultsChart::TResultsChart(QWidget *parent) : QWidget(parent)
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void TResultsChart::SetStatistics(const TGameStatistics &statistics)
{
    FStatistics = statistics;
    setAccessibleDescription(Description(statistics));
    update();
}

QString TResultsChart::Description(const TGameStatistics &statistics)
{
    const QLocale locale;
    QStringList results;
    for (int n = 0; n < TGameStatistics::ResultCount; ++n) {
        const int count = statistics.Results[n];
        if (count <= 0)
            continue;
        results << (n == 1 ? text("ChartOneCardLeft", QStringLiteral("1 card left: %1")).arg(locale.toString(count))
                           : text("ChartResult", QStringLiteral("%1 cards left: %2"))
                                 .arg(locale.toString(n), locale.toString(count)));
    }
    QString description =
        text("ChartPlayed", QStringLiteral("Games played: %1.")).arg(locale.toString(qlonglong(statistics.Played())));
    if (!results.isEmpty())
        description += u' ' + results.join(QStringLiteral("; "));
    return description;
}

void TResultsChart::SetEmptyText(const QString &text)
{
    FEmptyText = text;
    update();
}

QSize TResultsChart::sizeHint() const { return {400, 220}; }

TChartScale TResultsChart::Scale() const { return ChartScale(FStatistics.MostFrequent(), MaxValueSteps); }

QRect TResultsChart::PlotRect() const
{
    // Room on the left for the widest count, below for one line of numbers.
    const QFontMetrics metrics = fontMetrics();
    const int left = Gap + metrics.horizontalAdvance(QString::number(Scale().Top)) + Gap + TickLength;
    const int bottom = height() - (Gap + metrics.height() + TickLength);
    const int top = Gap + metrics.height() / 2;
    const int right = width() - Gap - metrics.horizontalAdvance(QStringLiteral("35")) / 2;
    // The columns share the width equally; what is left over goes to the right margin.
    const int columnWidth = std::max(1, (right - left) / TGameStatistics::ResultCount);
    return {left, top, columnWidth * TGameStatistics::ResultCount, std::max(1, bottom - top)};
}

QRect TResultsChart::ColumnRect(int cardsLeft) const
{
    const QRect plot = PlotRect();
    const int columnWidth = plot.width() / TGameStatistics::ResultCount;
    return {plot.left() + cardsLeft * columnWidth, plot.top(), columnWidth, plot.height()};
}

QRect TResultsChart::BarRect(int cardsLeft) const
{
    const int count = FStatistics.Results[cardsLeft];
    if (count <= 0)
        return {};
    const QRect column = ColumnRect(cardsLeft);
    // At least a pixel high, so that a single game beside thousands still shows.
    const int height = std::max(1, int(double(count) * column.height() / double(Scale().Top) + 0.5));
    const int inset = column.width() >= 4 ? 1 : 0;
    return {column.left() + inset, column.bottom() + 1 - height, column.width() - 2 * inset, height};
}

void TResultsChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette colours = palette();
    const QRect plot = PlotRect();
    const QFontMetrics metrics = fontMetrics();
    const TChartScale scale = Scale();

    // Value axis: a grid line and a number at every step.
    QColor grid = colours.color(QPalette::Text);
    grid.setAlpha(50);
    for (std::int64_t value = 0; value <= scale.Top; value += scale.Step) {
        const int y = plot.bottom() - int(double(value) * (plot.height() - 1) / double(scale.Top) + 0.5);
        painter.setPen(grid);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(colours.color(QPalette::Text));
        painter.drawLine(plot.left() - TickLength, y, plot.left() - 1, y);
        const QRect number(0, y - metrics.height() / 2, plot.left() - TickLength - Gap, metrics.height());
        painter.drawText(number, Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }

    for (int n = 0; n < TGameStatistics::ResultCount; ++n) {
        const QRect bar = BarRect(n);
        if (!bar.isEmpty())
            painter.fillRect(bar, n == 0 ? ClearedColour : colours.color(QPalette::Highlight));
    }

    // Cards-left axis: the base line, and numbers under every fifth column.
    painter.setPen(colours.color(QPalette::Text));
    painter.drawLine(plot.left(), plot.bottom(), plot.right(), plot.bottom());
    painter.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());
    for (int n = 0; n < TGameStatistics::ResultCount; n += XLabelEvery) {
        const int x = ColumnRect(n).center().x();
        painter.drawLine(x, plot.bottom() + 1, x, plot.bottom() + TickLength);
        const QString number = QString::number(n);
        const int width = metrics.horizontalAdvance(number);
        painter.drawText(QRect(x - width, plot.bottom() + TickLength + 1, 2 * width, metrics.height()),
                         Qt::AlignHCenter | Qt::AlignTop, number);
    }

    if (FStatistics.Played() == 0 && !FEmptyText.isEmpty())
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, FEmptyText);
}
