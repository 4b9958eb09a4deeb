// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the pictures of the game that docs/ and the README show: the first deal, a game in
// progress with a highlighted card, the Options, score, About, Statistics and How to Play
// windows, and the main window in each shipped style. Run offscreen: morvane-shots SOURCE_DIR OUTPUT_DIR
// With QT_SCALE_FACTOR=2 it renders the first deal and the game in progress alone, with two
// device pixels to a pixel, as first-deal@2x.png and game-in-progress@2x.png.
#include "cards/card.h"
#include "cards/cardflight.h"
#include "common/common.h"
#include "dialogs/dlg.h"
#include "common/versionnote.h"
#include "scores/gamestatistics.h"
#include "scores/scoredialog.h"
#include "scores/statisticsdialog.h"
#include "settings/bigini.h"
#include "options/optionsdialog.h"
#include "settings/settings.h"
#include "shell/aboutdialog.h"
#include "shell/howtoplaydialog.h"
#include "shell/mainform.h"
#include "shell/windowhost.h"
#include "shell/startup.h"
#include "style/styleengine.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

MORVANE_VERSION_NOTE(MORVANE_VERSION_MAJOR, MORVANE_VERSION_MINOR, MORVANE_VERSION_PATCH, MORVANE_VERSION_TWEAK);

namespace {

// Set once in main before any picture is saved; every file is written into this folder.
QString outputDir;

void save(QWidget *widget, const char *name)
{
    const qreal ratio = widget->devicePixelRatioF();
    const QString suffix = ratio == 1 ? QString() : QStringLiteral("@%1x").arg(ratio);
    const QString file = outputDir + u'/' + QString::fromLatin1(name) + suffix + QStringLiteral(".png");
    if (!widget->grab().save(file))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

// Runs an action on the next modal window once it is up, from inside its own event loop.
void onModal(const std::function<void(QWidget *)> &action)
{
    // The timer fires every 20 ms inside the modal window's own event loop until a visible modal
    // widget exists. It then stops and deletes itself, so each call handles exactly one window and
    // must be armed before the Open that shows that window. processEvents lets the window finish
    // layout and painting before the action grabs it.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            poll->stop();
            poll->deleteLater();
            QApplication::processEvents();
            action(modal);
        }
    });
    poll->start(20);
}

void click(QWidget *window, const char *objectName)
{
    // A missing button is skipped silently, and the window then stays open.
    if (auto *button = window->findChild<QAbstractButton *>(QString::fromLatin1(objectName)))
        button->click();
}

void settle()
{
    // Twenty rounds of event processing give queued layout, paint and timer events a chance to run
    // before a grab. The count is fixed; nothing waits on a condition.
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
}

