// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/statisticsdialog.h"

#include "common/common.h"
#include "base/error.h"
#include "dialogs/guard.h"
#include "dialogs/messagebox.h"
#include "scores/resultschart.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The one live Statistics window. GetStatisticsDialog sets it and the destructor clears it, so
// once a window has deleted itself on close, the next call builds a fresh one.
TStatisticsDialog *StatisticsDialog = nullptr;

// This is both the window's object name and the section under which LanguageText looks up this
// window's texts.
const QString Section = QStringLiteral("StatisticsDialog");
constexpr QSize DesignClientSize(620, 290);
// Stands in for the average and the best figure when the statistics give no value.
const QString NoFigure = QStringLiteral("\u2013");
const QString NoGamesText = QStringLiteral("No games played yet");
constexpr QSize ButtonSize(75, 25); // at least, as the program's other dialogs have them

// The text is plain, so a caption or figure holding "<" is never read as rich text.
QLabel *newLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TStatisticsDialog::TStatisticsDialog(QWidget *AOwner) : TDialog(AOwner)
{
    setObjectName(Section);
    setWindowTitle(QStringLiteral("Statistics"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Because of delete-on-close, the window is gone once exec returns in Open, and the destructor
    // then resets the shared pointer.
    setAttribute(Qt::WA_DeleteOnClose);

    ResultsChart = new TResultsChart(this);
    ResultsChart->setObjectName(QStringLiteral("ResultsChart"));
    // The English text shows until showEvent asks for its translation.
    ResultsChart->SetEmptyText(NoGamesText);
    YAxisLabel = newLabel(this, "YAxisLabel", QStringLiteral("Games"));
    XAxisLabel = newLabel(this, "XAxisLabel", QStringLiteral("Cards left on the board at the end"));
    XAxisLabel->setAlignment(Qt::AlignHCenter);

    PlayedLabel = newLabel(this, "PlayedLabel", QStringLiteral("Games played:"));
    ClearedLabel = newLabel(this, "ClearedLabel", QStringLiteral("Boards cleared:"));
    CurrentStreakLabel = newLabel(this, "CurrentStreakLabel", QStringLiteral("Current streak:"));
    LongestStreakLabel = newLabel(this, "LongestStreakLabel", QStringLiteral("Longest streak:"));
    AverageLabel = newLabel(this, "AverageLabel", QStringLiteral("Average cards left:"));
    BestLabel = newLabel(this, "BestLabel", QStringLiteral("Fewest cards left:"));
    PlayedFigure = newLabel(this, "PlayedFigure", QString());
    ClearedFigure = newLabel(this, "ClearedFigure", QString());
    CurrentStreakFigure = newLabel(this, "CurrentStreakFigure", QString());
    LongestStreakFigure = newLabel(this, "LongestStreakFigure", QString());
    AverageFigure = newLabel(this, "AverageFigure", QString());
    BestFigure = newLabel(this, "BestFigure", QString());

    ResetButton = new QPushButton(QStringLiteral("&Reset..."), this);
    ResetButton->setObjectName(QStringLiteral("ResetButton"));
    // Reset never becomes the default button by taking focus, so Enter keeps pressing Close.
    ResetButton->setAutoDefault(false);
    connect(ResetButton, &QPushButton::clicked, this, [this] { guarded([this] { ResetButtonClick(); }); });
    CloseButton = new QPushButton(QStringLiteral("&Close"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);
    for (QPushButton *button : {ResetButton, CloseButton})
        button->setMinimumSize(ButtonSize);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

    // The chart with its axis titles on the left, the figures on the right, the buttons below.
    auto *chart = new QVBoxLayout;
    chart->setSpacing(2);
    chart->addWidget(YAxisLabel);
    chart->addWidget(ResultsChart, 1);
    chart->addWidget(XAxisLabel);

    auto *figures = new QGridLayout;
    figures->setHorizontalSpacing(12);
    figures->setVerticalSpacing(8);
    const std::pair<QLabel *, QLabel *> rows[] = {
        {PlayedLabel, PlayedFigure},         {ClearedLabel, ClearedFigure},
        {CurrentStreakLabel, CurrentStreakFigure}, {LongestStreakLabel, LongestStreakFigure},
        {AverageLabel, AverageFigure},       {BestLabel, BestFigure},
    };
    int row = 0;
    for (const auto &[caption, figure] : rows) {
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        figures->addWidget(caption, row, 0);
        figures->addWidget(figure, row++, 1);
    }
    // After the loop row is 6, so the stretch sits below the last figure and keeps the six rows
    // together at the top of their column.
    figures->setRowStretch(row, 1);

    auto *top = new QHBoxLayout;
    top->setSpacing(16);
    top->addLayout(chart, 1);
    top->addLayout(figures);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ResetButton);
    buttons->addStretch();
    buttons->addWidget(CloseButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);

    setFixedSize(DesignClientSize);
    recordDesignSize();
}

TStatisticsDialog::~TStatisticsDialog()
{
    // The pointer is cleared only when it names this window, so another instance leaves it alone.
    if (StatisticsDialog == this)
        StatisticsDialog = nullptr;
}

void TStatisticsDialog::Open()
{
    // The statistics are read before the window is shown, so the showEvent that exec triggers has
    // them to display. If this read throws, exec is never reached.
    FStatistics = LoadGameStatistics(GetIniFileName());
    const QPoint centre = MainWindowCentre();
    CentreWindowAt(this, centre.x(), centre.y());
    exec();
}

void TStatisticsDialog::showEvent(QShowEvent *event)
{
    TDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring the window.
    // Only the non-spontaneous show that exec brings about rewrites the figures.
    if (event->spontaneous())
        return;
    // This runs after TDialog::showEvent, so the figures written here stand over whatever that
    // call left in the labels.
    ShowStatistics();
    try {
        ResultsChart->SetEmptyText(LanguageText(Section, QStringLiteral("NoGames"), NoGamesText));
    } catch (const MorvaneError &) {
        // The translation of this showing has reported the unreadable file already.
    }
}

void TStatisticsDialog::ShowStatistics()
{
    // The default locale groups digits as the user expects, so 12345 games read "12,345" in an
    // English locale.
    const QLocale locale;
    const auto count = [&locale](std::int64_t value) { return locale.toString(qlonglong(value)); };
    PlayedFigure->setText(count(FStatistics.Played()));
    ClearedFigure->setText(count(FStatistics.Cleared()));
    CurrentStreakFigure->setText(count(FStatistics.CurrentStreak));
    LongestStreakFigure->setText(count(FStatistics.LongestStreak));
    const std::optional<double> average = FStatistics.Average();
    // The average shows with one decimal, so 4.67 reads "4.7".
    AverageFigure->setText(average ? locale.toString(*average, 'f', 1) : NoFigure);
    const std::optional<int> best = FStatistics.Best();
    BestFigure->setText(best ? count(*best) : NoFigure);
    // The chart is drawn from the same statistics as the figures.
    ResultsChart->SetStatistics(FStatistics);
}

void TStatisticsDialog::ResetButtonClick()
{
    if (!ConfirmDialog(LanguageText(Section, QStringLiteral("ResetQuestion"),
                                    QStringLiteral("Reset statistics, are you sure?"))))
        return;
    // The file is reset before the copy in memory. If ResetGameStatistics throws, FStatistics and
    // the figures stay as they were.
    ResetGameStatistics(GetIniFileName());
    // The default TGameStatistics is an empty record, and the figures are redrawn from it.
    FStatistics = TGameStatistics();
    ShowStatistics();
}

TStatisticsDialog *GetStatisticsDialog()
{
    if (!StatisticsDialog)
        StatisticsDialog = new TStatisticsDialog(MainWindow());
    // The style adjustment runs on every call, including for a window built earlier.
    AdjustDialogToStyle(StatisticsDialog);
    return StatisticsDialog;
}
