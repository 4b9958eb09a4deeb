// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/optionsdialog.h"

#include "dialogs/messagebox.h"
#include "dialogs/radiogroup.h"
#include "tests/common/dlg_testsupport.h"
#include "tests/support/wearstyle.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Each test shows FMain at a fixed place and registers it as the main window, which the dialog
// centres on when it opens. The TTestFolder supplies the settings file through iniPath, so every
// test starts from its own file.
class OptionsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FMain.setGeometry(150, 100, 573, 406);
        FMain.show();
        SetMainWindow(&FMain);
    }
    void TearDown() override
    {
        // Unregisters FMain before the fixture, and FMain with it, is destroyed.
        SetMainWindow(nullptr);
        // Some tests switch to a custom style, and under it the dialog opens ten pixels wider.
        // Restoring the native style keeps the next test on the design sizes.
        WearStyle(NativeStyleName);
    }

    // Controls are found by object name. findChild gives null for a name it cannot find, and
    // callers use the result at once.
    static QCheckBox *checkBox(QWidget *dialog, const char *name)
    {
        return dialog->findChild<QCheckBox *>(QString::fromLatin1(name));
    }
    // Button(0), Button(1) and Button(2) of this group are Fast, Medium and Low, in the item order
    // that IsBuiltAsDesigned checks.
    static TRadioGroup *speeds(QWidget *dialog) { return dialog->findChild<TRadioGroup *>(QStringLiteral("RGAnimSpeed")); }
    static QPushButton *button(QWidget *dialog, const char *name)
    {
        return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
    }

    // Opens the dialog and runs act on it while it is shown; act must close it.
    static bool openAnd(TOptionsDialog &dialog, std::function<void(TOptionsDialog *)> act)
    {
        // The hook is registered before Open because Open does not return until the dialog is
        // closed, so act runs inside the modal loop. Open's result is true after OK and false
        // after Cancel or the close box, as the tests below check.
        WhenModalShows<TOptionsDialog>(std::move(act));
        return dialog.Open();
    }

    QByteArray iniText() const
    {
        QFile file(FFolder.iniPath());
        // A missing or unreadable file gives an empty array, which the exact byte comparisons
        // below can tell from any stored text.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TTestFolder FFolder;
    QWidget FMain;
};

} // namespace

TEST_F(OptionsDialogTest, IsBuiltAsDesigned)
{
    TOptionsDialog dialog;
    EXPECT_EQ(dialog.objectName(), QStringLiteral("OptionsDialog"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
    // OrigWidth and OrigHeight are compared with the design size 276 by 141. The dialog opens with
    // that same width under the native style.
    EXPECT_EQ(QSize(dialog.OrigWidth(), dialog.OrigHeight()), QSize(276, 141));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialog.font().pixelSize(), 11);

    // The check boxes reach to the group's frame: the style's check mark takes more room than
    // the 104 pixels of the design leave beside the captions.
    const struct {
        const char *name;
        QRect geometry;
        QString text;
        QString hint;
    } controls[] = {
        {"GPStatisticsPanel", {6, 3, 127, 94}, QStringLiteral(" Statistics "), {}},
        {"CardsOnBoardCheckBox", {12, 20, 112, 21}, QStringLiteral("Cards on board"),
         QStringLiteral("Shows how many cards are left on board.")},
        {"CardsLeftOnDeckCheckBox", {12, 41, 112, 21}, QStringLiteral("Cards left on deck"),
         QStringLiteral("Shows how many cards are left on the deck.")},
        {"TimeAttackCheckbox", {12, 62, 112, 21}, QStringLiteral("Time attack"),
         QStringLiteral("Shows the clock on the right side of the panel.")},
        {"RGAnimSpeed", {141, 3, 127, 94}, QStringLiteral(" Anim Speed "), {}},
        {"BtnOk", {107, 107, 75, 25}, QStringLiteral("&OK"), {}},
        {"BtnCancel", {190, 107, 75, 25}, QStringLiteral("&Cancel"), {}},
    };
    // Group boxes are compared by title and buttons by caption. The ternary reads the title when
    // the group-box cast succeeds and the button text otherwise.
    for (const auto &c : controls) {
        auto *control = dialog.findChild<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.geometry) << c.name;
        const auto *box = qobject_cast<QGroupBox *>(control);
        const auto *pressable = qobject_cast<QAbstractButton *>(control);
        EXPECT_EQ(box ? box->title() : pressable->text(), c.text) << c.name;
        // Hints are kept with the controls but never shown as tool tips.
        EXPECT_EQ(control->statusTip(), c.hint) << c.name;
        EXPECT_EQ(control->toolTip(), QString()) << c.name;
    }
    // The order matters because the stored AnimSpeed value is the item index. This is why 0 loads
    // as fast and 2 as low in the loading test.
    EXPECT_EQ(speeds(&dialog)->Items(),
              QStringList({QStringLiteral("Fast"), QStringLiteral("Medium"), QStringLiteral("Low")}));
    // As the default button, OK is what Return presses in the tests that close the dialog with
    // that key.
    EXPECT_TRUE(button(&dialog, "BtnOk")->isDefault());
    EXPECT_FALSE(button(&dialog, "BtnCancel")->isDefault());
}

