// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/common.h"
#include "settings/bigini.h"
#include "options/optionsdialog.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "style/styleengine.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace {

// The menu texts expected for the two style files that SetUp copies from the source tree.
const QString NightDeck = QStringLiteral("Night Deck");
const QString ParlourCream = QStringLiteral("Parlour Cream");

// Closes the next modal window (an error box) and keeps its text.
void closeNextModal(QString *text)
{
    // Parentless timer that polls every 5 ms and deletes itself at the first modal window it
    // finds; if none appears it keeps polling. The box text is read from the label that Qt names
    // qt_msgbox_label.
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, text] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            if (auto *label = modal->findChild<QLabel *>(QStringLiteral("qt_msgbox_label")))
                *text = label->text();
            modal->close();
        }
    });
    poll->start(5);
}

class StyleMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Closing an error box or deleting a form must not end the application that all tests
        // share.
        QApplication::setQuitOnLastWindowClosed(false);
        ASSERT_TRUE(dir.isValid());
        // Settings and the executable folder both point into the temporary folder, so the form
        // finds its Styles folder there and writes its choice there.
        SetIniFileNameOverride(dir.filePath(QStringLiteral("morvane.ini")));
        SetExecutableDirOverride(dir.path());
        QDir(dir.path()).mkdir(QStringLiteral("Styles"));
        const QString shipped = QStringLiteral(MORVANE_SOURCE_DIR "/Styles/");
        for (const char *file : {"night-deck.vsf", "parlour-cream.vsf"})
            ASSERT_TRUE(QFile::copy(shipped + QString::fromLatin1(file), stylePath(file)));
        // Neither this style with an empty Name nor the .txt file may appear; the first test
        // expects exactly three entries.
        writeFile(stylePath("broken.vsf"), "[Style]\nFormat=Morvane Style\nVersion=1\nName=\n");
        writeFile(stylePath("notes.txt"), "not a style\n");
    }

    void TearDown() override
    {
        // The active style belongs to the style manager and outlives the form, so each test ends
        // on the native look and with both overrides cleared.
        delete form;
        TStyleManager::TrySetStyle(NativeStyleName, false);
        SetIniFileNameOverride(QString());
        SetExecutableDirOverride(QString());
    }

    QString stylePath(const char *file) const { return dir.filePath(QStringLiteral("Styles/") + QString::fromLatin1(file)); }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A new form builds its style menu from the files on disk at that moment, so tests change
    // files before or after this call on purpose.
    void createForm()
    {
        delete form;
        form = new TMainForm;
    }

    // First entry whose text matches exactly, or nullptr.
    QAction *entry(const QString &text) const
    {
        for (QAction *action : form->StyleMenu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }

    QStringList checkedEntries() const
    {
        QStringList checked;
        for (QAction *action : form->StyleMenu->actions())
            if (action->isChecked())
                checked << action->text();
        return checked;
    }

    // Reads the stored choice from disk each time; "(none)" means the key is absent.
    QString storedStyleFile() const
    {
        TBigIniFile ini(GetIniFileName());
        return ini.ReadString(QStringLiteral("Options"), QStringLiteral("StyleFilename"), QStringLiteral("(none)"));
    }

    QTemporaryDir dir;
    TMainForm *form = nullptr;
};

// The order of the two styles is not checked, so they are sorted first. The native entry comes
// last, and object names drop the blank of the style name, as NightDeckStyleSelectAction shows.
TEST_F(StyleMenuTest, ListsTheUsableStylesThenWindows)
{
    createForm();
    const QList<QAction *> entries = form->StyleMenu->actions();
    ASSERT_EQ(entries.size(), 3);
    QStringList names{entries[0]->text(), entries[1]->text()};
    names.sort();
    EXPECT_EQ(names, (QStringList{NightDeck, ParlourCream}));
    EXPECT_EQ(entries[2]->text(), NativeStyleName);
    EXPECT_EQ(entries[2]->objectName(), QStringLiteral("WindowsStyleSelectAction"));
    EXPECT_EQ(entry(NightDeck)->objectName(), QStringLiteral("NightDeckStyleSelectAction"));
    EXPECT_EQ(checkedEntries(), QStringList{NativeStyleName});
    EXPECT_EQ(form->GetMenuItem(1, 0)->menu(), form->StyleMenu);
}

TEST_F(StyleMenuTest, NoStylesFolderLeavesTheSubmenuEmpty)
{
    QDir(dir.filePath(QStringLiteral("Styles"))).removeRecursively();
    createForm();
    EXPECT_TRUE(form->StyleMenu->actions().isEmpty());
}

