// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/scoredialog.h"

#include "common/common.h"
#include "base/error.h"
#include "dialogs/guard.h"
#include "dialogs/messagebox.h"
#include "scores/qvstringgrid.h"
#include "style/styleengine.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <memory>

namespace {

constexpr QSize NativeClientSize(398, 446);
constexpr QSize CustomStyleClientSize(402, 454);
constexpr int BottomPanelHeight = 37;
constexpr int PanelPadding = 6;
constexpr QSize ButtonSize(88, 25);
// SetDefaultRowHeight adds the grid line, so each row's section is 19 pixels.
constexpr int RowHeight = 18;
// The last column fills the rest of the grid's width.
constexpr std::array<int, 4> ColWidths = {31, 116, 84, 74};

// Set by GetScoreDialog and cleared by FormDestroy; null before first use.
TScoreDialog *ScoreDialog = nullptr;

// Deletes the dialog while the application still runs, when no main window took it along.
void destroyScoreDialog() { delete ScoreDialog; }

// The action is owned by the list object and goes with it.
QAction *newAction(QObject *list, const char *name, const char *caption)
{
    auto *action = new QAction(QString::fromLatin1(caption), list);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QPushButton *newActionButton(QWidget *parent, const char *name, QAction *action)
{
    // The button's caption is read once from the action. A click triggers the action, so the
    // button and the action run one handler.
    auto *button = new QPushButton(action->text(), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(ButtonSize);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

} // namespace

TScoreDialog::TScoreDialog(QWidget *AOwner)
    : TOkOnlyDialog(QStringLiteral("ScoreDialog"), QStringLiteral("Score"), AOwner)
{
    // A plain object holding the actions, owned by the dialog.
    ActionList = new QObject(this);
    ActionList->setObjectName(QStringLiteral("ActionList"));
    OKAction = newAction(ActionList, "OKAction", "&OK");
    connect(OKAction, &QAction::triggered, this, [this] { guarded([this] { OKActionExecute(); }); });
    ResetRecordsAction = newAction(ActionList, "ResetRecordsAction", "&Reset Records");
    connect(ResetRecordsAction, &QAction::triggered, this,
            [this] { guarded([this] { ResetRecordsActionExecute(); }); });

    ClientPanel = new QWidget(this);
    ClientPanel->setObjectName(QStringLiteral("ClientPanel"));
    auto *clientLayout = new QVBoxLayout(ClientPanel);
    clientLayout->setContentsMargins(PanelPadding, PanelPadding, PanelPadding, 0);
    StringGrid = new TQVStringGrid(ClientPanel);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColumnCount(TScoreTable::ColumnCount);
    // The row count is taken from the table before SetFixedRows, because SetFixedRows throws when
    // the fixed rows outnumber the rows.
    StringGrid->setRowCount(FTable.rowCount());
    StringGrid->SetFixedRows(1);
    StringGrid->SetDefaultRowHeight(RowHeight);
    for (int col = 0; col < int(ColWidths.size()); ++col)
        StringGrid->SetColWidth(col, ColWidths[col]);
    StringGrid->SetLastColFillsWidth(true);
    // The dialog's fixed size is made to fit the grid, so neither scroll bar is ever shown.
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setAutoScroll(false);
    clientLayout->addWidget(StringGrid);
    // Only the first argument, the new current row, is taken. When ShowTable selects the table's
    // own row, the row equals selectedRow and nothing is written back.
    connect(StringGrid, &QTableWidget::currentCellChanged, this, [this](int row) {
        // The row the player picks stays selected for the next opening.
        if (row >= StringGrid->FixedRows() && row != FTable.selectedRow())
            guarded([this, row] { FTable.setSelectedRow(row); });
    });

    BottomPanel = new QWidget(this);
    BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    BottomPanel->setFixedHeight(BottomPanelHeight);
    auto *bottomLayout = new QHBoxLayout(BottomPanel);
    bottomLayout->setContentsMargins(PanelPadding, PanelPadding, PanelPadding, PanelPadding);
    OKButton = newActionButton(BottomPanel, "OKButton", OKAction);
    // Enter in the dialog triggers OK.
    OKButton->setDefault(true);
    ResetRecordsButton = newActionButton(BottomPanel, "ResetRecordsButton", ResetRecordsAction);
    bottomLayout->addWidget(OKButton);
    bottomLayout->addStretch();
    bottomLayout->addWidget(ResetRecordsButton);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ClientPanel);
    layout->addWidget(BottomPanel);

    // The grid passes Tab on to the next widget, so this order runs grid, OK, Reset Records.
    setTabOrder(StringGrid, OKButton);
    setTabOrder(OKButton, ResetRecordsButton);
    StringGrid->setFocus();

    SetSizeForStyle();
    ShowTable();
}

TScoreDialog::~TScoreDialog() { FormDestroy(); }

void TScoreDialog::FormDestroy()
{
    // The shared pointer is cleared only when it points at this dialog, so another instance being
    // destroyed leaves it alone.
    if (ScoreDialog == this)
        ScoreDialog = nullptr;
}

void TScoreDialog::SetSizeForStyle()
{
    setFixedSize(IsCustomStyleActive() ? CustomStyleClientSize : NativeClientSize);
}

void TScoreDialog::Open(int Score, const QString &Time)
{
    // The table is emptied and then read from the ini file, so each opening shows the stored
    // table.
    FTable.ClearScores();
    FTable.LoadScores(GetIniFileName());
    if (Score != -1 && FTable.IsNewRecord(Score, Time)) {
        // The name dialog is owned here and deleted once the name has been read.
        const std::unique_ptr<TYourNameDialog> nameDialog(GetYourNameDialog());
        nameDialog->ShowModal();
        InsertNewScore(nameDialog->Name(), Score, Time);
    }
    // This runs again even after InsertNewScore, so the table is shown also when no new score was
    // added.
    ShowTable();
    ShowModal();
}

void TScoreDialog::InsertNewScore(const QString &Name, int Score, const QString &Time)
{
    FTable.InsertNewScore(Name, Score, Time);
    ShowTable();
}

void TScoreDialog::ShowTable()
{
    for (int row = 0; row < FTable.rowCount(); ++row)
        for (int col = 0; col < FTable.columnCount(); ++col)
            StringGrid->SetCells(col, row, FTable.cell(col, row));
    StringGrid->SetRow(FTable.selectedRow());
}

void TScoreDialog::OKActionExecute()
{
    // OK is the only way out, so a table that cannot be stored is reported and the dialog
    // closes all the same: the player is never locked in it.
    try {
        FTable.SaveScores(GetIniFileName());
    } catch (const MorvaneError &error) {
        ErrorDialog(error.message());
    }
    accept();
}

void TScoreDialog::ResetRecordsActionExecute()
{
    // The reset changes only the table in memory. The stored file changes only when OK saves it.
    if (!ConfirmDialog(QStringLiteral("Reset records, are you sure?")))
        return;
    FTable.ClearScores();
    ShowTable();
}

TScoreDialog *GetScoreDialog()
{
    if (!ScoreDialog) {
        // The dialog is a child of the main window. If the window deletes it first, FormDestroy
        // nulls the pointer and the post routine deletes null, which does nothing.
        ScoreDialog = new TScoreDialog(MainWindow());
        // The static initialiser registers the post routine once, on the first creation only.
        [[maybe_unused]] static const bool cleanupAdded = (qAddPostRoutine(destroyScoreDialog), true);
    }
    // Resized on every call, as the visual style may have changed since the last opening.
    ScoreDialog->SetSizeForStyle();
    return ScoreDialog;
}
