// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/accessibility.h"
#include "common/common.h"
#include "dialogs/dlg.h"
#include "dialogs/guard.h"
#include "common/versionnote.h"
#include "options/optionsdialog.h"
#include "shell/commandline.h"
#include "shell/mainform.h"
#include "shell/startup.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <memory>

MORVANE_VERSION_NOTE(MORVANE_VERSION_MAJOR, MORVANE_VERSION_MINOR, MORVANE_VERSION_PATCH, MORVANE_VERSION_TWEAK);

namespace {

int Answer(const TCommandLine &line)
{
    const TCommandLineAnswer answer = AnswerCommandLine(line, QStringLiteral(MORVANE_VERSION_TEXT));
    std::fputs(answer.output.toLocal8Bit().constData(), stdout);
    std::fputs(answer.error.toLocal8Bit().constData(), stderr);
    return answer.exitCode;
}

} // namespace

int main(int argc, char **argv)
{
    // Help and version are answered before the window system is touched, so that they work
    // on a terminal without a display.
    {
        QStringList raw;
        for (int i = 0; i < argc; ++i)
            raw << QString::fromLocal8Bit(argv[i]);
        if (const TCommandLine line = ParseCommandLine(raw);
            line.request == TCommandLineRequest::Help || line.request == TCommandLineRequest::Version) {
            const QCoreApplication core(argc, argv);
            return Answer(line);
        }
    }

    QApplication app(argc, argv);
    InstallAccessibleInterfaces();
    // Ties the window to the desktop entry, whose icon the desktop then shows for it.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.morvane"));
    if (const TCommandLine line = ParseCommandLine(QCoreApplication::arguments());
        line.request != TCommandLineRequest::Start)
        return Answer(line);
    RegisterDesignFonts();
    DisablePixmapCache();
    // Style sheets stop fonts passing from a window to its controls, so the design font is
    // every control's default.
    QApplication::setFont(DesignFont(11));

    QString styleFileName = QStringLiteral("Windows");
    guarded([&] { styleFileName = TidySettings(GetIniFileName()); });
    LoadStartupStyle(styleFileName);

    TMainForm mainForm;
    mainForm.show();
    mainForm.activateWindow();
    // The Options dialog is first needed by the first deal, which waits for it: making it
    // once the window is on its way to the screen lets the window appear sooner.
    std::unique_ptr<TOptionsDialog> optionsDialog;
    QTimer::singleShot(0, &mainForm, [&] {
        optionsDialog = std::make_unique<TOptionsDialog>(&mainForm);
        mainForm.SetOptionsDialog(optionsDialog.get());
    });
    return app.exec();
}
