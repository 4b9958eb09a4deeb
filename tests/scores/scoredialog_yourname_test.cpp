// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/yournamedialog.h"

#include "tests/common/dlg_testsupport.h"
#include "tests/scores/scoredialog_testsupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// The tests reach the dialog's controls only through these object names, so renaming a child in
// the dialog breaks the lookups here.
QLineEdit *nameEditOf(const TYourNameDialog *dialog)
{
    return dialog->findChild<QLineEdit *>(QStringLiteral("NameEdit"));
}

QPushButton *okButtonOf(const TYourNameDialog *dialog)
{
    return dialog->findChild<QPushButton *>(QStringLiteral("OKButton"));
}

// Types the text key by key, as a keyboard would: each key with its character.
void type(QWidget *widget, const QString &text)
{
    // Each character becomes one key click whose key code is the upper-cased character's code, so
    // 'a' sends Qt::Key_A with the text "a"; the text goes with it so the field's character filter
    // sees exactly what was typed.
    for (QChar c : text) {
        // A '\b' in a test string stands for the Backspace key, which carries no text of its own.
        if (c == u'\b')
            QTest::keyClick(widget, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
}

// Each test gets the dialog from GetYourNameDialog and owns it, so it is destroyed when the test
// ends.
class YourNameDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<TYourNameDialog> FDialog{GetYourNameDialog()};
};

} // namespace

