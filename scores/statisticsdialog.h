// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/dlg.h"
#include "scores/gamestatistics.h"

class QLabel;
class QPushButton;
class TResultsChart;

// The Statistics window: the chart of results with the figures beside it, and a reset that
// asks first. It reads the settings file when it opens and is built afresh for every opening;
// it deletes itself when it closes.
class TStatisticsDialog : public TDialog {
    Q_OBJECT
public:
    explicit TStatisticsDialog(QWidget *AOwner = nullptr);
    ~TStatisticsDialog() override;

    // Reads the statistics and shows the window modally; it is gone when this returns.
    // Raises MorvaneError, showing nothing, when the settings file cannot be read.
    void Open();
    // Asks whether to reset; on Yes erases the statistics from the settings file.
    void ResetButtonClick();

    TResultsChart *ResultsChart;
    QLabel *YAxisLabel;
    QLabel *XAxisLabel;
    QLabel *PlayedLabel;
    QLabel *ClearedLabel;
    QLabel *CurrentStreakLabel;
    QLabel *LongestStreakLabel;
    QLabel *AverageLabel;
    QLabel *BestLabel;
    // The figures, in the order of their captions above.
    QLabel *PlayedFigure;
    QLabel *ClearedFigure;
    QLabel *CurrentStreakFigure;
    QLabel *LongestStreakFigure;
    QLabel *AverageFigure;
    QLabel *BestFigure;
    QPushButton *ResetButton;
    QPushButton *CloseButton;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Writes the figures; after translation too, so that a language file never replaces them.
    void ShowStatistics();

    TGameStatistics FStatistics;
};

// The Statistics window, built when there is none; sized for the active style every time.
TStatisticsDialog *GetStatisticsDialog();
