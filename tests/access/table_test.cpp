// SPDX-License-Identifier: GPL-3.0-or-later
// The real main window as assistive technology walks it: a window with 52 named cards, the
// stock counting its cards, the press action playing like a click, and every move announced
// on the statistics line.
#include "access/accessibility.h"
#include "access/cardtexts.h"
#include "cards/card.h"
#include "core/layout.h"
#include "options/optionsdialog.h"
#include "shell/mainform.h"
#include "tests/common/dlg_testsupport.h"
#include "tests/soak/soak_support.h"
#include "tests/support/appfolder.h"

#include <QAccessible>
#include <QLabel>

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct TRecordedEvent {
    QObject *object;
    QAccessible::Event type;
};
std::vector<TRecordedEvent> recordedEvents;

void recordEvent(QAccessibleEvent *event) { recordedEvents.push_back({event->object(), event->type()}); }

class AccessibleTableTest : public TAppFolderTest {
protected:
    void SetUp() override
    {
        TAppFolderTest::SetUp();
        InstallAccessibleInterfaces();
        FPreviousHandler = QAccessible::installUpdateHandler(recordEvent);
        writeIni("[Options]\r\nTimeAttack=0\r\n");
        form = new TMainForm;
        soak::seedDeals(*form, 11);
        form->SetOptionsDialog(new TOptionsDialog(form));
        form->Flight().setFrameInterval(1);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(waitFor([this] { return state().FirstCardOnDeck != NoCard && !form->Game().moveInProgress(); }));
    }

    void TearDown() override
    {
        delete form;
        QAccessible::installUpdateHandler(FPreviousHandler);
        recordedEvents.clear();
        TAppFolderTest::TearDown();
    }

    const TGameState &state() const { return form->Game().state(); }

    // The cards as the accessible tree holds them, found by walking it from the window.
    std::map<CardId, QAccessibleInterface *> accessibleCards() const
    {
        std::map<CardId, QAccessibleInterface *> found;
        std::vector<QAccessibleInterface *> pending{QAccessible::queryAccessibleInterface(form)};
        while (!pending.empty()) {
            QAccessibleInterface *node = pending.back();
            pending.pop_back();
            if (auto *card = qobject_cast<TCard *>(node->object())) {
                for (CardId id = 0; id < CardCount; ++id)
                    if (form->CardControl(id) == card)
                        found[id] = node;
            }
            for (int i = 0; i < node->childCount(); ++i)
                pending.push_back(node->child(i));
        }
        return found;
    }

    static QString name(QAccessibleInterface *card) { return card->text(QAccessible::Name); }
    static QString description(QAccessibleInterface *card) { return card->text(QAccessible::Description); }
    static bool pressable(QAccessibleInterface *card)
    {
        return card->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction());
    }
    static QString faceName(CardId id) { return CardTexts::CardName(cardValue(id), cardSuit(id)); }

    // Presses the card through its accessible action and waits for the move to finish.
    void press(QAccessibleInterface *card)
    {
        card->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitFor([this] { return !form->Game().moveInProgress(); }));
    }

    TMainForm *form = nullptr;

private:
    QAccessible::UpdateHandler FPreviousHandler = nullptr;
};

} // namespace

TEST_F(AccessibleTableTest, TheMainWindowIsAWindowAndItsDialogsStayDialogs)
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Morvane"));
    auto *options = form->findChild<TOptionsDialog *>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(options)->role(), QAccessible::Dialog);
}

