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
#include <optional>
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

// The face sheet, the back and the decoded mask of one scale, and the picture that a card
// being painted is composed into. A sheet stored as an uncompressed bitmap is read where it
// lies, a face at a time, and never decoded whole.
struct ScaledImages {
    QImage sheet;
    std::optional<Resource::TBitmapInPlace> sheetInPlace;
    QImage back;
    QImage mask;
    QImage scratch;
    QImage faceScratch; // the face read from an in-place sheet, reused from card to card

    bool loaded() const { return !mask.isNull(); }
    // The picture holding the face in `cell`, and where in it the face lies.
    std::pair<const QImage &, QRect> face(const QRect &cell)
    {
        if (!sheetInPlace)
            return {sheet, cell};
        sheetInPlace->region(cell, faceScratch);
        return {faceScratch, faceScratch.rect()};
    }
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

// A picture of `size` pixels in `format`; a picture with a colour table of 8 bits or fewer
// keeps it when `format` is Format_Indexed8 (the 1-bit mask is converted as asked, 32-bit
// pictures stay 32-bit).
QImage loadPicture(const QString &path, QSize size, QImage::Format format)
{
    const QImage image = Resource::Picture(path);
    if (image.isNull())
        throw MorvaneError(QStringLiteral("Cannot load the card picture %1.").arg(path));
    if (image.size() != size)
        throw MorvaneError(QStringLiteral("The card picture %1 is %2 x %3 pixels instead of %4 x %5.")
                               .arg(path)
                               .arg(image.width())
                               .arg(image.height())
                               .arg(size.width())
                               .arg(size.height()));
    if (format == QImage::Format_Indexed8)
        format = image.format() == QImage::Format_Indexed8 ? format : QImage::Format_RGB32;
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
    if (!images.loaded()) {
        const qreal scale = Scales[i];
        const QSize card = cardSizeAt(scale);
        const QSize sheetSize(13 * card.width(), 4 * card.height());
        const QString sheetPath = Resource::AtScale(Resource::CardSet, scale);
        // All load before any is kept, so a failure leaves nothing behind. The faces stay
        // 8-bit: a card composes its few pixels through the colour table when it is drawn.
        std::optional<Resource::TBitmapInPlace> sheetInPlace = Resource::TBitmapInPlace::open(sheetPath);
        if (sheetInPlace && sheetInPlace->size() != sheetSize)
            sheetInPlace.reset();
        QImage sheet = sheetInPlace ? QImage() : loadPicture(sheetPath, sheetSize, QImage::Format_Indexed8);
        QImage back = loadPicture(Resource::AtScale(Resource::CardBack, scale), card, QImage::Format_Indexed8);
        QImage mask = loadPicture(Resource::AtScale(Resource::CardMask, scale), card, QImage::Format_Mono);
        QImage scratch(card, QImage::Format_RGB32);
        for (QImage *image : {&sheet, &back, &mask, &scratch})
            image->setDevicePixelRatio(scale);
        images = {std::move(sheet), std::move(sheetInPlace), std::move(back), std::move(mask), std::move(scratch), QImage()};
    }
    return images;
}

// The face's cell in a sheet whose cells are `card` pixels.
QRect faceRect(TCardValue value, TCardSuit suit, QSize card)
{
    return QRect(QPoint(int(value) * card.width(), int(suit) * card.height()), card);
}

// The card without its four corner pixels, as the three rectangles that make it up: the top
// row, the rows between and the bottom row. Drawn through each rectangle in turn, the card
// goes to the screen as plain copies; a clip region with holes would send every pixel
// through Qt's general blending, many times slower.
const std::array<QRect, 3> &cardBands()
{
    static const std::array<QRect, 3> bands = {
        QRect(1, 0, CardSize.width() - 2, 1),
        QRect(0, 1, CardSize.width(), CardSize.height() - 2),
        QRect(1, CardSize.height() - 1, CardSize.width() - 2, 1),
    };
    return bands;
}

// The same as a region, for a picture that has to be scaled to the card.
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
    FScale = scaleIndex(devicePixelRatioF());
    FCardMask = imagesAt(FScale).mask;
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
        if (shared().scales[i].loaded())
            loaded.append(Scales[i]);
    return loaded;
}

qreal TCard::pictureScale(qreal devicePixelRatio) { return Scales[scaleIndex(devicePixelRatio)]; }

bool TCard::atScreenScale() const { return FScale == scaleIndex(devicePixelRatioF()); }

void TCard::useScreenScale()
{
    const size_t scale = scaleIndex(devicePixelRatioF());
    FCardMask = imagesAt(scale).mask;
    FScale = scale;
    Redraw();
}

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
    ++FRedrawCount;
    update();
}

QImage TCard::CardWork() const
{
    QImage work(FCardMask.size(), QImage::Format_RGB32);
    work.setDevicePixelRatio(FCardMask.devicePixelRatio());
    Compose(work);
    return work;
}

void TCard::Compose(QImage &work) const
{
    ScaledImages &images = shared().scales[FScale];
    if (FShowCard) {
        const auto [picture, rect] = images.face(faceRect(FCardValue, FCardSuit, work.size()));
        RasterOp::ComposeCardOverBlack(work, FCardMask, picture, rect, FSelectedCard);
    }
    else
        RasterOp::ComposeCardOverBlack(work, FCardMask, images.back, images.back.rect(), FSelectedCard);
}

void TCard::paintEvent(QPaintEvent *event)
{
    // A window moved to a screen of another ratio asks for the pictures of another scale.
    // They are loaded after this paint, outside it, so that an error can be shown; until
    // then Qt scales the pictures the card has.
    if (!atScreenScale())
        QMetaObject::invokeMethod(this, [this] {
            if (!atScreenScale())
                guarded([this] { useScreenScale(); });
        }, Qt::QueuedConnection);
    QImage &work = shared().scales[FScale].scratch;
    Compose(work);
    QPainter painter(this);
    if (work.deviceIndependentSize() == QSizeF(CardSize)) {
        for (const QRect &band : cardBands()) {
            if (!event->rect().intersects(band))
                continue;
            painter.setClipRect(band);
            painter.drawImage(QPoint(0, 0), work);
        }
    } else {
        // At 1.5, the picture's half pixel more is scaled away.
        painter.setClipRegion(cardShape().intersected(event->region()));
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF(0, 0), CardSize), work);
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
