// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/dlg.h"
#include "core/game.h"

#include <QPointer>

#include <array>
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

// The program's one main window: the green card table with its menu bar and statistics
// strip. It shows the game through its 52 card controls, routes the menu commands, keeps its
// position between runs, and offers the game core its display and its host.
class TMainForm : public TDialog, public TableDisplay, public GameHost {
    Q_OBJECT

public:
    explicit TMainForm(QWidget *AOwner = nullptr);
    ~TMainForm() override;

    // The Options dialog is created right after this window; the first deal waits for it.
    void SetOptionsDialog(TOptionsDialog *dialog);

    TGame &Game() { return *FGame; }
    TCard *CardControl(CardId card) const { return FCards[card]; }
    TCardFlight &Flight() { return *FFlight; }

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

    // TableDisplay
    void setCardPosition(CardId card, int left, int top) override;
    void setCardFaceUp(CardId card, bool faceUp) override;
    void setCardSelected(CardId card, bool selected) override;
    void setCardVisible(CardId card, bool visible) override;
    void bringCardToFront(CardId card) override;
    void sendCardToBack(CardId card) override;
    void setCardActions(CardId card, TCardActions actions) override;
    bool isCardMoving(CardId card) const override;
    int menuBarHeight() const override;
    void processPendingEvents() override;
    bool moveCard(CardId card, int x, int y) override;

    // GameHost
    bool timeAttack() const override;
    bool cardsOnBoard() const override;
    bool cardsLeftOnDeck() const override;
    void setStatisticsText(const QString &text) override;
    void setClockText(const QString &text) override;
    QString clockText() const override;
    void setGameTimerEnabled(bool enabled) override;
    std::int64_t currentMSecs() const override;
    std::uint32_t shuffleSeed() override;
    QString timeSeparator() const override;
    void dealStarted() override;
    void openScoreDialog(int score, const QString &time) override;
    void gameEnded(int cardsLeft) override;
    int askQuestion(const QString &message) override;
    void closeMainWindow() override;

    QMenuBar *ActionMainMenuBar;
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
    void BuildStatisticsPanel();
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

    std::array<TCard *, CardCount> FCards{};
    TCardFlight *FFlight = nullptr;
    std::unique_ptr<TGame> FGame;
    QPointer<TOptionsDialog> FOptions;
    bool FActivated = false;
    bool FClosing = false;
    int FKeyPlace = 0;
    bool FClockRunning = false; // the game clock ticks until the game ends or the window closes
};

// The window the game shows while the program runs.
TMainForm *MainForm();
