// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/mainform.h"

#include "access/accessibility.h"
#include "cards/cardflight.h"
#include "common/common.h"
#include "base/error.h"
#include "dialogs/guard.h"
#include "dialogs/messagebox.h"
#include "resources/resources.h"
#include "scores/scoredialog.h"
#include "options/optionsdialog.h"
#include "settings/settings.h"
#include "shell/aboutdialog.h"
#include "shell/qvimagelist.h"
#include "shell/startup.h"
#include "shell/tableview.h"
#include "shell/windowhost.h"
#include "style/styleengine.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

QPointer<TMainForm> &mainFormInstance()
{
    static QPointer<TMainForm> form;
    return form;
}

// The client area as designed; a custom style adds half its frame (the classic frame of
// 6 x 28 pixels) to the outer size.
constexpr int DesignClientWidth = 573;
constexpr int DesignClientHeight = 406;
constexpr int FrameWidth = 6;
constexpr int FrameHeight = 28;
// The strip along the top of the outer frame that the player drags the window by.
constexpr int TitleBarHeight = FrameHeight - FrameWidth / 2;

// Whether a window whose outer frame starts at topLeft can still be dragged back: some of its
// title bar lies on a screen.
bool TitleBarOnAScreen(QPoint topLeft, int outerWidth)
{
    const QRect titleBar(topLeft, QSize(outerWidth, TitleBarHeight));
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen *screen) { return screen->geometry().intersects(titleBar); });
}

// The menu bar's own colours: grey disabled entries, and a selected entry shown as black text
// on white rather than in the platform's selection colours. A custom style's sheet paints
// over them.
void ApplyMenuColourMap(QWidget *menu)
{
    QPalette palette = menu->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(109, 109, 109));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, Qt::white);
        palette.setColor(group, QPalette::HighlightedText, Qt::black);
    }
    menu->setPalette(palette);
}

constexpr int StatisticsHeight = 25;

const QColor TableGreen(0, 128, 0);

// The style's name as an action name: spaces removed, and anything else that is not a
// letter, digit or underscore dropped, so that translation keys can name it.
QString styleActionName(const QString &styleName)
{
    QString name;
    for (const QChar c : styleName)
        if (c.isLetterOrNumber() || c == u'_')
            name += c;
    return name + QStringLiteral("StyleSelectAction");
}

} // namespace

TMainForm *MainForm() { return mainFormInstance(); }

TMainForm::TMainForm(QWidget *AOwner) : TDialog(AOwner)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Morvane"));
    setWindowIcon(Resource::ProgramIcon(Resource::WindowIconMaxSize));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setClosesOnEscape(false);
    setFont(DesignFont(11));
    resize(DesignClientWidth, DesignClientHeight);

    MenuImageList = new TQVImageList(16, 16, this);
    MenuImageList->setObjectName(QStringLiteral("MenuImageList"));
    MenuImageList->Add(Resource::Picture(Resource::MenuExit));
    MenuImageList->Add(Resource::Picture(Resource::MenuAbout));

    BuildMenus();
    FHost = std::make_unique<TWindowHost>(this);
    PStatistics = FHost->PStatistics;
    L_Statistics = FHost->L_Statistics;
    LTime = FHost->LTime;
    GameTimer = FHost->GameTimer;
    recordDesignSize();

    mainFormInstance() = this;
    SetMainWindow(this);
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The game goes before the table and the host it plays through, and what screen readers
    // learn of the cards before the game.
    delete FAccessibleCards;
    FGame.reset();
    FTable.reset();
    if (mainFormInstance() == this)
        SetMainWindow(nullptr);
}

QAction *TMainForm::NewAction(const char *name, const QString &caption, const QKeySequence &shortcut,
                              void (TMainForm::*handler)())
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    addAction(action);
    return action;
}

