// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/howtoplaydialog.h"

#include "cards/card.h"
#include "dialogs/messagebox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The one live window, which GetHowToPlayDialog sets. Closing deletes the window
// (WA_DeleteOnClose), and its destructor clears this, so the next request builds a new one.
THowToPlayDialog *HowToPlayDialog = nullptr;

// Set as the window's fixed size and recorded as its design size.
constexpr QSize DesignClientSize(600, 300);
constexpr QSize PictureSize(250, 264);
const QColor TableGreen(0, 128, 0);
constexpr QSize ButtonSize(75, 25); // at least, as the program's other dialogs have them

// faceUp false draws the card's back. playable goes to SetSelectedCard, so the cards the arrows
// start from get the selected look. at is the card's top-left corner in the picture.
struct TPictureCard {
    TCardValue value;
    TCardSuit suit;
    bool faceUp;
    bool playable;
    QPoint at;
};

// The table as the player meets it: columns 30 pixels apart in depth and 80 across, the
// waste left of the stock below them.
const TPictureCard PictureCards[] = {
    {TCardValue::Jack, TCardSuit::Clubs, true, false, {8, 8}},
    {TCardValue::Six, TCardSuit::Spades, true, true, {8, 38}},
    {TCardValue::Three, TCardSuit::Diamonds, true, false, {88, 8}},
    {TCardValue::Queen, TCardSuit::Hearts, true, false, {88, 38}},
    {TCardValue::King, TCardSuit::Spades, true, false, {168, 8}},
    {TCardValue::Eight, TCardSuit::Diamonds, true, true, {168, 38}},
    {TCardValue::Seven, TCardSuit::Clubs, true, false, {88, 160}},
    {TCardValue::Ace, TCardSuit::Hearts, false, false, {168, 160}},
};

// The head is a filled triangle in the pen's colour. Its two sides run 10 px back from the tip at
// ±0.45 rad from the shaft. The shaft stops half a head short, so the pen's round cap stays inside
// the head. For a rightward arrow, the corners are about (-9.0, ±4.35) from the tip, and the line
// ends 5 px before it.
void drawArrow(QPainter &painter, QPointF from, QPointF to)
{
    constexpr double HeadLength = 10;
    constexpr double HeadHalfAngle = 0.45;
    const double angle = std::atan2(to.y() - from.y(), to.x() - from.x());
    QPainterPath head;
    head.moveTo(to);
    head.lineTo(to - HeadLength * QPointF(std::cos(angle - HeadHalfAngle), std::sin(angle - HeadHalfAngle)));
    head.lineTo(to - HeadLength * QPointF(std::cos(angle + HeadHalfAngle), std::sin(angle + HeadHalfAngle)));
    head.closeSubpath();
    painter.drawLine(from, to - (HeadLength / 2) * QPointF(std::cos(angle), std::sin(angle)));
    painter.fillPath(head, painter.pen().color());
}

// Plain text, so the label shows its text as given, with no rich-text markup applied. Text wraps
// and sits at the top-left of its space.
QLabel *newRule(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// Each card is a temporary TCard rendered at its point. With only DrawChildren, the card's window
// background is not painted over the green.
QPixmap RulesPicture()
{
    QPixmap picture(PictureSize);
    picture.fill(TableGreen);
    QPainter painter(&picture);
    for (const TPictureCard &c : PictureCards) {
        TCard card;
        card.SetCardSuit(c.suit);
        card.SetCardValue(c.value);
        card.SetShowCard(c.faceUp);
        card.SetSelectedCard(c.playable);
        card.render(&painter, c.at, QRegion(), QWidget::DrawChildren);
    }

    // The two moves: each playable card onto the middle of the waste card's top edge.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    // 36.5 is half the waste card's width from its left edge at 88. The tip sits 4 px above the
    // top edge. The arrows start 4 px below the playable cards' bottom edges and end 12 px to
    // either side of the middle. The left arrow, for example, runs from (44.5, 139) to (112.5,
    // 156).
    const QPointF waste(88 + 36.5, 160 - 4);
    drawArrow(painter, QPointF(8 + 36.5, 38 + 97 + 4), waste + QPointF(-12, 0));
    drawArrow(painter, QPointF(168 + 36.5, 38 + 97 + 4), waste + QPointF(12, 0));
    return picture;
}

THowToPlayDialog::THowToPlayDialog(QWidget *AOwner) : TDialog(AOwner)
{
    setObjectName(QStringLiteral("HowToPlayDialog"));
    setWindowTitle(QStringLiteral("How to Play"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The static pointer is cleared when the window is deleted.
    setAttribute(Qt::WA_DeleteOnClose);

    RulesImage = new QLabel(this);
    RulesImage->setObjectName(QStringLiteral("RulesImage"));
    // Drawn once per window and kept, so that showEvent can set it again.
    FPicture = RulesPicture();
    RulesImage->setPixmap(FPicture);
    RulesImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    GoalLabel = newRule(this, "GoalLabel",
                        QStringLiteral("Clear the seven columns by moving every card onto the waste pile."));
    MoveLabel = newRule(this, "MoveLabel",
                        QStringLiteral("Click an exposed column card one rank above or below the waste card: it "
                                       "becomes the new waste card. Suits do not matter."));
    RanksLabel = newRule(this, "RanksLabel",
                         QStringLiteral("Ranks do not wrap: an Ace and a King are not neighbours, and nothing "
                                        "goes onto a King."));
    StockLabel = newRule(this, "StockLabel",
                         QStringLiteral("Only when no column card fits, click the stock to turn its next card "
                                        "onto the waste."));
    EndLabel = newRule(this, "EndLabel",
                       QStringLiteral("The game ends when the columns are empty, or when nothing fits and the "
                                      "stock is used up. The fewer cards left in the columns, the better."));

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setMinimumSize(ButtonSize);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    auto *rules = new QVBoxLayout;
    rules->setSpacing(8);
    for (QLabel *rule : {GoalLabel, MoveLabel, RanksLabel, StockLabel, EndLabel})
        rules->addWidget(rule);
    rules->addStretch();
    auto *ok = new QHBoxLayout;
    ok->addStretch();
    ok->addWidget(OKButton);
    rules->addLayout(ok);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(14);
    layout->addWidget(RulesImage);
    // Stretch 1 gives the rules all the width the picture leaves: 600 − 24 margin − 14 spacing −
    // 250 = 312 px.
    layout->addLayout(rules, 1);

    setFixedSize(DesignClientSize);
    recordDesignSize();
}

THowToPlayDialog::~THowToPlayDialog()
{
    // Only the registered window clears the pointer, so deleting a different instance leaves the
    // live one registered.
    if (HowToPlayDialog == this)
        HowToPlayDialog = nullptr;
}

// The window is deleted when exec returns, so no member may be used after this call.
void THowToPlayDialog::Open()
{
    const QPoint centre = MainWindowCentre();
    CentreWindowAt(this, centre.x(), centre.y());
    exec();
}

void THowToPlayDialog::showEvent(QShowEvent *event)
{
    TDialog::showEvent(event);
    // Runs after the base class's show handling, so the stored picture is the label's final
    // contents when it appears.
    RulesImage->setPixmap(FPicture);
}

THowToPlayDialog *GetHowToPlayDialog()
{
    // A window that is still open is reused. Either way, it is adjusted to the active style on
    // every call.
    if (!HowToPlayDialog)
        HowToPlayDialog = new THowToPlayDialog(MainWindow());
    AdjustDialogToStyle(HowToPlayDialog);
    return HowToPlayDialog;
}
