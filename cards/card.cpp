// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/card.h"

#include "cards/cardgeometry.h"
#include "cards/rasterop.h"
#include "base/error.h"
#include "dialogs/guard.h"
#include "resources/resources.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QtMath>

#include <array>
#include <utility>

namespace {

constexpr QSize CardSize(Layout::CardWidth, Layout::CardHeight);

// The scales the card pictures are drawn at; the first is the pictures' own size.
constexpr std::array<qreal, 3> Scales = {1, 1.5, 2};

// The pixels of a card at a scale; a half pixel rounds up, so the picture covers the card.
QSize cardSizeAt(qreal scale)
{
    return QSize(qCeil(CardSize.width() * scale), qCeil(CardSize.height() * scale));
}

// The face sheet, the back and the decoded mask of one scale.
struct ScaledImages {
    QImage sheet;
    QImage back;
    QImage mask;
};

// The pictures shared by all cards while any card exists, each scale loaded when a card is
// first drawn at it. Each card keeps its own copy of the mask; Qt shares the pixels until a
// copy is changed.
struct SharedImages {
    std::array<ScaledImages, Scales.size()> scales;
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

size_t scaleIndex(qreal devicePixelRatio)
{
    for (size_t i = 0; i < Scales.size(); ++i)
        if (devicePixelRatio <= Scales[i])
            return i;
    return Scales.size() - 1;
}

// The pictures of scale i, loaded if no card has used them yet.
const ScaledImages &imagesAt(size_t i)
{
    ScaledImages &images = shared().scales[i];
    if (images.sheet.isNull()) {
        const qreal scale = Scales[i];
        const QSize card = cardSizeAt(scale);
        // All load before any is kept, so a failure leaves nothing behind.
        QImage sheet = loadPicture(Resource::AtScale(Resource::CardSet, scale),
                                   QSize(13 * card.width(), 4 * card.height()), QImage::Format_RGB32);
        QImage back = loadPicture(Resource::AtScale(Resource::CardBack, scale), card, QImage::Format_RGB32);
        QImage mask = loadPicture(Resource::AtScale(Resource::CardMask, scale), card, QImage::Format_Mono);
        for (QImage *image : {&sheet, &back, &mask})
            image->setDevicePixelRatio(scale);
        images = {std::move(sheet), std::move(back), std::move(mask)};
    }
    return images;
}

// The face's cell in a sheet whose cells are `card` pixels.
QRect faceRect(TCardValue value, TCardSuit suit, QSize card)
{
    return QRect(QPoint(int(value) * card.width(), int(suit) * card.height()), card);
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

TCard::TCard(QWidget *parent) : QWidget(parent)
{
    // A failure to load the pictures leaves no card counted.
    imagesAt(scaleIndex(devicePixelRatioF()));
    ++shared().count;

    setFixedSize(CardSize);
    setMouseTracking(true);
    Redraw();
}

TCard::~TCard()
{
    SharedImages &images = shared();
    if (--images.count == 0)
        images.scales = {};
}

int TCard::cardCount() { return shared().count; }

bool TCard::sharedImagesLoaded() { return !loadedScales().isEmpty(); }

QList<qreal> TCard::loadedScales()
{
    QList<qreal> loaded;
    for (size_t i = 0; i < Scales.size(); ++i)
        if (!shared().scales[i].sheet.isNull())
            loaded.append(Scales[i]);
    return loaded;
}

qreal TCard::pictureScale(qreal devicePixelRatio) { return Scales[scaleIndex(devicePixelRatio)]; }

bool TCard::atScreenScale() const { return FCardWork.devicePixelRatio() == pictureScale(devicePixelRatioF()); }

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
    Compose();
    ++FRedrawCount;
    update();
}

void TCard::Compose()
{
    const ScaledImages &images = imagesAt(scaleIndex(devicePixelRatioF()));
    if (FCardMask.cacheKey() != images.mask.cacheKey()) {
        FCardMask = images.mask;
        FCardWork = QImage(images.mask.size(), QImage::Format_RGB32);
        FCardWork.setDevicePixelRatio(images.mask.devicePixelRatio());
    }
    FCardWork.fill(Qt::black);
    if (FShowCard)
        RasterOp::ComposeCard(FCardWork, FCardMask, images.sheet,
                              faceRect(FCardValue, FCardSuit, FCardWork.size()), FSelectedCard);
    else
        RasterOp::ComposeCard(FCardWork, FCardMask, images.back, images.back.rect(), FSelectedCard);
}

void TCard::paintEvent(QPaintEvent *event)
{
    // A window moved to a screen of another ratio asks for the pictures of another scale.
    // They are composed after this paint, outside it, so that an error can be shown; until
    // then Qt scales the picture the card has.
    if (!atScreenScale())
        QMetaObject::invokeMethod(this, [this] {
            if (!atScreenScale())
                guarded([this] { Redraw(); });
        }, Qt::QueuedConnection);
    QPainter painter(this);
    painter.setClipRegion(cardShape().intersected(event->region()));
    if (FCardWork.deviceIndependentSize() == QSizeF(CardSize)) {
        painter.drawImage(QPoint(0, 0), FCardWork);
    } else {
        // At 1.5, the picture's half pixel more is scaled away.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), CardSize), FCardWork);
    }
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
