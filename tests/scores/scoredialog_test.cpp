// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/scoredialog.h"

#include "scores/qvstringgrid.h"
#include "tests/common/dlg_testsupport.h"
#include "tests/scores/scoredialog_testsupport.h"
#include "tests/support/wearstyle.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

struct TResult {
    QString name;
    int score;
    int minutes;
    int seconds;
};

// A game clock text in the system's time format.
QString clockText(int minutes, int seconds)
{
    // Pads to two digits, so 3 minutes and 0 seconds become "03", the system separator, then "00".
    const auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return twoDigits(minutes) + SystemTimeSeparator() + twoDigits(seconds);
}

TQVStringGrid *gridOf(const TScoreDialog *dialog)
{
    return dialog->findChild<TQVStringGrid *>(QStringLiteral("StringGrid"));
}

QPushButton *buttonOf(const QWidget *dialog, const char *name)
{
    return dialog->findChild<QPushButton *>(QString::fromLatin1(name));
}

QStringList slotOf(const TQVStringGrid *grid, int row)
{
    QStringList texts;
    for (int col = 0; col < grid->columnCount(); ++col)
        texts << grid->Cells(col, row);
    return texts;
}

QStringList answerTexts(const QMessageBox *box) { return {box->windowTitle(), box->text()}; }

// Compares the button text including its "&" accelerator marker. When no button matches, the
// failure is recorded and the box is closed with done(0), so the modal loop still returns and the
// test can go on.
void clickButton(QMessageBox *box, const char *text)
{
    for (QAbstractButton *button : box->buttons())
        if (button->text() == QLatin1String(text))
            return button->click();
    ADD_FAILURE() << "the box has no button " << text;
    box->done(0);
}

class ScoreDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Also switches to the native style, so every test starts from the same look. TearDown
        // switches back to it, so a style worn in one test does not carry into the next.
        GridTestStyle(); // loaded from its own file before any test wears its name
        WearStyle(NativeStyleName);
    }
    void TearDown() override { WearStyle(NativeStyleName); }

    // Builds a table from the given results and saves it to the test folder's INI file, which the
    // dialog then loads.
    void store(const QList<TResult> &results) const
    {
        TScoreTable table;
        for (const TResult &r : results)
            table.InsertNewScore(r.name, r.score, clockText(r.minutes, r.seconds));
        table.SaveScores(FFolder.iniPath());
    }

    TScoreTable stored() const
    {
        TScoreTable table;
        table.LoadScores(FFolder.iniPath());
        return table;
    }

    QByteArray iniText() const
    {
        QFile file(FFolder.iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TTestFolder FFolder;
};

} // namespace

// The table ranks a lower score first, and a tie by the shorter time. So Zed's 5 in 3:00 lands
// between Bob's 5 in 2:30 and Cid's 5 in 4:00, at slot 3, and Cid moves to slot 4. The script
// answers the name prompt and then reads the score dialog before pressing OK, which saves the
// table.
TEST_F(ScoreDialogTest, AQualifyingResultIsNamedRankedInSelectedAndSavedByOk)
{
    store({{"Ann", 3, 2, 0}, {"Bob", 5, 2, 30}, {"Cid", 5, 4, 0}});
    QStringList shownSlot3;
    int shownRow = -1;
    TModalScript script;
    script
        .Then<TYourNameDialog>([](TYourNameDialog *dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("NameEdit")), QStringLiteral("Zed"));
            buttonOf(dialog, "OKButton")->click();
        })
        .Then<TScoreDialog>([&](TScoreDialog *dialog) {
            shownSlot3 = slotOf(gridOf(dialog), 3);
            shownRow = gridOf(dialog)->Row();
            buttonOf(dialog, "OKButton")->click();
        });
    script.Start();
    GetScoreDialog()->Open(5, clockText(3, 0));

    EXPECT_EQ(script.Seen(), QStringList({"TYourNameDialog", "TScoreDialog"}));
    EXPECT_EQ(shownSlot3, QStringList({"3", "Zed", SystemShortDateToday(), "5", clockText(3, 0)}));
    EXPECT_EQ(shownRow, 3);
    const TScoreTable table = stored();
    EXPECT_EQ(table.cell(TScoreTable::NameCol, 3), QStringLiteral("Zed"));
    EXPECT_EQ(table.cell(TScoreTable::NameCol, 4), QStringLiteral("Cid"));
    EXPECT_TRUE(table.cell(TScoreTable::NameCol, 5).isEmpty());
    // The name dialog is gone after use.
    for (const QWidget *window : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<const TYourNameDialog *>(window), nullptr);
}

