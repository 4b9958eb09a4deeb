// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/resources.h"

#include <QDir>

QString Resource::AtScale(const QString &path, qreal scale)
{
    return scale == 1 ? path : path + QStringLiteral("@%1x").arg(scale);
}

QIcon Resource::ProgramIcon(int maxSize)
{
    QIcon icon;
    const QDir folder(QStringLiteral(":/icon"));
    for (const QString &name : folder.entryList({QStringLiteral("morvane-*.png")}, QDir::Files)) {
        // The size is in the name, so no picture is decoded before it is drawn.
        const int size = name.section(u'-', 1).section(u'.', 0, 0).toInt();
        if (size > 0 && size <= maxSize)
            icon.addFile(folder.filePath(name), QSize(size, size));
    }
    return icon;
}