TEST_F(OptionsDialogTest, TabsFromTheButtonsThroughTheCheckBoxesToTheSpeeds)
{
    TOptionsDialog dialog;
    QList<QWidget *> order;
    QWidget *start = button(&dialog, "BtnOk");
    QWidget *widget = start;
    // The walk starts and ends at OK, so a do-while is needed to take OK itself. Widgets without
    // the tab-focus bit are left out, which is why the expected list holds no group box, and each
    // radio button counts on its own.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order << widget;
        widget = widget->nextInFocusChain();
    } while (widget != start);
    const QList<QWidget *> expected = {button(&dialog, "BtnOk"),
                                       button(&dialog, "BtnCancel"),
                                       checkBox(&dialog, "CardsOnBoardCheckBox"),
                                       checkBox(&dialog, "CardsLeftOnDeckCheckBox"),
                                       checkBox(&dialog, "TimeAttackCheckbox"),
                                       speeds(&dialog)->Button(0),
                                       speeds(&dialog)->Button(1),
                                       speeds(&dialog)->Button(2)};
    EXPECT_EQ(order, expected);
}

// Each case writes its text as the whole settings file, or writes no file when the text is empty,
// and checks what a freshly built dialog loads. With no file, every box is checked and the speed
// is medium, step 20. AnimSpeed=0 gives fast, step 30. Both 5, which lies past the three items,
// and $2 load as low, step 10. Both -3 and "fast" fall back to medium. The third case shows the
// section is matched without regard to case: its AnimSpeed=5 under [options] still loads as low.
TEST_F(OptionsDialogTest, LoadsTheStoredOptionsOrTheirDefaults)
{
    const struct {
        QByteArray ini;
        bool cardsOnBoard, cardsLeftOnDeck, timeAttack;
        TAnimSpeed speed;
        int step;
    } cases[] = {
        {"", true, true, true, asMedium, 20},
        {"[Options]\r\nCardsOnBoard=0\r\nCardsLeftOnDeck=1\r\nTimeAttack=0\r\nAnimSpeed=0\r\n", false, true, false,
         asFast, 30},
        {"[options]\r\ntimeattack=True\r\nAnimSpeed=5\r\n", true, true, true, asLow, 10},
        {"[Options]\r\nAnimSpeed=$2\r\n", true, true, true, asLow, 10},
        {"[Options]\r\nAnimSpeed=-3\r\n", true, true, true, asMedium, 20},
        {"[Options]\r\nAnimSpeed=fast\r\n", true, true, true, asMedium, 20},
    };
    for (const auto &c : cases) {
        // Removing the file first keeps a case from reading what the previous one wrote.
        QFile::remove(FFolder.iniPath());
        if (!c.ini.isEmpty())
            FFolder.writeIni(c.ini);
        const TOptionsDialog dialog;
        EXPECT_EQ(dialog.CardsOnBoard(), c.cardsOnBoard) << c.ini.constData();
        EXPECT_EQ(dialog.CardsLeftOnDeck(), c.cardsLeftOnDeck) << c.ini.constData();
        EXPECT_EQ(dialog.TimeAttack(), c.timeAttack) << c.ini.constData();
        EXPECT_EQ(dialog.AnimSpeed(), c.speed) << c.ini.constData();
        EXPECT_EQ(dialog.AnimStep(), c.step) << c.ini.constData();
        // Building the dialog only reads, so the file exists afterwards only when the case wrote
        // one.
        EXPECT_EQ(QFileInfo::exists(FFolder.iniPath()), !c.ini.isEmpty()) << "loading wrote the file";
    }
}