// Returns the lowest visible card id whose actions equal the given value exactly, or NoCard when
// there is none.
CardId withActions(TMainForm &form, TCardActions actions)
{
    for (CardId id = 0; id < CardCount; ++id)
        if (form.Game().state().Actions[id] == actions && form.CardControl(id)->isVisible())
            return id;
    return NoCard;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, because the platform plugin is chosen at that point. The
    // offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Checked after QApplication is built, since QApplication removes the Qt options it recognises
    // from argc and argv.
    if (argc != 3) {
        std::fprintf(stderr, "usage: morvane-shots SOURCE_DIR OUTPUT_DIR\n");
        return 2;
    }
    RegisterDesignFonts();
    // Style sheets stop fonts passing from a window to its controls, so the design font is
    // every control's default.
    QApplication::setFont(DesignFont(11));
    const QString sourceDir = QString::fromLocal8Bit(argv[1]);
    outputDir = QString::fromLocal8Bit(argv[2]);

    // The settings file lives in a temporary folder that is removed when folder goes out of scope
    // at the end of main.
    QTemporaryDir folder;
    SetIniFileNameOverride(folder.filePath(QStringLiteral("morvane.ini")));
    SetExecutableDirOverride(sourceDir);
    {
        QList<std::pair<int, QString>> stored;
        const struct {
            const char *name;
            int day;
            const char *scoreAndTime;
        } rows[] = {{"Alex", 2, "2;04:31"}, {"Robin", 5, "7;02:58"}, {"Kim", 11, "9;03:40"}};
        // Three score rows are stored in slots 1 to 3, each encoded from "name;date;score;time".
        // The date uses the system locale's short format.
        for (int slot = 1; const auto &row : rows) {
            const QString date = QLocale::system().toString(QDate(2026, 12, row.day), QLocale::ShortFormat);
            const QString text = QString::fromLatin1(row.name) + u';' + date + u';' + QString::fromLatin1(row.scoreAndTime);
            stored.append({slot++, EncodeText(text)});
        }
        Settings::MergeScoreRows(GetIniFileName(), [&](const QStringList &) { return stored; });
        // A history of some sixty games for the Statistics window.
        TGameStatistics history;
        // counts[k] is the number of games that ended with k cards left, for k from 0 to 21; the
        // counts sum to 57.
        const int counts[] = {6, 3, 5, 7, 6, 8, 5, 4, 3, 3, 2, 0, 2, 0, 1, 0, 0, 1, 0, 0, 0, 1};
        for (int cardsLeft = 0; const int count : counts)
            history.Results[cardsLeft++] = count;
        history.CurrentStreak = 1;
        history.LongestStreak = 3;
        TBigIniFile ini(GetIniFileName());
        WriteGameStatistics(ini, history);
        ini.UpdateFile();
    }

    TMainForm form;
    // A fixed seed makes every run show the same deal.
    form.Host().setSeedSource([] { return std::uint32_t(0x12345678); });
    TOptionsDialog options(&form);
    form.SetOptionsDialog(&options);
    form.Flight().setFrameInterval(1);
    form.show();
    form.activateWindow();
    // The event loop runs until the first deal has put a card on the deck.
    while (form.Game().state().FirstCardOnDeck == NoCard)
        QApplication::processEvents();
    settle();
    save(&form, "first-deal");

    // A few moves, then the pointer over a playable card.
    for (int moves = 0; moves < 6; ++moves) {
        CardId next = withActions(form, TCardActions::Playable);
        if (next == NoCard)
            next = withActions(form, TCardActions::Drawable);
        if (next == NoCard)
            break;
        form.Game().cardMouseDown(next);
    }
    CardId hovered = withActions(form, TCardActions::Playable);
    if (hovered == NoCard)
        hovered = withActions(form, TCardActions::Drawable);
    if (hovered != NoCard)
        form.Game().cardMouseMove(hovered);
    settle();
    save(&form, "game-in-progress");
    // With a scale factor other than 1, only the two game pictures are made.
    if (qApp->devicePixelRatio() != 1)
        return 0;

    onModal([](QWidget *dialog) {
        save(dialog, "options");
        click(dialog, "BtnCancel");
    });
    options.Open();

    // The score window is preceded by a name window. The name field is filled and confirmed, then
    // a second poll is armed for the score window, which opens only after OK.
    onModal([](QWidget *nameDialog) {
        nameDialog->findChild<QLineEdit *>(QStringLiteral("NameEdit"))->setText(QStringLiteral("Morgan"));
        click(nameDialog, "OKButton");
        onModal([](QWidget *scoreDialog) {
            save(scoreDialog, "score-dialog");
            click(scoreDialog, "OKButton");
        });
    });
    GetScoreDialog()->Open(5, QStringLiteral("03:12"));

    onModal([](QWidget *about) {
        save(about, "about");
        click(about, "OKButton");
    });
    GetAboutDialog()->Open();

    // Statistics and How to Play are captured together: once in the starting style and again under
    // night-deck, with the suffix telling the files apart.
    const auto historyWindows = [](const QString &suffix) {
        onModal([suffix](QWidget *statistics) {
            save(statistics, qPrintable(QStringLiteral("statistics") + suffix));
            click(statistics, "CloseButton");
        });
        GetStatisticsDialog()->Open();
        onModal([suffix](QWidget *rules) {
            save(rules, qPrintable(QStringLiteral("how-to-play") + suffix));
            click(rules, "OKButton");
        });
        GetHowToPlayDialog()->Open();
    };
    historyWindows(QString());

    // Every .vsf file in SOURCE_DIR/Styles, in name order. A style that fails to activate is
    // skipped. Each style that activates yields style-NAME.png and options-NAME.png.
    const QStringList styles = QDir(sourceDir + QStringLiteral("/Styles")).entryList({QStringLiteral("*.vsf")}, QDir::Files, QDir::Name);
    for (const QString &style : styles) {
        if (!ActivateStyleFile(sourceDir + QStringLiteral("/Styles/") + style))
            continue;
        // The main window is resized for the new style before it is grabbed.
        form.ResizeForStyle();
        settle();
        save(&form, qPrintable(QStringLiteral("style-") + QFileInfo(style).completeBaseName()));
        onModal([style](QWidget *dialog) {
            save(dialog, qPrintable(QStringLiteral("options-") + QFileInfo(style).completeBaseName()));
            click(dialog, "BtnCancel");
        });
        options.Open();
        if (QFileInfo(style).completeBaseName() == QLatin1String("night-deck"))
            historyWindows(QStringLiteral("-night-deck"));
    }
    return 0;
}
