// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/resources.h"

#include <QImageReader>
#include <QPixmap>

#include <array>

QString Resource::AtScale(const QString &path, qreal scale)
{
    if (scale == 1)
        return path;
    const qsizetype dot = path.lastIndexOf(u'.');
    return (dot < 0 ? path : path.left(dot)) + QStringLiteral("@%1x.png").arg(scale);
}

QImage Resource::Picture(const QString &path)
{
    QImageReader reader(path, path.section(u'.', -1).toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon Resource::ProgramIcon(int maxSize)
{
    // The sizes of :/icon/morvane-N.png, as resources.cmake lists them: known here, so that no
    // folder is listed. The pictures are read here, as QIcon::addFile would ask every image
    // plugin about each file.
    static constexpr std::array Sizes = {16, 24, 32, 36, 48, 64, 72, 96, 128, 256, 512};
    QIcon icon;
    for (const int size : Sizes)
        if (size <= maxSize)
            icon.addPixmap(QPixmap::fromImage(Picture(QStringLiteral(":/icon/morvane-%1.png").arg(size))));
    return icon;
}