TEST_F(OptionsDialogTest, OkStoresTheFourOptionsInOrder)
{
    TOptionsDialog dialog;
    // TimeAttack starts checked from the defaults, so one click clears it. Button(0) chooses fast,
    // whose step is 30.
    const bool ok = openAnd(dialog, [](TOptionsDialog *shown) {
        checkBox(shown, "TimeAttackCheckbox")->click();
        speeds(shown)->Button(0)->click();
        button(shown, "BtnOk")->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_FALSE(dialog.TimeAttack());
    EXPECT_EQ(dialog.AnimStep(), 30);
    // All four keys are written in this order, with CRLF line ends and a blank line closing the
    // section, including the two that kept their defaults.
    EXPECT_EQ(iniText(), QByteArray("[Options]\r\nCardsOnBoard=1\r\nCardsLeftOnDeck=1\r\nTimeAttack=0\r\nAnimSpeed=0\r\n\r\n"));
}

// The stored 5 is shown as index 2, low, and OK writes 2 back although the user changed nothing.
// In the unchanged-OK test below, where the stored value is already 2, the file stays as it was.
TEST_F(OptionsDialogTest, AStoredSpeedPastLowOpensAsLowAndOkStoresTwo)
{
    FFolder.writeIni("[Options]\r\nAnimSpeed=5\r\n");
    TOptionsDialog dialog;
    int shownIndex = -1;
    EXPECT_TRUE(openAnd(dialog, [&](TOptionsDialog *shown) {
        shownIndex = speeds(shown)->ItemIndex();
        // Return presses the default OK button.
        QTest::keyClick(shown, Qt::Key_Return);
    }));
    EXPECT_EQ(shownIndex, 2);
    EXPECT_EQ(dialog.AnimStep(), 10);
    EXPECT_TRUE(iniText().contains("AnimSpeed=2\r\n"));
}

// Each closer runs after the same three changes and an Escape press. In both rounds Open returns
// false, the loaded values stand and the file keeps its stored bytes.
TEST_F(OptionsDialogTest, CancelAndTheCloseBoxRestoreTheOptionsAndWriteNothing)
{
    const QByteArray stored = "[Options]\r\nTimeAttack=1\r\nAnimSpeed=1\r\n";
    FFolder.writeIni(stored);
    TOptionsDialog dialog;
    const std::function<void(TOptionsDialog *)> closers[] = {
        [](TOptionsDialog *shown) { button(shown, "BtnCancel")->click(); },
        [](TOptionsDialog *shown) { shown->close(); },
    };
    for (const auto &close : closers) {
        bool openAfterEscape = false;
        EXPECT_FALSE(openAnd(dialog, [&](TOptionsDialog *shown) {
            checkBox(shown, "TimeAttackCheckbox")->click();
            checkBox(shown, "CardsOnBoardCheckBox")->click();
            speeds(shown)->Button(2)->click();
            // Escape does not close this dialog: the check after it expects the dialog still
            // visible, so the closer has to do the closing.
            QTest::keyClick(shown, Qt::Key_Escape);
            openAfterEscape = shown->isVisible();
            close(shown);
        }));
        EXPECT_TRUE(openAfterEscape);
        EXPECT_TRUE(dialog.TimeAttack());
        EXPECT_TRUE(dialog.CardsOnBoard());
        EXPECT_EQ(dialog.AnimSpeed(), asMedium);
        EXPECT_EQ(iniText(), stored);
    }

    // Reopening after a cancel shows the stored state again, not the abandoned clicks.
    bool checkedWhenReopened = false;
    openAnd(dialog, [&](TOptionsDialog *shown) {
        checkedWhenReopened = checkBox(shown, "TimeAttackCheckbox")->isChecked();
        shown->close();
    });
    EXPECT_TRUE(checkedWhenReopened);
}

TEST_F(OptionsDialogTest, OkWithoutAChangeLeavesTheFileUntouched)
{
    // The lower-case section name, the values that match what the dialog shows and the extra
    // section must all come back byte for byte.
    const QByteArray stored = "[options]\r\nCardsOnBoard=1\r\nCardsLeftOnDeck=0\r\nTimeAttack=1\r\nAnimSpeed=2\r\n\r\n"
                              "[Position]\r\nLeft=10\r\n\r\n";
    FFolder.writeIni(stored);
    // A time three days back makes any rewrite show as a later modification time, even a rewrite
    // in the same second as the setup.
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(FFolder.iniPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    TOptionsDialog dialog;
    EXPECT_TRUE(openAnd(dialog, [](TOptionsDialog *shown) { button(shown, "BtnOk")->click(); }));
    EXPECT_EQ(iniText(), stored);
    // Whole seconds are compared, so the sub-second precision of the stored time plays no part.
    EXPECT_EQ(QFileInfo(FFolder.iniPath()).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
}

// Under the custom style the client area is 286 wide and OK sits at x 117, ten pixels right of its
// design place at 107, so it keeps its distance from the right edge. Reopening the same dialog
// under the native style gives 276 and 107 again, so the width is worked out at each opening.
TEST_F(OptionsDialogTest, IsTenPixelsWiderUnderACustomStyleWithTheButtonsMoved)
{
    TOptionsDialog dialog;
    const auto openedGeometry = [&] {
        QRect client, ok;
        openAnd(dialog, [&](TOptionsDialog *shown) {
            client = shown->geometry();
            ok = button(shown, "BtnOk")->geometry();
            shown->close();
        });
        return std::pair(client, ok);
    };

    WearStyle(QStringLiteral("Carbon"));
    const auto [customClient, customOk] = openedGeometry();
    EXPECT_EQ(customClient.size(), QSize(286, 141));
    EXPECT_EQ(customOk, QRect(117, 107, 75, 25));

    WearStyle(NativeStyleName);
    const auto [nativeClient, nativeOk] = openedGeometry();
    EXPECT_EQ(nativeClient.size(), QSize(276, 141));
    EXPECT_EQ(nativeOk, QRect(107, 107, 75, 25));
}

TEST_F(OptionsDialogTest, OpensCentredOnTheMainWindow)
{
    TOptionsDialog dialog;
    // Moving FMain between openings of the same dialog shows that centring happens at each Open.
    for (const QPoint mainAt : {QPoint(150, 100), QPoint(20, 40)}) {
        FMain.move(mainAt);
        QRect frame;
        openAnd(dialog, [&](TOptionsDialog *shown) {
            frame = shown->frameGeometry();
            shown->close();
        });
        const QRect main = FMain.frameGeometry();
        SCOPED_TRACE(testing::PrintToString(frame) + " on " + testing::PrintToString(main));
        // Halving as double keeps the half pixel of an odd width. The tolerance of one pixel
        // allows for rounding of the dialog's position.
        EXPECT_NEAR(frame.x() + frame.width() / 2.0, main.x() + main.width() / 2.0, 1);
        EXPECT_NEAR(frame.y() + frame.height() / 2.0, main.y() + main.height() / 2.0, 1);
    }
}

TEST_F(OptionsDialogTest, AFailedWriteIsReportedAndTheChoiceStillHolds)
{
    // The settings file would lie inside a plain file, so it cannot be written.
    TTestFolder::write(FFolder.path() + "/plain", "");
    // Pointing the settings file below the plain file makes every write to it fail.
    SetIniFileNameOverride(FFolder.path() + "/plain/morvane.ini");
    TOptionsDialog dialog;
    QString reported;
    const bool ok = openAnd(dialog, [&](TOptionsDialog *shown) {
        checkBox(shown, "TimeAttackCheckbox")->click();
        // The message box hook is registered before the OK click because the box is modal and the
        // click does not return until the box is closed.
        WhenModalShows<QMessageBox>([&](QMessageBox *box) {
            reported = box->text();
            box->close();
        });
        button(shown, "BtnOk")->click();
    });
    // OK still counts: Open returns true and the cleared TimeAttack is kept in memory, while the
    // message names the file that could not be written.
    EXPECT_TRUE(ok);
    EXPECT_TRUE(reported.contains(QStringLiteral("plain/morvane.ini"))) << reported.toStdString();
    EXPECT_FALSE(dialog.TimeAttack());
}