void TMainForm::BuildMenus()
{
    ActionMainMenuBar = new QMenuBar(this);
    ActionMainMenuBar->setObjectName(QStringLiteral("ActionMainMenuBar"));
    ActionMainMenuBar->setNativeMenuBar(false);
    ActionMainMenuBar->setFont(DesignFont(12));

    FileNewGameAction = NewAction("FileNewGameAction", QStringLiteral("&New Game"), Qt::Key_F2,
                                  &TMainForm::FileNewGameActionExecute);
    FileOptionsAction = NewAction("FileOptionsAction", QStringLiteral("&Options..."), Qt::Key_F7,
                                  &TMainForm::FileOptionsActionExecute);
    FileScoreAction = NewAction("FileScoreAction", QStringLiteral("&Score..."), Qt::Key_F9,
                                &TMainForm::FileScoreActionExecute);
    FileExitAction = NewAction("FileExitAction", QStringLiteral("&Exit"), QKeySequence(),
                               &TMainForm::FileExitActionExecute);
    FileExitAction->setIcon(MenuImageList->Icon(0));
    HelpAboutAction = NewAction("HelpAboutAction", QStringLiteral("&About..."), QKeySequence(),
                                &TMainForm::HelpAboutActionExecute);
    HelpAboutAction->setIcon(MenuImageList->Icon(1));
    SelectStyleAction = new QAction(QStringLiteral("&Style"), this);
    SelectStyleAction->setObjectName(QStringLiteral("SelectStyleAction"));

    QMenu *game = ActionMainMenuBar->addMenu(QStringLiteral("&Game"));
    game->addAction(FileNewGameAction);
    game->addSeparator();
    game->addAction(FileOptionsAction);
    game->addAction(FileScoreAction);
    game->addSeparator();
    game->addAction(FileExitAction);

    QMenu *view = ActionMainMenuBar->addMenu(QStringLiteral("&View"));
    StyleMenu = view->addMenu(QStringLiteral("&Style"));
    StyleMenu->setObjectName(QStringLiteral("StyleMenu"));
    // The submenu shows what a language file gives the style action.
    connect(SelectStyleAction, &QAction::changed, StyleMenu, [this] {
        StyleMenu->setTitle(SelectStyleAction->text());
        StyleMenu->menuAction()->setStatusTip(SelectStyleAction->statusTip());
        StyleMenu->menuAction()->setToolTip(SelectStyleAction->toolTip());
    });

    QMenu *help = ActionMainMenuBar->addMenu(QStringLiteral("&Help"));
    help->addAction(HelpAboutAction);

    BuildHistoryActions(game, help);
    BuildDealActions(game);

    ApplyMenuColourMap(ActionMainMenuBar);
    for (QMenu *menu : {game, view, StyleMenu, help})
        ApplyMenuColourMap(menu);
}

void TMainForm::FormCreate()
{
    // The table is painted whole on every paint, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    ResizeForStyle();
    LayOutBars();

    FTable = std::make_unique<TTableView>(this, ActionMainMenuBar, QList<QWidget *>{ActionMainMenuBar, PStatistics});
    FTable->setFlightStep([this] { return FHost->optionsDialog() ? FHost->optionsDialog()->AnimStep() : 0; });
    connect(FTable.get(), &TTableView::cardPressed, this, [this](CardId id) {
        HideKeyCursor();
        guarded([this, id] { FGame->cardMouseDown(id); });
    });
    connect(FTable.get(), &TTableView::cardHovered, this, [this](CardId id) {
        HideKeyCursor();
        guarded([this, id] { FGame->cardMouseMove(id); });
    });
    BuildKeyCursor();

    FGame = std::make_unique<TGame>(*FTable, *FHost);
    FHost->attach(*FGame);
    connect(FTable.get(), &TTableView::cardsCreated, this, [this] {
        FAccessibleCards = RegisterAccessibleCards(FTable->Cards(), *FGame);
    });
    connect(FHost.get(), &TWindowHost::dealBegan, this, [this] { ShowDealNote(); });
    connect(FHost.get(), &TWindowHost::gameFinished, this, [this](int cardsLeft) { ShowDealResult(cardsLeft); });
    ApplyDealSettings();

    LoadWindowPosition();
    BuildStyleMenu();
}

TCard *TMainForm::CardControl(CardId card) const { return FTable->Card(card); }
TCardFlight &TMainForm::Flight() { return FTable->Flight(); }
int TMainForm::menuBarHeight() const { return ActionMainMenuBar->height(); }

void TMainForm::SetOptionsDialog(TOptionsDialog *dialog)
{
    FHost->setOptionsDialog(dialog);
    // An activation that came first has waited for the dialog to deal.
    if (FActivationWaiting)
        QTimer::singleShot(0, this, [this] { guarded([this] { FormActivate(); }); });
}

QAction *TMainForm::GetMenuItem(int Index, int SubIndex) const
{
    const QList<QAction *> menus = ActionMainMenuBar->actions();
    if (Index < 0 || Index >= menus.size() || !menus[Index]->menu())
        return nullptr;
    const QList<QAction *> entries = menus[Index]->menu()->actions();
    return SubIndex >= 0 && SubIndex < entries.size() ? entries[SubIndex] : nullptr;
}

void TMainForm::ResizeForStyle()
{
    int width = DesignClientWidth;
    int height = DesignClientHeight;
    if (IsCustomStyleActive()) {
        width += FrameWidth / 2;
        height += FrameHeight / 2;
    }
    setFixedSize(width, height);
}

void TMainForm::LoadWindowPosition()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const int outerWidth = width() + FrameWidth;
    const int outerHeight = height() + FrameHeight;
    const QPoint centred(screen.x() + (screen.width() - outerWidth) / 2,
                         screen.y() + (screen.height() - outerHeight) / 2);
    QPoint saved = centred;
    try {
        saved = Settings::ReadWindowPosition(GetIniFileName(), centred);
    } catch (const MorvaneError &) {
        // A settings file that cannot be read was reported at start-up; the window is centred.
    }
    // A position saved on a screen that is gone would leave the window out of reach.
    move(TitleBarOnAScreen(saved, outerWidth) ? saved : centred);
}

