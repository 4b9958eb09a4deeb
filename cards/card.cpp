#include "cards/card.h"

#include "cards/cardgeometry.h"
#include "cards/rasterop.h"
#include "common/error.h"
#include "common/guard.h"
#include "resources/resources.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <utility>

namespace {

constexpr QSize CardSize(Layout::CardWidth, Layout::CardHeight);
constexpr QSize SheetSize(13 * Layout::CardWidth, 4 * Layout::CardHeight);

// The face sheet, the back and the decoded mask, shared by all cards while any card exists.
// Each card keeps its own copy of the mask; Qt shares the pixels until a copy is changed.
struct SharedImages {
    QImage sheet;
    QImage back;
    QImage mask;
    int count = 0;
};

SharedImages &shared()
{
    static SharedImages images;
    return images;
}

QImage loadPicture(const QString &path, QSize size, QImage::Format format)
{
    const QImage image(path);
    if (image.isNull())
        throw MorvaneError(QStringLiteral("Cannot load the card picture %1.").arg(path));
    if (image.size() != size)
        throw MorvaneError(QStringLiteral("The card picture %1 is %2 x %3 pixels instead of %4 x %5.")
                               .arg(path)
                               .arg(image.width())
                               .arg(image.height())
                               .arg(size.width())
                               .arg(size.height()));
    return image.convertToFormat(format, Qt::ThresholdDither);
}

QRect faceRect(TCardValue value, TCardSuit suit)
{
    return QRect(QPoint(int(value) * CardSize.width(), int(suit) * CardSize.height()), CardSize);
}

// The card without its four corner pixels.
const QRegion &cardShape()
{
    static const QRegion shape = [] {
        QRegion region(QRect(QPoint(0, 0), CardSize));
        const int right = CardSize.width() - 1;
        const int bottom = CardSize.height() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            region -= QRect(corner, QSize(1, 1));
        return region;
    }();
    return shape;
}

} // namespace

TCard::TCard(QWidget *parent) : QWidget(parent), FCardWork(CardSize, QImage::Format_RGB32)
{
    SharedImages &images = shared();
    if (images.count == 0) {
        // All load before any is kept, so a failure leaves nothing behind.
        QImage sheet = loadPicture(Resource::CardSet, SheetSize, QImage::Format_RGB32);
        QImage back = loadPicture(Resource::CardBack, CardSize, QImage::Format_RGB32);
        QImage mask = loadPicture(Resource::CardMask, CardSize, QImage::Format_Mono);
        images.sheet = std::move(sheet);
        images.back = std::move(back);
        images.mask = std::move(mask);
    }
    ++images.count;
    FCardMask = images.mask;

    setFixedSize(CardSize);
    setMouseTracking(true);
    Redraw();
}

TCard::~TCard()
{
    SharedImages &images = shared();
    if (--images.count == 0) {
        images.sheet = QImage();
        images.back = QImage();
        images.mask = QImage();
    }
}

int TCard::cardCount() { return shared().count; }

bool TCard::sharedImagesLoaded() { return !shared().sheet.isNull(); }

void TCard::SetCardValue(TCardValue CardValue)
{
    if (CardValue == FCardValue)
        return;
    FCardValue = CardValue;
    if (FShowCard)
        Redraw();
}

void TCard::SetCardSuit(TCardSuit CardSuitValue)
{
    if (CardSuitValue == FCardSuit)
        return;
    FCardSuit = CardSuitValue;
    if (FShowCard)
        Redraw();
}

void TCard::SetShowCard(bool CardShowValue)
{
    if (CardShowValue == FShowCard)
        return;
    FShowCard = CardShowValue;
    Redraw();
}

void TCard::SetSelectedCard(bool CardSelectedValue)
{
    if (CardSelectedValue == FSelectedCard)
        return;
    FSelectedCard = CardSelectedValue;
    Redraw();
}

void TCard::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    Q_UNUSED(AWidth);
    Q_UNUSED(AHeight);
    setGeometry(QRect(QPoint(ALeft, ATop), CardSize));
}

void TCard::Redraw()
{
    const SharedImages &images = shared();
    FCardWork.fill(Qt::black);
    if (FShowCard)
        RasterOp::ComposeCard(FCardWork, FCardMask, images.sheet, faceRect(FCardValue, FCardSuit), FSelectedCard);
    else
        RasterOp::ComposeCard(FCardWork, FCardMask, images.back, images.back.rect(), FSelectedCard);
    ++FRedrawCount;
    update();
}

void TCard::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRegion(cardShape().intersected(event->region()));
    painter.drawImage(QPoint(0, 0), FCardWork);
}

void TCard::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    guarded([this] { emit mousePressed(this); });
}

void TCard::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    guarded([this] { emit mouseMoved(this); });
}
