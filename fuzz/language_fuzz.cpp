// SPDX-License-Identifier: GPL-3.0-or-later
// A language file, as the three translated windows read it each time they are shown. The
// windows are built once; before every input they get their designed texts back, so that
// an input that fails does so on its own.
#include "common/common.h"
#include "dialogs/radiogroup.h"
#include "options/optionsdialog.h"
#include "shell/aboutdialog.h"
#include "shell/mainform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "language_fuzz: %s\n", what);
        std::abort();
    }
}

// The texts a language file can change, as they stood after the window was built.
class TDesignedTexts {
public:
    explicit TDesignedTexts(QWidget *window)
    {
        const QString title = window->windowTitle();
        FRestore.push_back([window, title] { window->setWindowTitle(title); });
        for (QObject *component : window->findChildren<QObject *>()) {
            if (component->objectName().isEmpty())
                continue;
            if (auto *group = qobject_cast<TRadioGroup *>(component)) {
                const QString caption = group->title();
                const QStringList items = group->Items();
                const int index = group->ItemIndex();
                FRestore.push_back([group, caption, items, index] {
                    group->setTitle(caption);
                    group->SetItems(items);
                    group->SetItemIndex(index);
                });
            } else if (auto *box = qobject_cast<QGroupBox *>(component)) {
                const QString caption = box->title();
                FRestore.push_back([box, caption] { box->setTitle(caption); });
            } else if (auto *button = qobject_cast<QAbstractButton *>(component)) {
                const QString caption = button->text();
                FRestore.push_back([button, caption] { button->setText(caption); });
            } else if (auto *label = qobject_cast<QLabel *>(component)) {
                const QString caption = label->text();
                FRestore.push_back([label, caption] { label->setText(caption); });
            } else if (auto *action = qobject_cast<QAction *>(component)) {
                const QString caption = action->text();
                const QKeySequence shortcut = action->shortcut();
                const QString hint = action->toolTip();
                const QString status = action->statusTip();
                FRestore.push_back([=] {
                    action->setText(caption);
                    action->setShortcut(shortcut);
                    action->setToolTip(hint);
                    action->setStatusTip(status);
                });
            }
        }
    }

    void Restore() const
    {
        for (const auto &restore : FRestore)
            restore();
    }

private:
    std::vector<std::function<void()>> FRestore;
};

struct TFixture {
    QTemporaryDir dir;
    QString languageFile;
    TMainForm *mainForm = nullptr;
    TOptionsDialog *options = nullptr;
    TAboutDialog *about = nullptr;
    std::vector<TDesignedTexts> designs;
};

TFixture *fixture = nullptr;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write a file of the fixture");
    require(file.write(bytes) == bytes.size(), "cannot write a file of the fixture");
}

// Shows the window as the program does, which translates it, and draws it, which lays out
// the translated texts.
void showAndDraw(QWidget *window)
{
    window->show();
    QCoreApplication::processEvents();
    window->grab();
    window->hide();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int appArgc = 1;
    static char *appArgv[] = {(*argc > 0 ? (*argv)[0] : const_cast<char *>("language_fuzz")), nullptr};
    new QApplication(appArgc, appArgv);
    QApplication::setQuitOnLastWindowClosed(false);

    fixture = new TFixture;
    require(fixture->dir.isValid(), "no temporary folder");
    const QString root = fixture->dir.path() + QLatin1Char('/');
    require(QDir(root).mkpath(QStringLiteral("Languages")) && QDir(root).mkpath(QStringLiteral("Styles")), "no folders");
    // A style file gives the main window a style action of its own to translate.
    require(QFile::copy(QStringLiteral(MORVANE_SOURCE_DIR "/Styles/night-deck.vsf"), root + QStringLiteral("Styles/night-deck.vsf")),
            "cannot copy a style file");
    writeFile(root + QStringLiteral("morvane.ini"), "[Options]\r\nLanguage=Fuzz\r\n\r\n");
    SetIniFileNameOverride(root + QStringLiteral("morvane.ini"));
    SetExecutableDirOverride(root);
    fixture->languageFile = root + QStringLiteral("Languages/Fuzz.lng");

    // An error box means an exception reached a handler's guard; its modal loop would wait
    // for a click that never comes.
    auto *watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "language_fuzz: error box: %s\n", qPrintable(box->text()));
            std::abort();
        }
    });
    watch->start(50);

    fixture->mainForm = new TMainForm;
    fixture->options = new TOptionsDialog(fixture->mainForm);
    fixture->about = GetAboutDialog();
    // Opened once, as the program opens it, so that the box holds the values its opener
    // fills in. The box would delete itself at the end of its modal loop.
    fixture->about->setAttribute(Qt::WA_DeleteOnClose, false);
    QTimer::singleShot(0, fixture->about, [] { fixture->about->hide(); });
    fixture->about->Open();

    for (QWidget *window : {static_cast<QWidget *>(fixture->mainForm), static_cast<QWidget *>(fixture->options),
                            static_cast<QWidget *>(fixture->about)})
        fixture->designs.emplace_back(window);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    for (const TDesignedTexts &design : fixture->designs)
        design.Restore();
    writeFile(fixture->languageFile, QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    showAndDraw(fixture->mainForm);
    showAndDraw(fixture->options);
    showAndDraw(fixture->about);
    return 0;
}
