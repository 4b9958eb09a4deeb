// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/messagebox.h"

#include "tests/common/dlg_testsupport.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <vector>

namespace {

// The three ways a test closes a box: the Escape key, the Return key, or the window being closed.
enum class TAnswer { Escape, Enter, CloseButton };

// Key clicks go to the box itself. CloseButton calls close(), which acts like the title-bar close
// button.
void answer(QMessageBox *box, TAnswer how)
{
    switch (how) {
    case TAnswer::Escape: QTest::keyClick(box, Qt::Key_Escape); break;
    case TAnswer::Enter: QTest::keyClick(box, Qt::Key_Return); break;
    case TAnswer::CloseButton: box->close(); break;
    }
}

// Sorted, so the comparison does not depend on the order in which the platform lays out the
// buttons.
QStringList buttonTexts(const QMessageBox *box)
{
    QStringList texts;
    for (const QAbstractButton *button : box->buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

// What a box looked like when it was answered.
struct TSeenBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
    // The frame geometry includes window decorations, which is what the centring checks measure.
    QRect frame;
};

// Runs show while answering the box it opens; gives back what the box looked like.
template <class Show>
TSeenBox answerBox(TAnswer how, Show show)
{
    // Shared by this function and the callback, which holds its own copy of the pointer, so the
    // record the callback fills is the one returned.
    auto seen = std::make_shared<TSeenBox>();
    // The box is recorded before it is answered, because answering closes it.
    WhenModalShows<QMessageBox>([seen, how](QMessageBox *box) {
        *seen = {box->windowTitle(),
                 box->text(),
                 box->icon(),
                 buttonTexts(box),
                 box->defaultButton() ? box->defaultButton()->text() : QString(),
                 box->frameGeometry()};
        answer(box, how);
    });
    // show runs the modal box and returns only after the callback has answered it, so *seen is
    // filled by then.
    show();
    return *seen;
}

// The point a frame is centred on, halves of odd sizes going to the even side.
int roundedHalf(int size)
{
    const int half = size / 2;
    return size % 2 != 0 && half % 2 != 0 ? half + 1 : half;
}

class MessageBoxTest : public ::testing::Test {
protected:
    // The main window has a fixed place and odd sizes (301 by 201), so the centring checks have a
    // known target with a half-pixel.
    void SetUp() override
    {
        FMain.setGeometry(120, 90, 301, 201);
        FMain.show();
        SetMainWindow(&FMain);
    }
    // Clears the main window before FMain is destroyed, so later tests do not centre on a widget
    // that no longer exists.
    void TearDown() override { SetMainWindow(nullptr); }

    // Plain integer halving, which can differ by one from roundedHalf; the centre checks therefore
    // allow a tolerance of 1.
    QPoint mainCentre() const
    {
        const QRect frame = FMain.frameGeometry();
        return {frame.x() + frame.width() / 2, frame.y() + frame.height() / 2};
    }

    QWidget FMain;
};

} // namespace

// A Yes/No confirmation gives Yes to Enter (the default button), No to Escape and Cancel to
// closing the window. Its caption is "Confirm" and its icon is Question.
TEST_F(MessageBoxTest, ConfirmationAnswersYesToEnterNoToEscapeAndCancelToTheCloseButton)
{
    const struct {
        TAnswer how;
        int result;
    } cases[] = {{TAnswer::Enter, mrYes}, {TAnswer::Escape, mrNo}, {TAnswer::CloseButton, mrCancel}};
    for (const auto &c : cases) {
        int result = -1;
        const TSeenBox box = answerBox(c.how, [&] {
            result = MessageDlgPos(QStringLiteral("Do you want to play again?"), mtConfirmation,
                                   TMsgDlgButtons(mbYes) | mbNo, 0, 300, 200);
        });
        EXPECT_EQ(result, c.result) << int(c.how);
        EXPECT_EQ(box.caption, QStringLiteral("Confirm"));
        EXPECT_EQ(box.text, QStringLiteral("Do you want to play again?"));
        EXPECT_EQ(box.icon, QMessageBox::Question);
        EXPECT_EQ(box.buttons, QStringList({QStringLiteral("&No"), QStringLiteral("&Yes")}));
        EXPECT_EQ(box.defaultButton, QStringLiteral("&Yes"));
    }
}

// The button set decides the outcome. Escape picks Cancel when Cancel is present, and picks OK
// when OK is the only button. Closing an OK-only box still gives Cancel. Enter picks the first
// button in each set shown here: OK, or Retry before Ignore.
TEST_F(MessageBoxTest, EscapeAndDefaultFollowTheButtonSet)
{
    const struct {
        TMsgDlgButtons buttons;
        TAnswer how;
        int result;
    } cases[] = {
        {TMsgDlgButtons(mbOK) | mbCancel, TAnswer::Enter, mrOk},
        {TMsgDlgButtons(mbOK) | mbCancel, TAnswer::Escape, mrCancel},
        {TMsgDlgButtons(mbYes) | mbNo | mbCancel, TAnswer::Escape, mrCancel},
        {TMsgDlgButtons(mbOK), TAnswer::Escape, mrOk},
        {TMsgDlgButtons(mbOK), TAnswer::CloseButton, mrCancel},
        {TMsgDlgButtons(mbRetry) | mbIgnore, TAnswer::Enter, mrRetry},
    };
    for (const auto &c : cases) {
        int result = -1;
        // -1 for both coordinates means no position is given.
        answerBox(c.how, [&] { result = MessageDlgPos(QStringLiteral("?"), mtWarning, c.buttons, 0, -1, -1); });
        EXPECT_EQ(result, c.result) << int(c.buttons) << " " << int(c.how);
    }
}

// With Abort and Ignore there is no escape button, so Escape leaves the box open. Closing the
// window then gives mrCancel.
TEST_F(MessageBoxTest, EscapeDoesNothingWithoutAnEscapeButton)
{
    bool stillOpen = false;
    WhenModalShows<QMessageBox>([&](QMessageBox *box) {
        QTest::keyClick(box, Qt::Key_Escape);
        stillOpen = box->isVisible();
        box->close();
    });
    EXPECT_EQ(MessageDlgPos(QStringLiteral("?"), mtWarning, TMsgDlgButtons(mbAbort) | mbIgnore, 0, -1, -1), mrCancel);
    EXPECT_TRUE(stillOpen);
}

TEST_F(MessageBoxTest, PlacesTheBoxCentreOnTheGivenCoordinates)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const auto show = [](int x, int y) {
        return answerBox(TAnswer::Escape, [&] {
            MessageDlgPos(QStringLiteral("A question"), mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, 0, x, y);
        });
    };

