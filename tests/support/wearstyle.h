// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "style/styleengine.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Activates the style of that name for a test that only cares whether a custom style is worn:
// a style already loaded under that name, or else the shipped "Night Deck" loaded anew under it.
inline void WearStyle(const QString &name)
{
    if (TStyleManager::TrySetStyle(name, false))
        return;
    QFile shipped(QStringLiteral(MORVANE_SOURCE_DIR "/Styles/night-deck.vsf"));
    if (!shipped.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << shipped.fileName().toStdString();
        return;
    }
    QByteArray text = shipped.readAll();
    text.replace("Name=Night Deck", "Name=" + name.toUtf8());
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("worn.vsf")));
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
        ADD_FAILURE() << "cannot write " << file.fileName().toStdString();
        return;
    }
    file.close();
    TStyleManager::SetStyle(TStyleManager::LoadFromFile(file.fileName()));
}