// Each look gives its own window size, 573 x 406 native and 576 x 420 with Night Deck, and
// switching keeps the top-left corner. The stored value is the style's file name, or the native
// style's name for the native look.
TEST_F(StyleMenuTest, SwitchingStoresTheChoiceAndResizesTheWindow)
{
    createForm();
    form->move(40, 30);
    EXPECT_EQ(form->size(), QSize(573, 406));

    entry(NightDeck)->trigger();
    EXPECT_EQ(ActiveStyleName(), NightDeck);
    EXPECT_EQ(form->size(), QSize(576, 420));
    EXPECT_EQ(storedStyleFile(), QStringLiteral("night-deck.vsf"));
    EXPECT_EQ(checkedEntries(), QStringList{NightDeck});

    entry(NativeStyleName)->trigger();
    EXPECT_EQ(ActiveStyleName(), NativeStyleName);
    EXPECT_EQ(form->size(), QSize(573, 406));
    EXPECT_EQ(form->pos(), QPoint(40, 30)) << "the top-left corner stays";
    EXPECT_EQ(storedStyleFile(), NativeStyleName);
    EXPECT_EQ(checkedEntries(), QStringList{NativeStyleName});

    // The style loaded the first time is reused, not loaded again.
    const int loaded = TStyleManager::StyleNames().size();
    entry(NightDeck)->trigger();
    entry(NightDeck)->trigger();
    EXPECT_EQ(TStyleManager::StyleNames().size(), loaded);
    EXPECT_EQ(ActiveStyleName(), NightDeck);
    EXPECT_EQ(checkedEntries(), QStringList{NightDeck});
}

// Acts out a restart: the form goes and the look returns to native, then the start-up path reads
// the stored file name and loads it before a new form is built.
TEST_F(StyleMenuTest, TheChosenStyleIsActiveAgainAtTheNextStart)
{
    createForm();
    entry(ParlourCream)->trigger();
    delete form;
    form = nullptr;
    TStyleManager::TrySetStyle(NativeStyleName, false);

    const QString styleFile = TidySettings(GetIniFileName());
    EXPECT_EQ(styleFile, QStringLiteral("parlour-cream.vsf"));
    EXPECT_TRUE(LoadStartupStyle(styleFile));
    EXPECT_EQ(ActiveStyleName(), ParlourCream);
    createForm();
    EXPECT_EQ(checkedEntries(), QStringList{ParlourCream});
    EXPECT_EQ(form->size(), QSize(576, 420));
}

// A style with an empty name, a file that does not exist and a bare name that is no file each
// leave the native look.
TEST_F(StyleMenuTest, AStartUpStyleThatCannotBeLoadedLeavesThePlatformLook)
{
    for (const char *file : {"broken.vsf", "missing.vsf", "windows"}) {
        EXPECT_FALSE(LoadStartupStyle(QString::fromLatin1(file))) << file;
        EXPECT_EQ(ActiveStyleName(), NativeStyleName) << file;
    }
}

// TidySettings drops the [Preferences] section, writes the rest back byte for byte with CR LF
// ends, and returns the stored style file.
TEST_F(StyleMenuTest, StartUpErasesAPreferencesSection)
{
    writeFile(GetIniFileName(), "[Preferences]\r\nOld=1\r\n\r\n[Options]\r\nStyleFilename=night-deck.vsf\r\n\r\n");
    EXPECT_EQ(TidySettings(GetIniFileName()), QStringLiteral("night-deck.vsf"));
    QFile file(GetIniFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Options]\r\nStyleFilename=night-deck.vsf\r\n\r\n"));
}

// A settings file that cannot take the tidied text (here: no file may grow past 0 bytes)
// still gives its style; the failed write is reported.
TEST_F(StyleMenuTest, StartUpKeepsTheStyleWhenTheTidiedFileCannotBeWritten)
{
    const QByteArray text = "[Preferences]\r\nOld=1\r\n\r\n[Options]\r\nStyleFilename=night-deck.vsf\r\n\r\n";
    writeFile(GetIniFileName(), text);
    QString error;
    closeNextModal(&error);
    // Once the file-size limit is 0, a write that grows a file raises SIGXFSZ, which ends the
    // process by default; with the signal ignored, the write just fails.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    rlimit noWrites = limit;
    noWrites.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &noWrites), 0);
    // Only TidySettings runs under the limit, and the old limit comes back at once so that test
    // output and later tests can write.
    const QString styleFile = TidySettings(GetIniFileName());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_EQ(styleFile, QStringLiteral("night-deck.vsf"));
    EXPECT_TRUE(error.contains(QStringLiteral("morvane.ini"))) << error.toStdString();
    QFile file(GetIniFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), text);
}

// The file is removed after the menu was built: choosing it shows an error naming the file, keeps
// the native look, stores nothing and leaves the native entry checked.
TEST_F(StyleMenuTest, AStyleFileDeletedAfterTheMenuWasBuiltReportsAndChangesNothing)
{
    createForm();
    ASSERT_TRUE(QFile::remove(stylePath("night-deck.vsf")));
    QString error;
    closeNextModal(&error);
    entry(NightDeck)->trigger();
    EXPECT_TRUE(error.contains(QStringLiteral("night-deck.vsf"))) << error.toStdString();
    EXPECT_EQ(ActiveStyleName(), NativeStyleName);
    EXPECT_EQ(storedStyleFile(), QStringLiteral("(none)"));
    EXPECT_EQ(checkedEntries(), QStringList{NativeStyleName});
}

// A file whose text is no longer a style loads nothing, yet the choice is stored and its entry is
// checked.
TEST_F(StyleMenuTest, AFileThatIsNoLongerAStyleSwitchesNothingButIsStillChosen)
{
    createForm();
    writeFile(stylePath("night-deck.vsf"), "no longer a style\n");
    entry(NightDeck)->trigger();
    EXPECT_EQ(ActiveStyleName(), NativeStyleName);
    EXPECT_EQ(storedStyleFile(), QStringLiteral("night-deck.vsf"));
    EXPECT_EQ(checkedEntries(), QStringList{NightDeck});
}

} // namespace
