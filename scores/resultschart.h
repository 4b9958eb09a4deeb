// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scores/gamestatistics.h"

#include <QWidget>

// The histogram of results as a bar chart: one bar per number of cards left (0 to 35) on
// a value axis of round steps, with the numbers of both axes. The axis titles are labels of
// the window around it. Colours come from the palette, so every visual style suits it. Its
// accessible description states the figures for those who cannot see the bars.
class TResultsChart : public QWidget {
    Q_OBJECT
public:
    explicit TResultsChart(QWidget *parent = nullptr);

    void SetStatistics(const TGameStatistics &statistics);
    const TGameStatistics &Statistics() const { return FStatistics; }
    // Shown across the empty chart before the first game.
    void SetEmptyText(const QString &text);
    QString EmptyText() const { return FEmptyText; }

    // Where the bar of a result stands, in the chart's coordinates: its full column (the
    // bar itself fills the lower part of it, in proportion to its count).
    QRect ColumnRect(int cardsLeft) const;
    // The rectangle of the bar drawn for a result; empty for a result that never occurred.
    QRect BarRect(int cardsLeft) const;
    TChartScale Scale() const;

    QSize sizeHint() const override;

    // "Games played: 12. 0 cards left: 2; 5 cards left: 10", in the configured language.
    static QString Description(const TGameStatistics &statistics);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect PlotRect() const;

    TGameStatistics FStatistics;
    QString FEmptyText;
};
