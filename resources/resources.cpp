#include "resources/resources.h"

#include <QDir>

QIcon Resource::ProgramIcon()
{
    QIcon icon;
    const QDir folder(QStringLiteral(":/icon"));
    for (const QString &name : folder.entryList({QStringLiteral("morvane-*.png")}, QDir::Files))
        icon.addFile(folder.filePath(name));
    return icon;
}
