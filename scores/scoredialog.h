// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scores/scoretable.h"
#include "scores/yournamedialog.h"

class QAction;
class QPushButton;
class TQVStringGrid;

// Shows the high-score table, asks for the player's name when a result earns a place, and
// stores the table when the player closes it with OK, the only way to close it. The grid
// keeps its selected row between openings; its contents are read anew at every opening.
class TScoreDialog : public TOkOnlyDialog {
    Q_OBJECT
public:
    explicit TScoreDialog(QWidget *AOwner = nullptr);
    ~TScoreDialog() override;

    // The client size for the active visual style: a custom style's frame takes less room
    // than the platform's, and the window keeps its outer size plus a little.
    void SetSizeForStyle();

    // Reads the stored table; when Score is not -1 and the result earns a place, asks for
    // the player's name and ranks the result in; then shows the table modally until OK.
    // Score -1 only shows the table.
    void Open(int Score, const QString &Time);
    // Ranks a result in with today's date and selects its row.
    void InsertNewScore(const QString &Name, int Score, const QString &Time);

private:
    void OKActionExecute();
    void ResetRecordsActionExecute();
    void FormDestroy();
    // Copies the table into the grid and selects the table's selected row.
    void ShowTable();

    TScoreTable FTable;
    QWidget *ClientPanel;
    TQVStringGrid *StringGrid;
    QWidget *BottomPanel;
    QObject *ActionList;
    QAction *OKAction;
    QAction *ResetRecordsAction;
    QPushButton *OKButton;
    QPushButton *ResetRecordsButton;
};

// The one score dialog, made on first use and kept to the end of the run; every call sizes
// it for the active visual style.
TScoreDialog *GetScoreDialog();