    // For a frame 200 wide, the left edge would be 333 - 100 = 233.
    const QRect both = show(333, 222).frame;
    EXPECT_EQ(both.x(), 333 - roundedHalf(both.width()));
    EXPECT_EQ(both.y(), 222 - roundedHalf(both.height()));

    // A coordinate not given keeps the platform's place: centred over the main window.
    const QRect onlyX = show(500, -1).frame;
    EXPECT_EQ(onlyX.x(), 500 - roundedHalf(onlyX.width()));
    EXPECT_NEAR(onlyX.center().y(), mainCentre().y(), 1);
    const QRect onlyY = show(-1, 400).frame;
    EXPECT_EQ(onlyY.y(), 400 - roundedHalf(onlyY.height()));
    EXPECT_NEAR(onlyY.center().x(), mainCentre().x(), 1);

    // With neither coordinate given, the box centres on the screen, even though a main window is
    // set.
    const QRect neither = show(-1, -1).frame;
    EXPECT_NEAR(neither.center().x(), screen.center().x(), 1);
    EXPECT_NEAR(neither.center().y(), screen.center().y(), 1);
}

// ConfirmDialog is true only for Yes, which Enter picks. Escape and closing the window both give
// false.
TEST_F(MessageBoxTest, ConfirmDialogIsTrueOnlyForYesAndCentredOnTheMainWindow)
{
    const struct {
        TAnswer how;
        bool result;
    } cases[] = {{TAnswer::Enter, true}, {TAnswer::Escape, false}, {TAnswer::CloseButton, false}};
    for (const auto &c : cases) {
        // Starts at the opposite of the expected answer, so the check fails if the call never
        // assigns result.
        bool result = !c.result;
        const TSeenBox box =
            answerBox(c.how, [&] { result = ConfirmDialog(QStringLiteral("Reset records, are you sure?")); });
        EXPECT_EQ(result, c.result) << int(c.how);
        EXPECT_EQ(box.caption, QStringLiteral("Confirm"));
        EXPECT_EQ(box.buttons, QStringList({QStringLiteral("&No"), QStringLiteral("&Yes")}));
        EXPECT_NEAR(box.frame.center().x(), mainCentre().x(), 1);
        EXPECT_NEAR(box.frame.center().y(), mainCentre().y(), 1);
    }
}

