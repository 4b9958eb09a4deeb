// SPDX-License-Identifier: GPL-3.0-or-later
// The program's saves when the settings file cannot be written: Options OK, score dialog OK,
// closing the main window, a choice in the style menu and the record of a finished game. Each must show an error that names
// the file, leave the file as it was, and let the player go on with what they chose.
//
// How the save fails is the test's parameter. By default two ways that need no privileges:
// a file-size limit below the file's size (a full disk, for an existing file) and a settings
// path whose folder is a regular file. With MORVANE_UNWRITABLE_INI set, the settings file it
// names is used as it is: full_disk_readonly.sh points it into a full tmpfs or a read-only
// mount.
#include "common/common.h"
#include "dialogs/radiogroup.h"
#include "scores/scoredialog.h"
#include "options/optionsdialog.h"
#include "shell/mainform.h"
#include "shell/windowhost.h"
#include "style/styleengine.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <vector>

namespace {

enum class TFailure { FileSizeLimit, FolderIsAFile, Given };

const char *const UnwritableIniVariable = "MORVANE_UNWRITABLE_INI";

std::string failureName(const ::testing::TestParamInfo<TFailure> &info)
{
    switch (info.param) {
    case TFailure::FileSizeLimit: return "FileSizeLimit";
    case TFailure::FolderIsAFile: return "FolderIsAFile";
    case TFailure::Given: return "GivenFile";
    }
    return "Unknown";
}

void PrintTo(TFailure failure, std::ostream *out) { *out << failureName({failure, 0}); }

std::vector<TFailure> failures()
{
    if (!qEnvironmentVariableIsEmpty(UnwritableIniVariable))
        return {TFailure::Given};
    return {TFailure::FileSizeLimit, TFailure::FolderIsAFile};
}

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// What the settings file holds before each save. full_disk_readonly.sh writes the same.
QByteArray initialSettings(bool padded)
{
    QByteArray text = "[Options]\r\nCardsOnBoard=1\r\nCardsLeftOnDeck=1\r\nTimeAttack=1\r\nAnimSpeed=1\r\n"
                      "StyleFilename=Windows\r\n\r\n[Position]\r\nLeft=1\r\nTop=1\r\n\r\n[ScoreTable]\r\n";
    text += "1=" + EncodeText(QStringLiteral("Ann;01.12.2025;3;02:00")).toLocal8Bit() + "\r\n";
    text += "2=" + EncodeText(QStringLiteral("Bob;02.12.2025;8;05:00")).toLocal8Bit() + "\r\n\r\n";
    // Larger than the file-size limit, so that any rewrite runs into it.
    if (padded) {
        text += "[Notes]\r\n";
        for (int i = 0; i < 128; ++i)
            text += "Line" + QByteArray::number(i) + "=" + QByteArray(100, 'n') + "\r\n";
        text += "\r\n";
    }
    return text;
}

constexpr rlim_t FileSizeLimit = 4096;

// Answers the modal windows that open while it lives: every message box is recorded and
// closed with its first button; other windows are handed, by their object name, to the
// steps given, each step once and in order.
class TModalDriver {
public:
    struct TBox {
        QString caption;
        QString text;
        bool error;
    };

    TModalDriver()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { tick(); });
        FTimer.start(10);
    }

    void On(const QString &objectName, std::function<void(QWidget *)> step)
    {
        FSteps.push_back({objectName, std::move(step), false});
    }

    const std::vector<TBox> &Boxes() const { return FBoxes; }

