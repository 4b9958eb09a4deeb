// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFlags>
#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

// Modal results, numbered as the program's callers compare them.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;
inline constexpr int mrAbort = 3;
inline constexpr int mrRetry = 4;
inline constexpr int mrIgnore = 5;
inline constexpr int mrYes = 6;
inline constexpr int mrNo = 7;
inline constexpr int mrClose = 8;

// The kind of a message box: it chooses the caption and the icon.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned {
    mbYes = 0x01,
    mbNo = 0x02,
    mbOK = 0x04,
    mbCancel = 0x08,
    mbAbort = 0x10,
    mbRetry = 0x20,
    mbIgnore = 0x40,
    mbClose = 0x80,
};
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// The program's main window, which the message boxes and the dialogs centre on. The main
// window sets itself when it is created and clears itself when it goes.
void SetMainWindow(QWidget *window);
QWidget *MainWindow();
// The centre of the main window's frame, or of the primary screen while there is none.
QPoint MainWindowCentre();

// Moves a top-level window so that the centre of its frame lies at the given screen
// coordinates (a half pixel goes to the even side); a coordinate not given keeps its place.
void CentreWindowAt(QWidget *window, std::optional<int> x, std::optional<int> y);

// A modal message box centred on the screen point (X, Y); a negative coordinate is not
// given and keeps the platform's placement, and with both negative the box is centred on the
// screen. OK is the default button when shown, else Yes; Escape answers Cancel when shown,
// else No, else OK; the title bar's close button always answers Cancel. The program shows
// no help, so HelpCtx is not used. Returns the modal result of the button pressed.
int MessageDlgPos(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y);

// A question with "&Yes" and "&No", caption "Confirm", centred on the main window; true
// only when answered Yes.
bool ConfirmDialog(const QString &Msg);
// A message with the error icon, caption "Error" and an "OK" button, centred on the main
// window.
void ErrorDialog(const QString &Msg);
