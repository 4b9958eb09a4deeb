// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/dlg.h"
#include "core/game.h"

#include <QPointer>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class TCard;
class TCardFlight;
class TOptionsDialog;
class TQVImageList;
class TTableView;
class TWindowHost;

// The program's one main window: the green card table with its menu bar and statistics
// strip. It makes the game, the table view that shows it and the host that serves it, routes
// the menu commands and the keys, and keeps its position between runs.
class TMainForm : public TDialog {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *AOwner = nullptr);
    ~TMainForm() override;

    // The Options dialog is created once this window is on the screen; the first deal waits
    // for it.
    void SetOptionsDialog(TOptionsDialog *dialog);

    TGame &Game() { return *FGame; }
    TTableView &Table() { return *FTable; }
    TWindowHost &Host() { return *FHost; }
    TCard *CardControl(CardId card) const;
    TCardFlight &Flight();
    int menuBarHeight() const;

    // The menu bar's top-level menu Index, entry SubIndex (both from 0).
    QAction *GetMenuItem(int Index, int SubIndex) const;

    void ResizeForStyle();
    void LoadWindowPosition();
    void SaveWindowState();

    // The menu commands.
    void FileNewGameActionExecute();
    void FileOptionsActionExecute();
    void FileScoreActionExecute();
    void FileExitActionExecute();
    void HelpAboutActionExecute();
    // The history of games and the rules (mainform_history.cpp).
    void FileStatisticsActionExecute();
    void HelpHowToPlayActionExecute();
    void SelectStyleActionExecute(QAction *Sender);
    // The deal commands (mainform_deals.cpp).
    void GameRestartDealActionExecute();
    void GameDealNumberActionExecute();
    void GameClearableDealsActionExecute();
    void GameHintActionExecute();
    void GameUndoActionExecute();

    QMenuBar *ActionMainMenuBar;
    // The host's statistics strip, its labels and the game timer.
    QWidget *PStatistics;
    QLabel *L_Statistics;
    QLabel *LTime;
    TQVImageList *MenuImageList;
    QAction *FileNewGameAction;
    QAction *FileOptionsAction;
    QAction *FileScoreAction;
    QAction *FileExitAction;
    QAction *HelpAboutAction;
    QAction *FileStatisticsAction;
    QAction *HelpHowToPlayAction;
    QAction *GameRestartDealAction;
    QAction *GameDealNumberAction;
    QAction *GameClearableDealsAction;
    QAction *GameHintAction;
    QAction *GameUndoAction;
    QLabel *TableNote = nullptr; // the deal's number, what a finished deal allowed, what a hint found
    QAction *SelectStyleAction; // carries the Style submenu's caption, which a language file may translate
    QMenu *StyleMenu;
    QTimer *GameTimer;

    // The keyboard's place on the table: 1..7 a column's exposed card, 8 the stock, 0 hidden.
    int KeyCursorPlace() const { return FKeyPlace; }
    QWidget *KeyCursor = nullptr;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void FormCreate();
    void FormActivate();
    void CreateCards();
    void BuildStyleMenu();
    void BuildMenus();
    void BuildHistoryActions(QMenu *game, QMenu *help);
    void BuildDealActions(QMenu *game);
    void ApplyDealSettings();
    void UpdateDealActions();
    void ShowTableNote(const QString &note);
    void ShowDealNote();
    void ShowDealResult(int cardsLeft);
    void NoteAssistance();
    bool ConfirmLeavingGame();
    // Keyboard play (mainform_keyboard.cpp).
    void BuildKeyCursor();
    void HideKeyCursor();
    void MoveKeyCursor(int step);
    void PlaceKeyCursor();
    CardId KeyCursorCard(int place) const;
    void PlayWithKeyboard(CardId card);
    void ApplyOptions();
    void LayOutBars();
    QAction *NewAction(const char *name, const QString &caption, const QKeySequence &shortcut,
                       void (TMainForm::*handler)());

    std::unique_ptr<TTableView> FTable;
    std::unique_ptr<TWindowHost> FHost;
    std::unique_ptr<TGame> FGame;
    QPointer<QObject> FAccessibleCards; // which control shows which card, for screen readers
    bool FActivated = false;
    bool FActivationWaiting = false; // activated before the Options dialog was there
    int FKeyPlace = 0;
};

// The window the game shows while the program runs.
TMainForm *MainForm();
