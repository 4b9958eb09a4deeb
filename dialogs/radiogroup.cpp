// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/radiogroup.h"

#include <QEvent>
#include <QRadioButton>

#include <algorithm>

namespace {
constexpr int ButtonLeft = 8;
}

TRadioGroup::TRadioGroup(QWidget *parent) : QGroupBox(parent) {}

QStringList TRadioGroup::Items() const
{
    QStringList items;
    for (const QRadioButton *button : FButtons)
        items << button->text();
    return items;
}

void TRadioGroup::SetItems(const QStringList &items)
{
    const int selected = ItemIndex();
    // Buttons are reused where they can be, so focus and tab order stay where they were.
    while (FButtons.size() > items.size())
        delete FButtons.takeLast();
    while (FButtons.size() < items.size()) {
        auto *button = new QRadioButton(this);
        FGroup.addButton(button, int(FButtons.size()));
        FButtons << button;
        button->show();
    }
    for (int i = 0; i < items.size(); ++i)
        FButtons[i]->setText(items[i]);
    SetItemIndex(selected < items.size() ? selected : -1);
    ArrangeButtons();
}

int TRadioGroup::ItemIndex() const { return FGroup.checkedId(); }

void TRadioGroup::SetItemIndex(int index)
{
    index = std::min(index, int(FButtons.size()) - 1);
    if (index >= 0) {
        FButtons[index]->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button.
    if (QAbstractButton *checked = FGroup.checkedButton()) {
        FGroup.setExclusive(false);
        checked->setChecked(false);
        FGroup.setExclusive(true);
    }
}

QRadioButton *TRadioGroup::Button(int index) const { return FButtons.value(index); }

void TRadioGroup::resizeEvent(QResizeEvent *event)
{
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

bool TRadioGroup::event(QEvent *event)
{
    const bool handled = QGroupBox::event(event);
    // The caption and the frame take their room from the style and the font.
    if (event->type() == QEvent::ContentsRectChange)
        ArrangeButtons();
    return handled;
}

void TRadioGroup::ArrangeButtons()
{
    // The room inside the frame is shared out evenly, the remainder split above and below.
    const int count = int(FButtons.size());
    if (count == 0)
        return;
    const QRect room = contentsRect();
    const int buttonHeight = room.height() / count;
    const int top = room.top() + (room.height() % count) / 2;
    const int width = std::max(0, room.x() + room.width() - ButtonLeft);
    for (int i = 0; i < count; ++i)
        FButtons[i]->setGeometry(ButtonLeft, top + i * buttonHeight, width, buttonHeight);
}