void TMainForm::SaveWindowState()
{
    if (isMinimized() || isMaximized())
        return;
    Settings::WriteWindowState(GetIniFileName(), pos(), ActiveStyleName());
}

void TMainForm::BuildStyleMenu()
{
    const QString folder = DataFolder(QStringLiteral("Styles"));
    const QDir dir(folder);
    if (!dir.exists())
        return;

    const auto addEntry = [this](const QString &objectName, const QString &text, const QString &path, bool checked) {
        auto *action = new QAction(text, this);
        action->setObjectName(objectName);
        action->setData(path);
        action->setCheckable(true);
        action->setChecked(checked);
        connect(action, &QAction::triggered, this, [this, action](bool checked) {
            // The check marks are the handler's to set, also when the switch fails.
            action->setChecked(!checked);
            guarded([this, action] { SelectStyleActionExecute(action); });
        });
        StyleMenu->addAction(action);
    };

    QStringList names;
    // A name filter would compile a pattern at start-up; the suffix is compared as one would.
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo &file : files) {
        if (file.suffix().compare(QLatin1String("vsf"), Qt::CaseInsensitive) != 0)
            continue;
        TStyleInfo info;
        try {
            if (!TStyleManager::IsValidStyle(file.absoluteFilePath(), info))
                continue;
        } catch (const MorvaneError &) {
            continue; // unreadable: not a usable style file
        }
        // Two files that declare one name would give two actions of one name: the first wins.
        if (names.contains(info.Name, Qt::CaseInsensitive))
            continue;
        names << info.Name;
        QString text = info.Name;
        text.replace(u'&', QStringLiteral("&&"));
        addEntry(styleActionName(info.Name), text, file.absoluteFilePath(), info.Name == ActiveStyleName());
    }
    addEntry(QStringLiteral("WindowsStyleSelectAction"), NativeStyleName, NativeStyleName,
             !IsCustomStyleActive());
}

void TMainForm::SelectStyleActionExecute(QAction *Sender)
{
    const QString path = Sender->data().toString();
    if (path == NativeStyleName) {
        TStyleManager::TrySetStyle(path, true);
    } else {
        // A file that is no longer a style switches nothing, but the choice is still stored.
        ActivateStyleFile(path);
    }

    // The menu and the size follow the style worn, also when the choice cannot be stored.
    for (QAction *action : StyleMenu->actions())
        action->setChecked(false);
    Sender->setChecked(true);
    ResizeForStyle();

    Settings::WriteStyleFile(GetIniFileName(), path == NativeStyleName ? path : QFileInfo(path).fileName());
}

void TMainForm::FileNewGameActionExecute() { FGame->FileNewGameActionExecute(); }

void TMainForm::FileOptionsActionExecute()
{
    FGame->runCommand([this] { ApplyOptions(); });
}

void TMainForm::ApplyOptions()
{
    // An Options command that waited for a move which ended the program has nothing to apply.
    TOptionsDialog *options = FHost->optionsDialog();
    if (FHost->closing() || !options || !options->Open())
        return;
    FGame->UpdateStatistics();
    PStatistics->setVisible(options->TimeAttack() || options->CardsOnBoard() || options->CardsLeftOnDeck());
    if (options->TimeAttack()) {
        FGame->NewGame();
    } else {
        FHost->setGameTimerEnabled(false);
        LTime->clear();
    }
    UpdateDealActions();
}

void TMainForm::FileScoreActionExecute() { GetScoreDialog()->Open(-1, QString()); }

void TMainForm::FileExitActionExecute() { close(); }

void TMainForm::HelpAboutActionExecute() { GetAboutDialog()->Open(); }

bool TMainForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && !FActivated)
        QTimer::singleShot(0, this, [this] { guarded([this] { FormActivate(); }); });
    return TDialog::event(event);
}

void TMainForm::FormActivate()
{
    // Only the first activation deals: closing a dialog or coming back from another
    // application hands the focus back without starting a game.
    FActivationWaiting = !FHost->optionsDialog();
    if (FActivated || FActivationWaiting)
        return;
    FActivated = true;
    FGame->NewGame();
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    FHost->windowClosing();
    guarded([this] { SaveWindowState(); });
    FTable->Flight().abandon();
    event->accept();
}

void TMainForm::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), TableGreen);
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    TDialog::resizeEvent(event);
    LayOutBars();
}

void TMainForm::LayOutBars()
{
    ActionMainMenuBar->setGeometry(0, 0, width(), ActionMainMenuBar->sizeHint().height());
    PStatistics->setGeometry(0, height() - StatisticsHeight, width(), StatisticsHeight);
    if (TableNote)
        UpdateDealActions();
}
