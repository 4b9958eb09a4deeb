// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dlg.h"

#include "base/error.h"
#include "dialogs/radiogroup.h"
#include "tests/common/dlg_testsupport.h"
#include "tests/support/wearstyle.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// A window with one component of each translated kind, and a few that are not translated.
class TTestForm : public TDialog {
public:
    // The object names given here are the keys the language file uses, and the window's object
    // name is its section. recordDesignSize captures 200x120 as the design size that
    // AdjustDialogToStyle later restores. closesOnEscape feeds the Escape test.
    explicit TTestForm(bool closesOnEscape = true)
    {
        setObjectName(QStringLiteral("TestForm"));
        setWindowTitle(QStringLiteral("Test"));
        resize(200, 120);
        Button = named(new QPushButton(QStringLiteral("&OK"), this), "Button");
        Label = named(new QLabel(QStringLiteral("Label"), this), "Label");
        CheckBox = named(new QCheckBox(QStringLiteral("Check"), this), "CheckBox");
        GroupBox = named(new QGroupBox(QStringLiteral(" Group "), this), "GroupBox");
        Radio = named(new TRadioGroup(this), "Radio");
        Radio->setTitle(QStringLiteral(" Speed "));
        Radio->SetItems({QStringLiteral("Fast"), QStringLiteral("Medium"), QStringLiteral("Low")});
        Radio->SetItemIndex(1);
        Action = named(new QAction(QStringLiteral("&New Game"), this), "Action");
        Action->setShortcut(Qt::Key_F2);
        Blank = named(new QAction(this), "Blank");
        Panel = named(new QWidget(this), "Panel");
        Panel->setToolTip(QStringLiteral("panel"));
        setClosesOnEscape(closesOnEscape);
        recordDesignSize();
    }

    using TDialog::SetAnchors;
    using TDialog::TranslateForm;

    // Every text the translation can touch, to tell whether anything changed.
    QStringList texts() const
    {
        // Also includes the shortcut strings, both tips and the selected index as a number, so one
        // list comparison detects a change to any value a translation could set.
        return {windowTitle(),      Button->text(),        Label->text(),         CheckBox->text(),
                GroupBox->title(),  Radio->title(),        Radio->Items().join('|'), QString::number(Radio->ItemIndex()),
                Action->text(),     Action->shortcut().toString(), Action->toolTip(), Blank->text(),
                Blank->shortcut().toString(), Blank->statusTip(), Panel->toolTip()};
    }

    QPushButton *Button;
    QLabel *Label;
    QCheckBox *CheckBox;
    QGroupBox *GroupBox;
    TRadioGroup *Radio;
    QAction *Action;
    QAction *Blank;
    QWidget *Panel;

private:
    // Sets the object name and returns the same pointer with its own type, so each member can be
    // created, named and stored in one statement.
    template <class T>
    static T *named(T *component, const char *name)
    {
        component->setObjectName(QString::fromLatin1(name));
        return component;
    }
};

// Gives the form the file as the configured language "Test" and translates with an empty name, so
// the setting picks the file. It returns read's texts joined by line breaks. The folder, and with
// it the path overrides, ends when the function returns.
QString translatedWith(const QByteArray &language, QStringList (*read)(const TTestForm &))
{
    TTestFolder folder;
    folder.useLanguage(QStringLiteral("Test"), language);
    TTestForm form;
    form.TranslateForm(QString());
    return read(form).join('\n');
}

} // namespace

