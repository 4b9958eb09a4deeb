// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// The pictures compiled into the program, by their resource paths.
namespace Resource {
inline const QString CardSet = QStringLiteral(":/cards/CARDSET");
inline const QString CardBack = QStringLiteral(":/cards/CARDBACK");
inline const QString CardMask = QStringLiteral(":/cards/CARDMASK");
inline const QString MenuExit = QStringLiteral(":/menu/MENU_EXIT");
inline const QString MenuAbout = QStringLiteral(":/menu/MENU_ABOUT");

// The card and menu pictures also come drawn at 1.5 and 2 times their size, for screens with
// that many device pixels to a pixel, under Qt's naming: ":/cards/CARDSET@2x". The name of
// the picture at scale 1 is path itself.
QString AtScale(const QString &path, qreal scale);

// The program's icon with every size it is drawn in (:/icon/morvane-N.png), up to maxSize.
QIcon ProgramIcon(int maxSize = 256);
// The window manager draws the window's icon small; larger sizes cost start-up time.
inline constexpr int WindowIconMaxSize = 64;
} // namespace Resource
