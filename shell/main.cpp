#include "common/common.h"
#include "common/dlg.h"
#include "common/guard.h"
#include "common/versionnote.h"
#include "settings/optionsdialog.h"
#include "shell/mainform.h"
#include "shell/startup.h"

#include <QApplication>

MORVANE_VERSION_NOTE(MORVANE_VERSION_MAJOR, MORVANE_VERSION_MINOR, MORVANE_VERSION_PATCH, MORVANE_VERSION_TWEAK);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    RegisterDesignFonts();
    // Style sheets stop fonts passing from a window to its controls, so the design font is
    // every control's default.
    QApplication::setFont(DesignFont(11));

    QString styleFileName = QStringLiteral("Windows");
    guarded([&] { styleFileName = TidySettings(GetIniFileName()); });
    LoadStartupStyle(styleFileName);

    TMainForm mainForm;
    TOptionsDialog optionsDialog(&mainForm);
    mainForm.SetOptionsDialog(&optionsDialog);

    mainForm.show();
    mainForm.activateWindow();
    return app.exec();
}
