// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/windowhost.h"

#include "common/common.h"
#include "dialogs/dlg.h"
#include "base/error.h"
#include "dialogs/guard.h"
#include "dialogs/messagebox.h"
#include "common/regional.h"
#include "core/deck.h"
#include "core/game.h"
#include "scores/gamestatistics.h"
#include "scores/scoredialog.h"
#include "options/optionsdialog.h"
#include "settings/settings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cmath>

namespace {

constexpr int StatisticsPadding = 4;
constexpr int StatisticsLabelWidth = 395;
constexpr int ClockLabelWidth = 123;

// Half of a length to the nearest whole pixel, a half going to the even neighbour.
int halfToEven(int length) { return int(std::nearbyint(length / 2.0)); }

} // namespace

TWindowHost::TWindowHost(QWidget *window)
    : FWindow(window), FSeed(ClockSeed), FClock(steadyMSecs),
      FSeparator([] { return QString(SystemTimeSeparator()); })
{
    BuildStatisticsPanel();

    GameTimer = new QTimer(window);
    GameTimer->setObjectName(QStringLiteral("GameTimer"));
    // One shot per second of the game, armed afresh after each tick for the moment the next
    // second begins: a repeating timer drifts and may fire early, showing a second too late.
    GameTimer->setSingleShot(true);
    GameTimer->setTimerType(Qt::PreciseTimer);
    connect(GameTimer, &QTimer::timeout, this, [this] {
        guarded([this] { FGame->GameTimerTimer(); });
        if (FClockRunning)
            GameTimer->start(FGame->msecsToNextClockTick());
    });
}

TWindowHost::~TWindowHost() = default;

void TWindowHost::BuildStatisticsPanel()
{
    PStatistics = new QWidget(FWindow);
    PStatistics->setObjectName(QStringLiteral("PStatistics"));
    PStatistics->setAutoFillBackground(true);
    // The strip stays white with black text under every style.
    QPalette palette = PStatistics->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    PStatistics->setPalette(palette);

    auto *layout = new QHBoxLayout(PStatistics);
    layout->setContentsMargins(StatisticsPadding, StatisticsPadding, StatisticsPadding, StatisticsPadding);
    layout->setSpacing(0);
    // A language file may give these labels texts: never read them as markup.
    L_Statistics = new QLabel(PStatistics);
    L_Statistics->setTextFormat(Qt::PlainText);
    L_Statistics->setObjectName(QStringLiteral("L_Statistics"));
    L_Statistics->setFixedWidth(StatisticsLabelWidth);
    L_Statistics->setFont(DesignFont(12));
    LTime = new QLabel(PStatistics);
    LTime->setTextFormat(Qt::PlainText);
    LTime->setObjectName(QStringLiteral("LTime"));
    LTime->setFixedWidth(ClockLabelWidth);
    LTime->setFont(DesignFont(12));
    LTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(L_Statistics);
    layout->addStretch();
    layout->addWidget(LTime);
}

std::int64_t TWindowHost::steadyMSecs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TWindowHost::setOptionsDialog(TOptionsDialog *dialog) { FOptions = dialog; }
TOptionsDialog *TWindowHost::optionsDialog() const { return FOptions; }

void TWindowHost::windowClosing()
{
    FClosing = true;
    setGameTimerEnabled(false);
}

bool TWindowHost::timeAttack() const { return FOptions ? FOptions->TimeAttack() : TOptions{}.TimeAttack; }
bool TWindowHost::cardsOnBoard() const { return FOptions ? FOptions->CardsOnBoard() : TOptions{}.CardsOnBoard; }

bool TWindowHost::cardsLeftOnDeck() const
{
    return FOptions ? FOptions->CardsLeftOnDeck() : TOptions{}.CardsLeftOnDeck;
}

void TWindowHost::setStatisticsText(const QString &text) { L_Statistics->setText(text); }
void TWindowHost::setClockText(const QString &text) { LTime->setText(text); }
QString TWindowHost::clockText() const { return LTime->text(); }

void TWindowHost::setGameTimerEnabled(bool enabled)
{
    // A deal interrupted by closing the window finishes its steps, but no clock starts.
    FClockRunning = enabled && !FClosing;
    if (FClockRunning)
        GameTimer->start(FGame->msecsToNextClockTick());
    else
        GameTimer->stop();
}

std::int64_t TWindowHost::currentMSecs() const { return FClock(); }
std::uint32_t TWindowHost::shuffleSeed() { return FSeed(); }
QString TWindowHost::timeSeparator() const { return FSeparator(); }
void TWindowHost::dealStarted() { emit dealBegan(); }
void TWindowHost::openScoreDialog(int score, const QString &time) { GetScoreDialog()->Open(score, time); }

void TWindowHost::gameEnded(int cardsLeft)
{
    emit gameFinished(cardsLeft);
    // A history that cannot be written is reported, and the game goes on to its end.
    try {
        RecordGameResult(GetIniFileName(), cardsLeft);
    } catch (const MorvaneError &error) {
        ErrorDialog(error.message());
    }
}

int TWindowHost::askQuestion(const QString &message) { return FAnswerer ? FAnswerer(message) : askPlayer(message); }

int TWindowHost::askPlayer(const QString &message)
{
    const QRect frame = FWindow->frameGeometry();
    return MessageDlgPos(message, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, 0,
                         frame.left() + halfToEven(frame.width()), frame.top() + halfToEven(frame.height()));
}

void TWindowHost::closeMainWindow() { FWindow->close(); }