private:
    struct TStep {
        QString objectName;
        std::function<void(QWidget *)> action;
        bool done;
    };

    void tick()
    {
        QWidget *window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(window)) {
            FBoxes.push_back({box->windowTitle(), box->text(), box->icon() == QMessageBox::Critical});
            if (!box->buttons().isEmpty())
                box->buttons().first()->click();
            else
                box->done(0);
            return;
        }
        for (TStep &step : FSteps) {
            if (step.done || step.objectName != window->objectName())
                continue;
            step.done = true;
            // Out of this timer's own slot: a step that opens a modal box would otherwise
            // hold the timer, which Qt does not fire again while its slot runs.
            QTimer::singleShot(0, window, [action = step.action, window] { action(window); });
            return;
        }
    }

    QTimer FTimer;
    std::vector<TStep> FSteps;
    std::vector<TBox> FBoxes;
};

template <class T>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no " << name << " in " << window->objectName().toStdString();
    return found;
}

class SavePathTest : public ::testing::TestWithParam<TFailure> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QApplication::setQuitOnLastWindowClosed(false);
        const QString root = dir.path() + QLatin1Char('/');
        ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Styles")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(MORVANE_SOURCE_DIR "/Styles/night-deck.vsf"),
                                root + QStringLiteral("Styles/night-deck.vsf")));
        switch (GetParam()) {
        case TFailure::FileSizeLimit:
            iniFile = root + QStringLiteral("morvane.ini");
            writeFile(iniFile, initialSettings(true));
            break;
        case TFailure::FolderIsAFile:
            writeFile(root + QStringLiteral("plain"), "a regular file, not a folder");
            iniFile = root + QStringLiteral("plain/morvane.ini");
            break;
        case TFailure::Given:
            iniFile = qEnvironmentVariable(UnwritableIniVariable);
            ASSERT_TRUE(QFileInfo::exists(iniFile)) << iniFile.toStdString();
            break;
        }
        SetIniFileNameOverride(iniFile);
        SetExecutableDirOverride(root);
        before = readFile(iniFile);
    }

    void TearDown() override
    {
        delete form;
        TStyleManager::TrySetStyle(NativeStyleName, false);
        SetIniFileNameOverride(QString());
        SetExecutableDirOverride(QString());
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Runs the operation with the file-size limit in force when that is how saves fail here.
    void whileUnwritable(const std::function<void()> &operation)
    {
        if (GetParam() != TFailure::FileSizeLimit) {
            operation();
            return;
        }
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit limited = saved;
        limited.rlim_cur = FileSizeLimit;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
        operation();
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }

    // One error box naming the settings file; and the file as it was.
    void expectOneErrorNamingTheFileAndTheFileUnchanged(const TModalDriver &driver)
    {
        ASSERT_EQ(driver.Boxes().size(), 1u);
        const TModalDriver::TBox &box = driver.Boxes().front();
        std::printf("[ save error ] %s: \"%s\"\n", qPrintable(box.caption), qPrintable(box.text));
        EXPECT_TRUE(box.error) << "the box does not show the error icon";
        EXPECT_TRUE(box.text.contains(iniFile)) << box.text.toStdString();
        EXPECT_EQ(readFile(iniFile), before) << "the settings file changed";
        if (GetParam() != TFailure::Given) {
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
                << "a temporary file was left behind";
        }
    }

    // The two long-lived windows, as the program builds them.
    void startMainWindow()
    {
        form = new TMainForm;
        options = new TOptionsDialog(form);
        form->SetOptionsDialog(options);
        form->show();
        QCoreApplication::processEvents();
    }

    QAction *styleAction(const char *name) const { return form->findChild<QAction *>(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    QString iniFile;
    std::optional<QByteArray> before;
    TMainForm *form = nullptr;
    TOptionsDialog *options = nullptr;
};

// The player turns Time attack off, picks the low speed and presses OK.
TEST_P(SavePathTest, OptionsOkReportsTheFileKeepsItAndAppliesTheChoice)
{
    TOptionsDialog dialog;
    TModalDriver driver;
    driver.On(QStringLiteral("OptionsDialog"), [](QWidget *window) {
        child<QCheckBox>(window, "TimeAttackCheckbox")->setChecked(false);
        child<TRadioGroup>(window, "RGAnimSpeed")->Button(asLow)->setChecked(true);
        child<QPushButton>(window, "BtnOk")->click();
    });
    // Reached only when the dialog is still open after the failed OK; Cancel ends the test.
    bool stayedOpen = false;
    driver.On(QStringLiteral("OptionsDialog"), [&stayedOpen](QWidget *window) {
        stayedOpen = true;
        child<QPushButton>(window, "BtnCancel")->click();
    });
    bool confirmed = false;
    whileUnwritable([&] { confirmed = dialog.Open(); });

    expectOneErrorNamingTheFileAndTheFileUnchanged(driver);
    EXPECT_FALSE(stayedOpen) << "the dialog stayed open after the error";
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(dialog.TimeAttack());
    EXPECT_EQ(dialog.AnimSpeed(), asLow);
}

// A timed game ends with 5 cards left in 01:00; the player types a name and presses OK.
TEST_P(SavePathTest, ScoreOkReportsTheFileKeepsItAndLetsThePlayerOn)
{
    TModalDriver driver;
    driver.On(QStringLiteral("YourNameDialog"), [](QWidget *window) {
        child<QLineEdit>(window, "NameEdit")->setText(QStringLiteral("Cleo"));
        child<QPushButton>(window, "OKButton")->click();
    });
    driver.On(QStringLiteral("ScoreDialog"), [](QWidget *window) { child<QPushButton>(window, "OKButton")->click(); });
    // Reached only when the dialog is still open after the failed OK. OK is its only way
    // out, so a player would be locked in: the test closes it.
    bool stayedOpen = false;
    driver.On(QStringLiteral("ScoreDialog"), [&stayedOpen](QWidget *window) {
        stayedOpen = true;
        static_cast<QDialog *>(window)->done(QDialog::Rejected);
    });
    whileUnwritable([&] { GetScoreDialog()->Open(5, QStringLiteral("01:00")); });

    expectOneErrorNamingTheFileAndTheFileUnchanged(driver);
    EXPECT_FALSE(stayedOpen) << "the score dialog stayed open after the error";
}

TEST_P(SavePathTest, ClosingTheMainWindowReportsTheFileKeepsItAndCloses)
{
    startMainWindow();
    form->move(123, 45);
    TModalDriver driver;
    whileUnwritable([&] { EXPECT_TRUE(form->close()); });
    expectOneErrorNamingTheFileAndTheFileUnchanged(driver);
    EXPECT_FALSE(form->isVisible());
}

TEST_P(SavePathTest, StyleChoiceReportsTheFileKeepsItAndWearsTheStyle)
{
    startMainWindow();
    QAction *nightDeck = styleAction("NightDeckStyleSelectAction");
    QAction *windows = styleAction("WindowsStyleSelectAction");
    ASSERT_TRUE(nightDeck && windows);
    TModalDriver driver;
    whileUnwritable([&] { nightDeck->trigger(); });

    expectOneErrorNamingTheFileAndTheFileUnchanged(driver);
    EXPECT_EQ(ActiveStyleName(), QStringLiteral("Night Deck"));
    EXPECT_TRUE(nightDeck->isChecked());
    EXPECT_FALSE(windows->isChecked());
    EXPECT_EQ(form->size(), QSize(576, 420));

    // The checked entry chosen again stays checked.
    whileUnwritable([&] { nightDeck->trigger(); });
    EXPECT_TRUE(nightDeck->isChecked());
}

// A game ends with 7 cards left; the main window puts the result into the history.
TEST_P(SavePathTest, AFinishedGamesRecordReportsTheFileAndKeepsIt)
{
    startMainWindow();
    TModalDriver driver;
    whileUnwritable([&] { form->Host().gameEnded(7); });
    expectOneErrorNamingTheFileAndTheFileUnchanged(driver);
}

INSTANTIATE_TEST_SUITE_P(Unwritable, SavePathTest, ::testing::ValuesIn(failures()), failureName);

} // namespace
