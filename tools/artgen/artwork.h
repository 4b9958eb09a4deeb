#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <array>

// The program's pictures, drawn from scratch: the same images on every run.
namespace Artwork {

// 949 x 388: the 52 faces, values Ace .. King left to right, suits Clubs, Diamonds, Hearts,
// Spades top to bottom; 8-bit indexed with the 16 colours of the faces (stored as 4 bpp).
QImage CardSet();
// 73 x 97, 8-bit indexed with a 256-colour palette.
QImage CardBack();
// 73 x 97, one bit per pixel: 1 at the four corner pixels, 0 elsewhere; 0 black, 1 white.
QImage CardMask();
// 16 x 16, Format_ARGB32, transparent background.
QImage MenuExit();
QImage MenuAbout();

inline constexpr std::array<int, 6> IconSizes = {16, 24, 32, 48, 64, 256};
// size x size, Format_ARGB32, transparent background.
QImage ProgramIcon(int size);
// The same picture as a scalable (SVG) file, for the desktop's icon theme.
QByteArray ProgramIconSvg();

// The sheet and the back on the table's green, enlarged twice, for the documentation.
QImage Preview();

// Writes cards/CARDSET.bmp, cards/CARDBACK.bmp, cards/CARDMASK.bmp, menu/MENU_EXIT.png,
// menu/MENU_ABOUT.png, icon/morvane-N.png and icon/morvane.svg under resourceDir, creating the folders.
// Raises MorvaneError naming the file that cannot be written.
void WriteResources(const QString &resourceDir);
void WritePreview(const QString &fileName);

} // namespace Artwork