TEST_F(AccessibleTableTest, EveryCardTellsWhatItShowsAndWhatItCanDo)
{
    const std::map<CardId, QAccessibleInterface *> cards = accessibleCards();
    for (CardId id = 0; id < CardCount; ++id) {
        SCOPED_TRACE(testing::Message() << "card " << id);
        ASSERT_TRUE(cards.count(id)) << "not in the accessible tree";
        QAccessibleInterface *card = cards.at(id);
        EXPECT_EQ(card->role(), QAccessible::Button);
        const QAccessible::State shown = card->state();
        EXPECT_FALSE(shown.invisible);
        // Right after the deal every card lies on the table.
        const bool playable = state().Actions[id] == TCardActions::Playable;
        EXPECT_EQ(pressable(card), state().Actions[id] != TCardActions::Inactive);
        EXPECT_EQ(shown.focusable, pressable(card));

        int position = 1;
        while (state().CardDeck[position] != id)
            ++position;
        if (position <= Layout::BoardCards - Layout::Columns) {
            EXPECT_EQ(name(card), faceName(id));
            EXPECT_EQ(description(card), QStringLiteral("Covered"));
            EXPECT_TRUE(shown.disabled);
        } else if (position <= Layout::BoardCards) {
            EXPECT_EQ(name(card), faceName(id));
            EXPECT_EQ(description(card), playable ? QStringLiteral("Playable") : QStringLiteral("Not playable now"));
            EXPECT_FALSE(shown.disabled);
        } else if (position == Layout::WastePosition) {
            EXPECT_EQ(name(card), QStringLiteral("Waste, ") + faceName(id));
        } else if (position < CardCount) {
            // No face-down card gives its face away.
            EXPECT_EQ(name(card), QStringLiteral("Face-down card"));
            EXPECT_EQ(description(card), QStringLiteral("Covered"));
            EXPECT_TRUE(shown.disabled);
        } else {
            EXPECT_EQ(name(card), QStringLiteral("Stock, 16 cards"));
            EXPECT_FALSE(shown.disabled);
        }
    }
}

// Plays by the accessible press action alone, from the first offered card, until the stock
// has been drawn from and a column card played: each press plays exactly the pressed card,
// and the stock's count follows.
TEST_F(AccessibleTableTest, ThePressActionPlaysLikeAClick)
{
    bool drew = false;
    bool played = false;
    for (int move = 0; move < 40 && !(drew && played); ++move) {
        SCOPED_TRACE(testing::Message() << "move " << move);
        const std::map<CardId, QAccessibleInterface *> cards = accessibleCards();
        CardId pressed = NoCard;
        for (const auto &[id, card] : cards)
            if (pressed == NoCard && pressable(card))
                pressed = id;
        ASSERT_NE(pressed, NoCard) << "nothing offered to press";
        const bool draw = pressed == state().FirstCardOnDeck;
        const int stockBefore = state().iCardsLeftOnDeck;

        // A covered card offers nothing, and asking it to press anyway changes nothing.
        const CardId covered = state().CardDeck[1];
        if (!pressable(cards.at(covered)) && move == 0) {
            const TGameState before = state();
            press(cards.at(covered));
            EXPECT_EQ(state(), before);
        }

        press(cards.at(pressed));
        EXPECT_EQ(state().OnCardToPlay, pressed);
        EXPECT_EQ(name(cards.at(pressed)), QStringLiteral("Waste, ") + faceName(pressed));
        if (draw) {
            drew = true;
            ASSERT_NE(state().FirstCardOnDeck, NoCard);
            EXPECT_EQ(name(cards.at(state().FirstCardOnDeck)),
                      QStringLiteral("Stock, %1 cards").arg(stockBefore - 1));
        } else {
            played = true;
        }

    }
    EXPECT_TRUE(drew && played);
}

// Events reach assistive technology only while it listens, which needs an accessibility bus
// and a platform that serves it: tools/a11y/onbus.sh provides both, and the test
// Accessibility.MovesAnnouncedOnTheBus runs this test there.
TEST_F(AccessibleTableTest, EveryMoveIsAnnouncedOnTheStatisticsLine)
{
    // Inside the session the bus is connected once the event loop has run a little.
    const bool onTheBus = qEnvironmentVariableIsSet("MORVANE_A11Y_INSIDE");
    if (onTheBus)
        ASSERT_TRUE(waitFor([] { return QAccessible::isActive(); }, 5000)) << "the accessibility bus never answered";
    else if (!QAccessible::isActive())
        GTEST_SKIP() << "no assistive technology listens here";
    for (int move = 0; move < 3; ++move) {
        SCOPED_TRACE(testing::Message() << "move " << move);
        QAccessibleInterface *offered = nullptr;
        for (const auto &[id, card] : accessibleCards())
            if (!offered && pressable(card))
                offered = card;
        ASSERT_NE(offered, nullptr);
        const QString before = form->L_Statistics->text();
        recordedEvents.clear();
        press(offered);
        ASSERT_NE(form->L_Statistics->text(), before);
        const bool announced = std::any_of(recordedEvents.begin(), recordedEvents.end(), [this](const TRecordedEvent &e) {
            return e.object == form->L_Statistics && e.type == QAccessible::NameChanged;
        });
        EXPECT_TRUE(announced) << "no name change of the statistics line";
        EXPECT_EQ(QAccessible::queryAccessibleInterface(form->L_Statistics)->text(QAccessible::Name),
                  form->L_Statistics->text());
    }
}