TEST_F(YourNameDialogTest, TheFieldTakesTwelveLettersAndBackspaceOnly)
{
    // Each case gives what is typed and what the field must keep. For "ab\bcd\b", the field goes
    // a, ab, a, ac, acd, ac. For "abcdefghijklm", the 13th letter is refused by the limit of 12,
    // and for "Zo\xc3\xab" the letter after "Zo" is refused.
    const struct {
        const char *typed;
        const char *kept;
    } cases[] = {
        {"Ann", "Ann"},
        {"a1 b;c.D-", "abcD"},
        {"Zo\xc3\xab", "Zo"},
        {"abcdefghijklm", "abcdefghijkl"},
        {"ab\bcd\b", "ac"},
    };
    QLineEdit *edit = nameEditOf(FDialog.get());
    for (const auto &c : cases) {
        // Clearing the field first lets each case start empty, so the limit of 12 is tested on
        // that case's letters alone.
        edit->clear();
        type(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(FDialog->Name(), QString::fromLatin1(c.kept)) << c.typed;
    }

    // Ctrl+V types a control character: refused, so nothing is pasted.
    QGuiApplication::clipboard()->setText(QStringLiteral("Xy"));
    // setText fills the field without key events, so only the Ctrl+V click below passes through
    // the character filter.
    edit->setText(QStringLiteral("Ab"));
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    EXPECT_EQ(FDialog->Name(), QStringLiteral("Ab"));

    // Keys that type no character still edit the field.
    edit->setText(QStringLiteral("Abc"));
    // With the cursor at 0, Delete removes "A" and leaves "bc". End moves the cursor to the end,
    // and the X key click types a lowercase "x", giving "bcx".
    edit->setCursorPosition(0);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(FDialog->Name(), QStringLiteral("bcx"));
}

TEST_F(YourNameDialogTest, PastedTextKeepsItsLettersOnly)
{
    // Pasting "Ab;1 c" keeps its letters only, giving "Abc".
    QGuiApplication::clipboard()->setText(QStringLiteral("Ab;1 c"));
    QLineEdit *edit = nameEditOf(FDialog.get());
    edit->paste();
    EXPECT_EQ(FDialog->Name(), QStringLiteral("Abc"));
    edit->setCursorPosition(1);
    // Inserting "; X" at position 1 keeps only the "X", giving "AXbc", and the cursor ends right
    // after the kept letter, at 2.
    edit->insert(QStringLiteral("; X"));
    EXPECT_EQ(FDialog->Name(), QStringLiteral("AXbc"));
    EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST_F(YourNameDialogTest, AnEmptyNameIsRefusedAndOnlyOkWithANameCloses)
{
    // The steps run inside the dialog's modal loop, so they only record what they see; the checks
    // come after ShowModal returns.
    QStringList box;
    bool keptOpenWithFocusInField = false;
    bool survivedEscapeAndClose = false;
    // The script must be started before ShowModal, which blocks. Its polling timer then runs in
    // the dialog's own event loop. The third step can find the same dialog again because a step
    // only waits for a window other than the one the step before it acted on, here the message
    // box.
    TModalScript script;
    script
        .Then<TYourNameDialog>([&](TYourNameDialog *dialog) {
            // Neither Escape nor close() may close the dialog, and isVisible is read after both
            // have been tried.
            QTest::keyClick(dialog, Qt::Key_Escape);
            dialog->close();
            survivedEscapeAndClose = dialog->isVisible();
            okButtonOf(dialog)->setFocus(); // as a mouse click leaves it
            // Clicking OK with the field still empty must open the error box that the second step
            // expects.
            okButtonOf(dialog)->click();
        })
        .Then<QMessageBox>([&](QMessageBox *error) {
            box = QStringList{error->windowTitle(), error->text()};
            // The box must offer exactly one button, and clicking it closes the box and gives the
            // modal loop back to the dialog.
            ASSERT_EQ(error->buttons().size(), 1);
            error->buttons().front()->click();
        })
        .Then<TYourNameDialog>([&](TYourNameDialog *dialog) {
            // Once the box has closed, focus must be back in the name field so that the player can
            // type at once.
            keptOpenWithFocusInField = dialog->isVisible() && dialog->focusWidget() == nameEditOf(dialog);
            type(nameEditOf(dialog), QStringLiteral("Bo"));
            QTest::keyClick(nameEditOf(dialog), Qt::Key_Return); // the default button
        });
    script.Start();
    // ShowModal returns only after the third step's Return accepts the dialog.
    const int result = FDialog->ShowModal();

    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(survivedEscapeAndClose);
    EXPECT_EQ(box, QStringList({"Error", "Enter name."}));
    EXPECT_TRUE(keptOpenWithFocusInField);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(FDialog->Name(), QStringLiteral("Bo"));
}

TEST_F(YourNameDialogTest, KeepsItsEnglishDesignWhateverTheLanguage)
{
    // The language file gives the dialog German texts; every expectation below is still the
    // English design, so the dialog must ignore them.
    TTestFolder folder;
    folder.useLanguage(QStringLiteral("Deutsch"),
                       "[YourNameDialog]\r\nCaption=Name\r\nNameLabel=Spieler\r\nOKButton=Gut\r\n");
    FDialog->show();
    // The dialog is waited on until it is exposed, so that the size and child positions are final
    // before they are read.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FDialog.get()));

    EXPECT_EQ(FDialog->objectName(), QStringLiteral("YourNameDialog"));
    EXPECT_EQ(FDialog->windowTitle(), QStringLiteral("Give your name"));
    // A fixed 204 by 77 size, with the minimum equal to the maximum, means the dialog cannot be
    // resized.
    EXPECT_EQ(FDialog->size(), QSize(204, 77));
    EXPECT_EQ(FDialog->minimumSize(), FDialog->maximumSize());
    EXPECT_FALSE(FDialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // This maps a child's rectangle into dialog coordinates, so that nested widgets are compared
    // by where they are placed in the dialog.
    const auto inDialog = [&](const QWidget *w) { return QRect(w->mapTo(FDialog.get(), QPoint()), w->size()); };
    const auto *label = FDialog->findChild<QLabel *>(QStringLiteral("NameLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Name"));
    EXPECT_EQ(inDialog(label).topLeft(), QPoint(10, 15));
    EXPECT_EQ(inDialog(nameEditOf(FDialog.get())), QRect(85, 12, 113, 22));
    EXPECT_EQ(nameEditOf(FDialog.get())->maxLength(), 12);
    EXPECT_EQ(inDialog(okButtonOf(FDialog.get())), QRect(123, 46, 75, 25));
    // A findChild without a name gives the first push button found, and that must be the OK
    // button.
    EXPECT_EQ(okButtonOf(FDialog.get()), FDialog->findChild<QPushButton *>());
    EXPECT_TRUE(okButtonOf(FDialog.get())->isDefault());
    // The ampersand makes O the mnemonic letter of the button.
    EXPECT_EQ(okButtonOf(FDialog.get())->text(), QStringLiteral("&OK"));
    FDialog->hide();
}

TEST_F(YourNameDialogTest, EveryNameEntryStartsWithAFreshDialog)
{
    // While a dialog lives, GetYourNameDialog hands back that same instance, so reset must come
    // before asking again, or the old dialog and its "Old" text would return.
    EXPECT_EQ(GetYourNameDialog(), FDialog.get());
    type(nameEditOf(FDialog.get()), QStringLiteral("Old"));
    FDialog.reset();
    FDialog.reset(GetYourNameDialog());
    EXPECT_TRUE(FDialog->Name().isEmpty());
}
