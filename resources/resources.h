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

// The program's icon with every size it is drawn in (:/icon/morvane-N.png), up to maxSize.
QIcon ProgramIcon(int maxSize = 256);
// The window manager draws the window's icon small; larger sizes cost start-up time.
inline constexpr int WindowIconMaxSize = 64;
} // namespace Resource