TEST_F(ScoreDialogTest, ResultsThatEarnNoPlaceAndTheScoreCommandShowTheTableWithoutAskingForAName)
{
    const struct {
        const char *what;
        int score;
        QString time;
    } cases[] = {
        {"a result below slot 20", 3, clockText(1, 0)},
        {"the score command", -1, QString()},
    };
    // A full table of cleared boards, "A" in 01:00 to "T" in 02:09.
    QList<TResult> full;
    // Entry i gets 1 + i/10 minutes and i%10 seconds, so the twentieth entry, i = 19, is "T" in
    // 02:09.
    for (int i = 0; i < TScoreTable::SlotCount; ++i)
        full << TResult{QString(QChar(u'A' + i)), 0, 1 + i / 10, i % 10};
    store(full);
    const QByteArray before = iniText();
    // A score of 3 is worse than every stored 0, so it earns no slot, and a score of -1 opens the
    // table as the score command does. Neither case may ask for a name or change a byte of the INI
    // file.
    for (const auto &c : cases) {
        QStringList slot20;
        TModalScript script;
        script.Then<TScoreDialog>([&](TScoreDialog *dialog) {
            slot20 = slotOf(gridOf(dialog), 20);
            buttonOf(dialog, "OKButton")->click();
        });
        script.Start();
        GetScoreDialog()->Open(c.score, c.time);
        EXPECT_EQ(script.Seen(), QStringList({"TScoreDialog"})) << c.what;
        EXPECT_EQ(slot20, QStringList({"20", "T", SystemShortDateToday(), "0", clockText(2, 9)})) << c.what;
        EXPECT_EQ(iniText(), before) << c.what;
    }
}

TEST_F(ScoreDialogTest, ResetAnsweredYesEmptiesTheTableAndOkErasesTheStoredOne)
{
    store({{"Ann", 3, 2, 0}, {"Bob", 5, 2, 30}});
    const struct {
        const char *answer;
        bool erased;
    } cases[] = {{"&No", false}, {"&Yes", true}};
    // The confirmation is answered both ways. "No" keeps the table. "Yes" blanks the data rows
    // while keeping the header, and pressing OK afterwards removes the ScoreTable section from the
    // file.
    for (const auto &c : cases) {
        QStringList question;
        QStringList slot1AfterAnswer;
        TModalScript script;
        script
            .Then<TScoreDialog>([](TScoreDialog *dialog) { buttonOf(dialog, "ResetRecordsButton")->click(); })
            .Then<QMessageBox>([&](QMessageBox *box) {
                question = answerTexts(box);
                clickButton(box, c.answer);
            })
            .Then<TScoreDialog>([&](TScoreDialog *dialog) {
                slot1AfterAnswer = slotOf(gridOf(dialog), 1);
                EXPECT_EQ(slotOf(gridOf(dialog), 0), QStringList({"Pos.", "Name", "Date", "Score", "Time"}));
                buttonOf(dialog, "OKButton")->click();
            });
        script.Start();
        GetScoreDialog()->Open(-1, QString());

        SCOPED_TRACE(c.answer);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(question, QStringList({"Confirm", "Reset records, are you sure?"}));
        if (c.erased) {
            EXPECT_EQ(slot1AfterAnswer, QStringList({"", "", "", "", ""}));
            EXPECT_FALSE(iniText().contains("[ScoreTable]"));
        } else {
            EXPECT_EQ(slot1AfterAnswer, QStringList({"1", "Ann", SystemShortDateToday(), "3", clockText(2, 0)}));
            EXPECT_EQ(stored().cell(TScoreTable::NameCol, 2), QStringLiteral("Bob"));
        }
    }
}

// The INI path is redirected into a folder that does not exist just before OK, so the save fails.
// The error box must be titled "Error" and quote that path. Once it is dismissed the dialog must
// be hidden, and no file may be created.
TEST_F(ScoreDialogTest, AFailedSaveIsReportedAndStillLetsThePlayerBackToTheGame)
{
    store({{"Ann", 3, 2, 0}});
    const QString unwritable = FFolder.path() + QStringLiteral("/missing/morvane.ini");
    QStringList error;
    TModalScript script;
    script
        .Then<TScoreDialog>([&](TScoreDialog *dialog) {
            SetIniFileNameOverride(unwritable);
            buttonOf(dialog, "OKButton")->click();
        })
        .Then<QMessageBox>([&](QMessageBox *box) {
            error = answerTexts(box);
            // Presses the box's Ok button if it has one, and otherwise closes the box with
            // done(0).
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->done(0);
        });
    script.Start();
    GetScoreDialog()->Open(-1, QString());

    EXPECT_TRUE(script.Finished());
    ASSERT_EQ(error.size(), 2);
    EXPECT_EQ(error[0], QStringLiteral("Error"));
    EXPECT_TRUE(error[1].contains(unwritable)) << error[1].toStdString();
    EXPECT_FALSE(GetScoreDialog()->isVisible());
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST_F(ScoreDialogTest, OnlyOkClosesTheDialogAndTheRowThePlayerPickedStaysSelected)
{
    // In the first opening, neither Escape nor close() may end the dialog: it must stay visible
    // with a result of 0. A click on a cell of row 7 then selects that row, and OK closes the
    // dialog. The second opening must show row 7 still selected, and Return must close it through
    // the default button.
    store({{"Ann", 3, 2, 0}, {"Bob", 5, 2, 30}, {"Cid", 6, 2, 30}});
    bool survivedEscapeAndClose = false;
    TModalScript first;
    first.Then<TScoreDialog>([&](TScoreDialog *dialog) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        dialog->close();
        survivedEscapeAndClose = dialog->isVisible() && dialog->result() == 0;
        TQVStringGrid *grid = gridOf(dialog);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 7).center());
        buttonOf(dialog, "OKButton")->click();
    });
    first.Start();
    GetScoreDialog()->Open(-1, QString());
    EXPECT_TRUE(survivedEscapeAndClose);

    int selectedOnReopening = -1;
    TModalScript second;
    second.Then<TScoreDialog>([&](TScoreDialog *dialog) {
        selectedOnReopening = gridOf(dialog)->Row();
        QTest::keyClick(dialog, Qt::Key_Return); // the default button
    });
    second.Start();
    GetScoreDialog()->Open(-1, QString());
    EXPECT_TRUE(second.Finished());
    EXPECT_EQ(selectedOnReopening, 7);
}

