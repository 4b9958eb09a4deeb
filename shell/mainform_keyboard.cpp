// SPDX-License-Identifier: GPL-3.0-or-later
// Playing from the keyboard: a cursor on the table that Left and Right move between the seven
// exposed column cards and the stock; Space or Return plays the card under it, the digits 1 to
// 7 play that column's card and D turns the stock. Keys go through the same rules and flight
// as clicks, and like clicks do nothing while a card flies. The cursor hides once the mouse
// is used. The card under the cursor holds the keyboard focus, so that a screen reader follows
// the cursor; the keys it does not take reach the window.
#include "shell/mainform.h"

#include "cards/card.h"
#include "dialogs/guard.h"
#include "core/layout.h"
#include "shell/windowhost.h"

#include <QKeyEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

constexpr int StockPlace = 8;
constexpr int CursorMargin = 3;

// A frame around the card the keyboard is on; it takes no mouse input.
class TKeyCursor : public QWidget {
public:
    explicit TKeyCursor(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("KeyCursor"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(QColor(255, 215, 0), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
};

} // namespace

void TMainForm::BuildKeyCursor() { KeyCursor = new TKeyCursor(this); }

void TMainForm::HideKeyCursor()
{
    FKeyPlace = 0;
    if (KeyCursor)
        KeyCursor->hide();
    if (qobject_cast<TCard *>(focusWidget()))
        setFocus(Qt::OtherFocusReason);
}

CardId TMainForm::KeyCursorCard(int place) const
{
    const TGameState &state = FGame->state();
    if (place >= 1 && place <= Layout::Columns)
        return state.PlayableCards[place];
    return place == StockPlace ? state.FirstCardOnDeck : NoCard;
}

void TMainForm::MoveKeyCursor(int step)
{
    std::vector<int> places;
    for (int place = 1; place <= StockPlace; ++place)
        if (KeyCursorCard(place) != NoCard)
            places.push_back(place);
    if (places.empty()) {
        HideKeyCursor();
        return;
    }
    const auto at = std::find(places.begin(), places.end(), FKeyPlace);
    if (at == places.end()) {
        FKeyPlace = places.front();
    } else {
        const int count = int(places.size());
        FKeyPlace = places[std::size_t(((at - places.begin()) + step + count) % count)];
    }
    PlaceKeyCursor();
}

void TMainForm::PlaceKeyCursor()
{
    if (FKeyPlace == 0)
        return;
    const CardId card = KeyCursorCard(FKeyPlace);
    if (card == NoCard) {
        // The column was emptied or the stock used up: the cursor goes to the next place.
        MoveKeyCursor(0);
        return;
    }
    KeyCursor->setGeometry(CardControl(card)->geometry().adjusted(-CursorMargin, -CursorMargin, CursorMargin,
                                                                  CursorMargin));
    KeyCursor->show();
    KeyCursor->raise();
    CardControl(card)->setFocus(Qt::OtherFocusReason);
}

void TMainForm::PlayWithKeyboard(CardId card)
{
    if (card == NoCard)
        return;
    KeyCursor->hide();
    guarded([this, card] { FGame->cardMouseDown(card); });
    if (!FHost->closing())
        PlaceKeyCursor();
}

void TMainForm::keyPressEvent(QKeyEvent *event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!FGame || !plain) {
        TDialog::keyPressEvent(event);
        return;
    }
    if (FGame->moveInProgress()) {
        event->accept();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        MoveKeyCursor(key == Qt::Key_Left ? -1 : 1);
    } else if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (FKeyPlace == 0)
            MoveKeyCursor(0);
        else
            PlayWithKeyboard(KeyCursorCard(FKeyPlace));
    } else if (key >= Qt::Key_1 && key < Qt::Key_1 + Layout::Columns) {
        FKeyPlace = key - Qt::Key_1 + 1;
        PlayWithKeyboard(KeyCursorCard(FKeyPlace));
    } else if (key == Qt::Key_D) {
        FKeyPlace = StockPlace;
        PlayWithKeyboard(KeyCursorCard(StockPlace));
    } else {
        TDialog::keyPressEvent(event);
        return;
    }
    event->accept();
}
