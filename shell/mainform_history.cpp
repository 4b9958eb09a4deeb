// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's part in the history of games and the rules: the Statistics and How to
// Play commands.
#include "shell/mainform.h"

#include "scores/statisticsdialog.h"
#include "shell/howtoplaydialog.h"

#include <QAction>
#include <QMenu>

void TMainForm::BuildHistoryActions(QMenu *game, QMenu *help)
{
    FileStatisticsAction = NewAction("FileStatisticsAction", QStringLiteral("S&tatistics..."), QKeySequence(),
                                     &TMainForm::FileStatisticsActionExecute);
    HelpHowToPlayAction = NewAction("HelpHowToPlayAction", QStringLiteral("&How to Play..."), Qt::Key_F1,
                                    &TMainForm::HelpHowToPlayActionExecute);
    // After the score table in the Game menu; the rules come first under Help.
    const QList<QAction *> entries = game->actions();
    game->insertAction(entries.value(entries.indexOf(FileScoreAction) + 1), FileStatisticsAction);
    help->insertAction(HelpAboutAction, HelpHowToPlayAction);
}

void TMainForm::FileStatisticsActionExecute() { GetStatisticsDialog()->Open(); }

void TMainForm::HelpHowToPlayActionExecute() { GetHowToPlayDialog()->Open(); }