TEST_F(MessageBoxTest, ErrorDialogShowsOneOkButtonCentredOnTheMainWindow)
{
    // Moving the main window shows that ErrorDialog follows where the main window is now, not a
    // place fixed in SetUp.
    FMain.move(40, 300);
    const TSeenBox box = answerBox(TAnswer::Escape, [] { ErrorDialog(QStringLiteral("Enter name.")); });
    EXPECT_EQ(box.caption, QStringLiteral("Error"));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.text, QStringLiteral("Enter name."));
    EXPECT_EQ(box.buttons, QStringList({QStringLiteral("OK")}));
    EXPECT_NEAR(box.frame.center().x(), mainCentre().x(), 1);
    EXPECT_NEAR(box.frame.center().y(), mainCentre().y(), 1);
}

TEST(MessageBoxWithoutMainWindow, CentresOnTheScreen)
{
    // Set explicitly, since this test has no fixture to set or clear the main window.
    SetMainWindow(nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const TSeenBox box = answerBox(TAnswer::Enter, [] { ErrorDialog(QStringLiteral("Enter name.")); });
    EXPECT_NEAR(box.frame.center().x(), screen.center().x(), 1);
    EXPECT_NEAR(box.frame.center().y(), screen.center().y(), 1);
}

// Centring on x = 500 gives 500 - roundedHalf(width): widths 300, 301, 303 and 305 give lefts 350,
// 350, 348 and 348. A coordinate passed as nullopt keeps its current value.
TEST(CentreWindowAt, RoundsHalfPixelsToEvenAndKeepsACoordinateNotGiven)
{
    const struct {
        int frameWidth;
        int expectedLeft;
    } cases[] = {{300, 350}, {301, 350}, {303, 348}, {305, 348}};
    for (const auto &c : cases) {
        QWidget window;
        window.setGeometry(10, 20, 100, 100);
        window.show();
        // The size the decorations add. Subtracting it makes the frame, not the client area, the
        // wanted size.
        const QSize frameExtra = window.frameGeometry().size() - window.size();
        window.resize(QSize(c.frameWidth, c.frameWidth) - frameExtra);
        const int top = window.frameGeometry().y();
        CentreWindowAt(&window, 500, std::nullopt);
        EXPECT_EQ(window.frameGeometry().x(), c.expectedLeft) << c.frameWidth;
        EXPECT_EQ(window.frameGeometry().y(), top);
        CentreWindowAt(&window, std::nullopt, 500);
        EXPECT_EQ(window.frameGeometry().x(), c.expectedLeft);
        // The frame height equals its width, so the expected top equals the expected left.
        EXPECT_EQ(window.frameGeometry().y(), c.expectedLeft) << c.frameWidth;
    }
}

// A box or dialog centred over the main window must not turn the main window's controls into
// native windows: each costs memory and X traffic for the rest of the run.
TEST(CentreWindowAt, LeavesTheParentsControlsNonNative)
{
    QWidget main;
    main.setGeometry(100, 100, 400, 300);
    std::vector<QWidget *> controls;
    for (int i = 0; i < 5; ++i)
        controls.push_back(new QWidget(&main));
    main.show();
    SetMainWindow(&main);

    auto *dialog = new QDialog(&main);
    dialog->resize(100, 80);
    // Centring is called both before and after the dialog is shown, so both states are checked.
    CentreWindowAt(dialog, 300, 250);
    dialog->show();
    CentreWindowAt(dialog, 300, 250);
    answerBox(TAnswer::Enter, [] { ErrorDialog(QStringLiteral("Enter name.")); });
    SetMainWindow(nullptr);

    for (const QWidget *control : controls)
        EXPECT_FALSE(control->testAttribute(Qt::WA_NativeWindow) || control->internalWinId());
    delete dialog;
}
