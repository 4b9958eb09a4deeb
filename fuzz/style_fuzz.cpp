// SPDX-License-Identifier: GPL-3.0-or-later
// A ".vsf" style file: parsed, and when it is a style, checked and loaded as the style menu
// does it, activated over two of the program's windows, drawn, and the native look restored.
#include "scores/scoredialog.h"
#include "options/optionsdialog.h"
#include "style/styleengine.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "style_fuzz: %s\n", what);
        std::abort();
    }
}

struct TFixture {
    QTemporaryDir dir;
    QString styleFile;
    TOptionsDialog *options = nullptr;
    TScoreDialog *scores = nullptr;
};

TFixture *fixture = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int appArgc = 1;
    static char *appArgv[] = {(*argc > 0 ? (*argv)[0] : const_cast<char *>("style_fuzz")), nullptr};
    new QApplication(appArgc, appArgv);
    QApplication::setQuitOnLastWindowClosed(false);

    fixture = new TFixture;
    require(fixture->dir.isValid(), "no temporary folder");
    fixture->styleFile = fixture->dir.filePath(QStringLiteral("fuzz.vsf"));

    // "Style not found" would wait for a click that never comes.
    auto *watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            std::fprintf(stderr, "style_fuzz: error box: %s\n", qPrintable(box->text()));
            std::abort();
        }
    });
    watch->start(50);

    // The settings file is never read here: neither window is opened, only shown.
    fixture->options = new TOptionsDialog;
    fixture->scores = new TScoreDialog;
    fixture->options->show();
    fixture->scores->show();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<TStyleDefinition> definition = ParseStyleDefinition(content, error);
    require(definition.has_value() == error.isEmpty(), "a parse gives either a style or an error");
    if (!definition)
        return 0;

    QFile file(fixture->styleFile);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size(),
            "cannot write the style file");
    file.close();
    TStyleInfo info;
    require(TStyleManager::IsValidStyle(fixture->styleFile, info) && info.Name == definition->Name,
            "the file check disagrees with the parse");

    // As the style menu does: a name loaded before is activated by name, else the file is loaded.
    if (TStyleManager::Style(info.Name))
        require(TStyleManager::TrySetStyle(info.Name, true), "a loaded style cannot be set by its name");
    else
        TStyleManager::SetStyle(TStyleManager::LoadFromFile(fixture->styleFile));
    require(ActiveStyleName().compare(info.Name, Qt::CaseInsensitive) == 0, "the style did not become active");

    fixture->scores->SetSizeForStyle();
    QCoreApplication::processEvents();
    fixture->options->grab();
    fixture->scores->grab();
    TStyleManager::TrySetStyle(NativeStyleName, true);
    return 0;
}
