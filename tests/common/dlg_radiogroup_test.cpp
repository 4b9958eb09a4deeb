// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/radiogroup.h"

#include "tests/common/dlg_testsupport.h"

#include <QRadioButton>

#include <gtest/gtest.h>

// Indices past the last item clamp to the last one (3 and 99 give 2), and any negative index gives
// -1. Each button's checked state must match the resulting index, so at most one is checked. An
// empty group gives -1 even for 0.
TEST(TRadioGroup, KeepsItemIndexWithinItsItems)
{
    const struct {
        int set;
        int expected;
    } cases[] = {{0, 0}, {2, 2}, {3, 2}, {99, 2}, {-1, -1}, {-5, -1}};
    for (const auto &c : cases) {
        TRadioGroup group;
        group.SetItems({QStringLiteral("Fast"), QStringLiteral("Medium"), QStringLiteral("Low")});
        // Selecting 1 first makes every case start from a selection that the second call must
        // replace or clear.
        group.SetItemIndex(1);
        group.SetItemIndex(c.set);
        EXPECT_EQ(group.ItemIndex(), c.expected) << c.set;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(group.Button(i)->isChecked(), i == c.expected) << c.set << " button " << i;
    }

    TRadioGroup empty;
    empty.SetItemIndex(0);
    EXPECT_EQ(empty.ItemIndex(), -1);
}

TEST(TRadioGroup, NewItemsKeepASelectionThatIsStillAnItem)
{
    TRadioGroup group;
    group.SetItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    group.SetItemIndex(1);

    // Index 1 survives because two items still cover it. Cutting to one item drops it to -1, and
    // the old buttons are removed, not hidden, so only one QRadioButton child remains.
    group.SetItems({QStringLiteral("X"), QStringLiteral("Y")});
    EXPECT_EQ(group.Items(), QStringList({QStringLiteral("X"), QStringLiteral("Y")}));
    EXPECT_EQ(group.ItemIndex(), 1);

    group.SetItems({QStringLiteral("Z")});
    EXPECT_EQ(group.ItemIndex(), -1);
    EXPECT_EQ(group.findChildren<QRadioButton *>().size(), 1);

    // Clicking an item selects it alone.
    group.SetItems({QStringLiteral("1"), QStringLiteral("2")});
    group.SetItemIndex(0);
    // A real click, not SetItemIndex, must update ItemIndex and uncheck the previous button.
    group.Button(1)->click();
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_FALSE(group.Button(0)->isChecked());
}

TEST(TRadioGroup, StacksItsButtonsInsideTheBox)
{
    TRadioGroup group;
    group.setTitle(QStringLiteral(" Anim Speed "));
    group.setGeometry(141, 3, 127, 94);
    group.SetItems({QStringLiteral("Fast"), QStringLiteral("Medium"), QStringLiteral("Low")});
    const QRect room = group.contentsRect();
    // Starting one pixel above the contents lets the first button sit exactly at the top edge
    // while later buttons must start strictly below the one before.
    int lastBottom = room.top() - 1;
    for (int i = 0; i < 3; ++i) {
        const QRect button = group.Button(i)->geometry();
        EXPECT_TRUE(room.contains(button)) << i;
        EXPECT_GT(button.top(), lastBottom) << i;
        EXPECT_GE(button.height(), group.Button(i)->sizeHint().height()) << i;
        lastBottom = button.bottom();
    }
    // A caption in a larger font pushes the buttons down.
    const int firstTop = group.Button(0)->y();
    // Only the group's font changes, so any downward move of the first button comes from the
    // taller caption.
    QFont large = group.font();
    large.setPixelSize(30);
    group.setFont(large);
    EXPECT_GT(group.Button(0)->y(), firstTop);
}