TEST(TranslateForm, GivesEachKindOfComponentItsText)
{
    // Keys match the names in any letter case. Radio items are read from index 0 until the first
    // missing index, so Radio3 is skipped because Radio2 is absent. ":S" sets a shortcut and ":h"
    // a hint. A caption key only applies when the action already has a caption, and plain widgets
    // such as the panel are not translated at all.
    TTestFolder folder;
    // Section and keys in other letter cases than the names.
    folder.useLanguage(QStringLiteral("Test"), "[testform]\r\n"
                                               "CAPTION=Prüfung\r\n"
                                               "button=&Gut\r\n"
                                               "Label=Beschriftung\r\n"
                                               "CheckBox=Ankreuzen\r\n"
                                               "GroupBox=Gruppe\r\n"
                                               "Radio=Tempo\r\n"
                                               "Radio0=Schnell\r\n"
                                               "RADIO1=Mittel\r\n"
                                               "Radio3=never read: index 2 is missing\r\n"
                                               "Action=&Neues Spiel\r\n"
                                               "Action:S=ctrl+q\r\n"
                                               "action:h=Startet ein neues Spiel\r\n"
                                               "Blank=Never, the action has no caption\r\n"
                                               "Blank:s=^Q\r\n"
                                               "Blank:h=Hinweis\r\n"
                                               "Panel=Panels are not translated\r\n");
    TTestForm form;
    form.TranslateForm(QString());

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Prüfung"));
    EXPECT_EQ(form.Button->text(), QStringLiteral("&Gut"));
    EXPECT_EQ(form.Label->text(), QStringLiteral("Beschriftung"));
    // The checkbox text gains a leading blank, and the group box title gains blanks on both sides.
    // The radio group's title, although a group box too, is used exactly as the file gives it.
    EXPECT_EQ(form.CheckBox->text(), QStringLiteral(" Ankreuzen"));
    EXPECT_EQ(form.GroupBox->title(), QStringLiteral(" Gruppe "));
    EXPECT_EQ(form.Radio->title(), QStringLiteral("Tempo"));
    EXPECT_EQ(form.Radio->Items(), QStringList({QStringLiteral("Schnell"), QStringLiteral("Mittel")}));
    // The designed selection 1 is kept because the file's two items still cover it.
    EXPECT_EQ(form.Radio->ItemIndex(), 1);
    EXPECT_EQ(form.Action->text(), QStringLiteral("&Neues Spiel"));
    EXPECT_EQ(form.Action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(form.Action->toolTip(), QStringLiteral("Startet ein neues Spiel"));
    // One ":h" value fills both the tool tip and the status tip.
    EXPECT_EQ(form.Action->statusTip(), QStringLiteral("Startet ein neues Spiel"));
    EXPECT_EQ(form.Blank->text(), QString());
    // "^Q" reads the same as "ctrl+q", and the shortcut applies even though the caption entry was
    // ignored.
    EXPECT_EQ(form.Blank->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    EXPECT_EQ(form.Blank->statusTip(), QStringLiteral("Hinweis"));
    EXPECT_EQ(form.Panel->toolTip(), QStringLiteral("panel"));

    // A second showing applies the file's values again, not the current texts.
    const QStringList once = form.texts();
    // The second pass must give identical texts: the blanks added around the checkbox and group
    // box captions are built from the file's values, not added again to the current texts.
    form.TranslateForm(QString());
    EXPECT_EQ(form.texts(), once);
}

// A dialog that the window parents (as the main window parents the Options dialog) owns its
// components itself: the window's section must not reach them, however they are named.
TEST(TranslateForm, LeavesTheComponentsOfAnotherWindowItParentsAlone)
{
    // The nested dialog's components carry names that match keys in the window's section
    // ("Button", "Other"), so only the ownership rule keeps them unchanged.
    TTestFolder folder;
    folder.useLanguage(QStringLiteral("Test"), "[TestForm]\r\nButton=&Gut\r\nOther=Fremd\r\n");
    TTestForm form;
    auto *dialog = new QDialog(&form);
    auto *inDialog = new QPushButton(QStringLiteral("&OK"), dialog);
    inDialog->setObjectName(QStringLiteral("Button"));
    auto *other = new QLabel(QStringLiteral("Other"), dialog);
    other->setObjectName(QStringLiteral("Other"));

    form.TranslateForm(QString());
    EXPECT_EQ(form.Button->text(), QStringLiteral("&Gut"));
    EXPECT_EQ(inDialog->text(), QStringLiteral("&OK"));
    EXPECT_EQ(other->text(), QStringLiteral("Other"));
}

TEST(TranslateForm, KeepsTheDesignWhereTheFileGivesNoUsableEntry)
{
    // Captured from an untranslated form, so each case below must leave every text exactly as
    // designed.
    const QString design = TTestForm().texts().join('\n');
    const struct {
        const char *why;
        QByteArray file;
    } cases[] = {
        {"empty values", "[TestForm]\r\nCaption=\r\nButton=\r\nLabel=\r\nCheckBox=\r\nAction=\r\nAction:s=\r\n"},
        {"a blank before the equals sign", "[TestForm]\r\nButton =Spaced\r\n"},
        {"items but no radio caption", "[TestForm]\r\nRadio0=A\r\nRadio1=B\r\n"},
        {"a second section of the same name",
         "[TestForm]\r\nPanel=x\r\n[Other]\r\nButton=Other\r\n[TESTFORM]\r\nButton=Second section\r\n"},
        {"lines before the first section", "Button=Before\r\n[TestForm]\r\n"},
    };
    for (const auto &c : cases) {
        const QString texts = translatedWith(c.file, [](const TTestForm &form) { return form.texts(); });
        EXPECT_EQ(texts, design) << c.why;
    }
}

// The two keys differ only in letter case and count as the same key; the earlier line wins.
TEST(TranslateForm, TheFirstOfTwoEqualKeysWins)
{
    const QString label = translatedWith("[TestForm]\r\nlabel=First\r\nLABEL=Second\r\n",
                                         [](const TTestForm &form) { return QStringList{form.Label->text()}; });
    EXPECT_EQ(label, QStringLiteral("First"));
}

TEST(TranslateForm, AShortcutThatNamesNoKeyRemovesTheDesignedOne)
{
    // A shortcut that cannot be read clears the designed F2, while an empty shortcut value keeps
    // it (see the empty-values case above).
    const QString shortcut = translatedWith("[TestForm]\r\nAction:s=Ctrl+Nothing\r\n", [](const TTestForm &form) {
        return QStringList{form.Action->shortcut().toString()};
    });
    EXPECT_EQ(shortcut, QString());
}

TEST(TranslateForm, RebuildingTheRadioGroupDropsASelectionPastItsItems)
{
    // The file offers only one item, so the designed selection 1 is past the end and is dropped to
    // -1.
    TTestFolder folder;
    folder.useLanguage(QStringLiteral("Test"), "[TestForm]\r\nRadio=Tempo\r\nRadio0=Nur eins\r\n");
    TTestForm form;
    form.TranslateForm(QString());
    EXPECT_EQ(form.Radio->Items(), QStringList{QStringLiteral("Nur eins")});
    EXPECT_EQ(form.Radio->ItemIndex(), -1);
}

TEST(TranslateForm, ChangesNothingWithoutLanguageFolderOrFile)
{
    // Each case lacks one link of the chain: the settings file, its Language entry, the Languages
    // folder, or the .lng file. In the last case the setting says "test" while the file is
    // Test.lng, and that name does not find the file.
    const struct {
        const char *why;
        QByteArray ini;
        bool folder;
        bool file;
    } cases[] = {
        {"no settings file", "", true, true},
        {"no language configured", "[Options]\r\nAnimSpeed=2\r\n", true, true},
        {"no Languages folder", "[Options]\r\nLanguage=Test\r\n", false, false},
        {"no file of that name", "[Options]\r\nLanguage=Test\r\n", true, false},
        {"a name in another letter case", "[Options]\r\nLanguage=test\r\n", true, true},
    };
    const QString design = TTestForm().texts().join('\n');
    for (const auto &c : cases) {
        TTestFolder folder;
        // An empty ini value means no settings file is written at all.
        if (!c.ini.isEmpty())
            folder.writeIni(c.ini);
        if (c.folder)
            QDir().mkpath(folder.languagesPath());
        if (c.file)
            folder.writeLanguage(QStringLiteral("Test"), "[TestForm]\r\nCaption=Translated\r\nButton=Translated\r\n");
        TTestForm form;
        form.TranslateForm(QString());
        EXPECT_EQ(form.texts().join('\n'), design) << c.why;
    }
}

TEST(LanguageText, GivesTheFilesTextOrTheDesignedOne)
{
    // The file deliberately holds an empty value and a lower-case key.
    const QByteArray file = "[Window]\r\nQuestion=Sicher?\r\nEmpty=\r\nquiet=Leise\r\n";
    const struct {
        const char *why;
        QByteArray ini;
        const char *section;
        const char *key;
        const char *expected;
    } cases[] = {
        {"a configured language", "[Options]\r\nLanguage=Test\r\n", "Window", "Question", "Sicher?"},
        {"in any letter case", "[Options]\r\nLanguage=Test\r\n", "WINDOW", "QUIET", "Leise"},
        {"an empty value", "[Options]\r\nLanguage=Test\r\n", "Window", "Empty", "Designed"},
        {"a key of another section", "[Options]\r\nLanguage=Test\r\n", "Other", "Question", "Designed"},
        {"no language configured", "", "Window", "Question", "Designed"},
        {"no file of that name", "[Options]\r\nLanguage=Missing\r\n", "Window", "Question", "Designed"},
    };
    for (const auto &c : cases) {
        TTestFolder folder;
        folder.writeLanguage(QStringLiteral("Test"), file);
        folder.writeIni(c.ini);
        // Returns the file's value for the section and key in any letter case. The third argument
        // is returned whenever the value is empty, the key is absent from that section, no
        // language is configured, or the configured language has no file.
        EXPECT_EQ(LanguageText(QString::fromLatin1(c.section), QString::fromLatin1(c.key), QStringLiteral("Designed")),
                  QString::fromLatin1(c.expected))
            << c.why;
    }
}

// Writes no settings file, so only the explicit name passed to TranslateForm can lead to the file.
TEST(TranslateForm, AnExplicitNameNeedsNoSetting)
{
    TTestFolder folder;
    folder.writeLanguage(QStringLiteral("Test"), "[TestForm]\r\nCaption=Explicit\r\n");
    TTestForm form;
    form.TranslateForm(QStringLiteral("Test"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Explicit"));
}

TEST(TranslateForm, NeverWritesTheLanguageFile)
{
    TTestFolder folder;
    // Two sections match "TestForm" in letter case only, and the text ends with blank lines. The
    // first section gives "A", and the byte comparison shows that reading left the file exactly as
    // written.
    const QByteArray text = "[TestForm]\r\nCaption=A\r\n[testform]\r\nCaption=B\r\n\r\n\r\n";
    folder.useLanguage(QStringLiteral("Test"), text);
    TTestForm form;
    form.TranslateForm(QString());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("A"));
    QFile file(folder.languagePath(QStringLiteral("Test")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text);
}

TEST(TranslateForm, AFileThatCannotBeReadRaisesBeforeAnyTextChanges)
{
    TTestFolder folder;
    folder.writeIni("[Options]\r\nLanguage=Test\r\n");
    // A directory stands where the .lng file should be, so the language's file exists by name but
    // cannot be read as a file.
    QDir().mkpath(folder.languagePath(QStringLiteral("Test")));
    TTestForm form;
    const QStringList design = form.texts();
    try {
        form.TranslateForm(QString());
        ADD_FAILURE() << "no error raised";
    } catch (const MorvaneError &error) {
        // The error names the path it failed on. The texts check afterwards shows the failure
        // happens before any component changes.
        EXPECT_TRUE(error.message().contains(folder.languagePath(QStringLiteral("Test")))) << error.what();
    }
    EXPECT_EQ(form.texts(), design);

    // Shown by the program, the window reports the error in the standard box and carries on.
    QString reported;
    // Registered before show, because show runs the translation. The error then appears in a modal
    // QMessageBox, and closing it from inside its loop lets show return.
    WhenModalShows<QMessageBox>([&](QMessageBox *box) {
        reported = box->text();
        box->close();
    });
    form.show();
    EXPECT_TRUE(reported.contains(QStringLiteral("Test.lng")));
    EXPECT_TRUE(form.isVisible());
}

TEST(FormShow, TranslatesAtEveryShowingAndReadsTheSettingAfresh)
{
    TTestFolder folder;
    folder.useLanguage(QStringLiteral("Test"), "[TestForm]\r\nCaption=Erste\r\nLabel=Eins\r\n");
    folder.writeLanguage(QStringLiteral("Other"), "[TestForm]\r\nCaption=Zweite\r\n");
    TTestForm form;
    // Each show translates again and reads the Language setting afresh, so changing the ini
    // between showings switches the file.
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Erste"));
    form.Label->setText(QStringLiteral("Filled in by the opener"));
    form.hide();

    folder.writeIni("[Options]\r\nLanguage=Other\r\n");
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Zweite"));
    // The Label text is absent from the Other file, so the text set while the window was open
    // stays instead of reverting to the designed "Label".
    EXPECT_EQ(form.Label->text(), QStringLiteral("Filled in by the opener"));
}

// Modifiers (Ctrl or ^, Shift, Alt) may come in any order and letter case before one key name. An
// empty text, a missing or unknown key name, a Meta modifier, or a sequence of several keys gives
// an empty key sequence.
TEST(TextToShortCut, ReadsModifiersInAnyOrderAndCaseBeforeAKeyName)
{
    const struct {
        const char *text;
        QKeySequence expected;
    } cases[] = {
        {"Ctrl+Q", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"ctrl+q", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"^Q", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"F2", QKeySequence(Qt::Key_F2)},
        {"Shift+Alt+F7", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F7)},
        {"alt+SHIFT+f7", QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F7)},
        {"^Shift+Del", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete)},
        {"Alt+PgUp", QKeySequence(Qt::ALT | Qt::Key_PageUp)},
        {"", QKeySequence()},
        {"Ctrl+", QKeySequence()},
        {"Ctrl+Nothing", QKeySequence()},
        {"Meta+Q", QKeySequence()},
        {"Q, W", QKeySequence()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TextToShortCut(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(AdjustDialogToStyle, GivesTheDesignSizeAndTenMoreWidthUnderACustomStyle)
{
    TTestForm form;
    ASSERT_EQ(QSize(form.OrigWidth(), form.OrigHeight()), QSize(200, 120));
    form.resize(333, 333);

    // Under the native style the dialog returns to its recorded design size of 200x120, whatever
    // it was resized to.
    AdjustDialogToStyle(&form);
    EXPECT_EQ(form.size(), QSize(200, 120));

    WearStyle(QStringLiteral("Aqua Graphite"));
    AdjustDialogToStyle(&form);
    // Applied twice under the custom style the width is still 210, not 220, because each call
    // starts from the design width rather than the current one.
    AdjustDialogToStyle(&form);
    EXPECT_EQ(form.size(), QSize(210, 120));

    // A fixed-size dialog stays fixed at its new size.
    form.setFixedSize(form.size());
    // The dialog was fixed at 210x120. Back on the native style it must become 200x120 and stay
    // fixed, with minimum and maximum size equal.
    WearStyle(NativeStyleName);
    AdjustDialogToStyle(&form);
    EXPECT_EQ(form.size(), QSize(200, 120));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

TEST(TDialog, BaseDesignAndRecordedSize)
{
    TDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Dialog"));
    // Base TDialog design: title "Dialog", design size 635x300, font of 11 pixels.
    EXPECT_EQ(QSize(dialog.OrigWidth(), dialog.OrigHeight()), QSize(635, 300));
    EXPECT_EQ(dialog.font().pixelSize(), 11);
}

TEST(TDialog, AnchoredControlsFollowTheirEdges)
{
    TTestForm form;
    // The panel starts at negative coordinates and is wider than the form, so anchoring must work
    // from its geometry as set, not from a clipped one.
    form.Button->setGeometry(110, 85, 75, 25);
    form.Panel->setGeometry(-10, -2, 220, 50);
    form.SetAnchors(form.Button, TAnchors(akRight) | akBottom);
    form.SetAnchors(form.Panel, TAnchors(akLeft) | akTop | akRight);
    form.show();
    // The form grows by 10 each way. Button, anchored right and bottom, moves from 110,85 to
    // 120,95 at the same size. Panel, anchored left, top and right, keeps its origin and widens
    // from 220 to 230.
    form.resize(210, 130);
    EXPECT_EQ(form.Button->geometry(), QRect(120, 95, 75, 25));
    EXPECT_EQ(form.Panel->geometry(), QRect(-10, -2, 230, 50));
}

TEST(TDialog, EscapeClosesUnlessTheWindowSaysOtherwise)
{
    // Runs the form modally and presses Escape from inside its loop. Whether it is still visible
    // afterwards shows whether Escape closed it, and reject ends the loop in both cases.
    for (const bool closes : {true, false}) {
        TTestForm form(closes);
        bool openAfterEscape = false;
        WhenModalShows<TDialog>([&](TDialog *shown) {
            QTest::keyClick(shown, Qt::Key_Escape);
            openAfterEscape = shown->isVisible();
            shown->reject();
        });
        form.exec();
        EXPECT_EQ(openAfterEscape, !closes);
    }
}
