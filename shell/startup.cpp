// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startup.h"

#include "common/common.h"
#include "base/error.h"
#include "dialogs/guard.h"
#include "settings/settings.h"
#include "style/styleengine.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPixmapCache>

void RegisterDesignFonts()
{
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive))
        return;
    for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
        if (QFileInfo::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
}

QString TidySettings(const QString &iniFileName)
{
    const QString styleFileName = Settings::ReadStyleFile(iniFileName);
    // A file that cannot take the tidied text is reported, but the player's style still applies.
    guarded([&] { Settings::Tidy(iniFileName); });
    return styleFileName;
}

bool ActivateStyleFile(const QString &path)
{
    TStyleInfo info;
    if (!TStyleManager::IsValidStyle(path, info))
        return false;
    if (const TStyleHandle loaded = TStyleManager::Style(info.Name))
        TStyleManager::SetStyle(loaded);
    else
        TStyleManager::SetStyle(TStyleManager::LoadFromFile(path));
    return true;
}

bool LoadStartupStyle(const QString &styleFileName)
{
    if (styleFileName == NativeStyleName)
        return false;
    try {
        return ActivateStyleFile(DataFolder(QStringLiteral("Styles")) + styleFileName);
    } catch (const MorvaneError &) {
        // A style that cannot be loaded (gone, unreadable, foreign) leaves the platform's look.
        return false;
    }
}

void DisablePixmapCache() { QPixmapCache::setCacheLimit(0); }