TEST_F(ScoreDialogTest, TheDialogKeepsItsDesignAndIsSizedForTheActiveStyle)
{
    const struct {
        const char *style;
        QSize client;
    } cases[] = {{"Windows", {398, 446}}, {"Grid Test", {402, 454}}, {"Windows", {398, 446}}};
    // The loop wears native, test and native again, and expects the same dialog object each time,
    // resized to the fixed client size of the active style, with minimum equal to maximum. The
    // grid is inset 6 pixels above a 37-pixel bottom strip. The two 88x25 buttons sit 6 pixels
    // into that strip, OK at the left and Reset Records at the right.
    TScoreDialog *dialog = nullptr;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.style);
        WearStyle(QString::fromLatin1(c.style));
        TScoreDialog *got = GetScoreDialog();
        if (dialog) {
            EXPECT_EQ(got, dialog);
        }
        dialog = got;
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
        EXPECT_EQ(dialog->size(), c.client);
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());

        const TQVStringGrid *grid = gridOf(dialog);
        EXPECT_EQ(grid->geometry(), QRect(6, 6, c.client.width() - 12, c.client.height() - 37 - 6));
        const auto inDialog = [&](const QWidget *w) { return QRect(w->mapTo(dialog, QPoint()), w->size()); };
        EXPECT_EQ(inDialog(buttonOf(dialog, "OKButton")), QRect(6, c.client.height() - 37 + 6, 88, 25));
        EXPECT_EQ(inDialog(buttonOf(dialog, "ResetRecordsButton")),
                  QRect(c.client.width() - 6 - 88, c.client.height() - 37 + 6, 88, 25));

        // 21 rows of 18 pixels and their grid lines, all in view; the last column fills the rest.
        EXPECT_EQ(grid->rowCount(), 21);
        EXPECT_EQ(grid->columnCount(), 5);
        EXPECT_EQ(grid->FixedRows(), 1);
        EXPECT_EQ(grid->DefaultRowHeight(), 18);
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible() || grid->verticalScrollBar()->isVisible());
        EXPECT_LE(grid->rowViewportPosition(20) + grid->rowHeight(20), grid->viewport()->height());
        EXPECT_EQ(grid->rowViewportPosition(0), 0);
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(grid->ColWidth(col), (std::array{31, 116, 84, 74}[col]));
        EXPECT_EQ(grid->columnViewportPosition(4) + grid->columnWidth(4), grid->viewport()->width());
        dialog->hide();
    }

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Score"));
    EXPECT_EQ(dialog->objectName(), QStringLiteral("ScoreDialog"));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    EXPECT_TRUE(buttonOf(dialog, "OKButton")->isDefault());
    EXPECT_FALSE(buttonOf(dialog, "ResetRecordsButton")->isDefault());
    EXPECT_EQ(buttonOf(dialog, "OKButton")->text(), QStringLiteral("&OK"));
    EXPECT_EQ(buttonOf(dialog, "ResetRecordsButton")->text(), QStringLiteral("&Reset Records"));
    for (const char *name : {"ClientPanel", "BottomPanel", "ActionList", "OKAction", "ResetRecordsAction"})
        EXPECT_NE(dialog->findChild<QObject *>(QString::fromLatin1(name)), nullptr) << name;
}

TEST_F(ScoreDialogTest, TabGoesFromTheGridToOkToReset)
{
    TScoreDialog *dialog = GetScoreDialog();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    gridOf(dialog)->setFocus();
    QStringList order;
    // The loop stops early if focus leaves the dialog, so a broken tab chain cannot send keys to a
    // null widget.
    for (int i = 0; i < 3 && dialog->focusWidget(); ++i) {
        order << dialog->focusWidget()->objectName();
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    }
    dialog->hide();
    EXPECT_EQ(order, QStringList({"StringGrid", "OKButton", "ResetRecordsButton"}));
}

TEST_F(ScoreDialogTest, ADestroyedDialogIsMadeAnewOnNextUse)
{
    // Deleting the dialog returned by GetScoreDialog must not leave a dangling one behind. The
    // next call builds a new dialog at the native style's size of 398x446.
    delete GetScoreDialog();
    TScoreDialog *dialog = GetScoreDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->size(), QSize(398, 446));
}
