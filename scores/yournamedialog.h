// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// A window of the high scores: fixed size, no title-bar buttons, the design font, and no way
// out but its own OK. Escape and the window manager's close request both end in reject(),
// which does nothing. Its texts are never translated.
class TOkOnlyDialog : public QDialog {
    Q_OBJECT
public:
    TOkOnlyDialog(const QString &name, const QString &caption, QWidget *AOwner);

    // Shows the window modally, centred on the main window; returns its modal result.
    int ShowModal();
    void reject() override {}
};

// Whether a player's name may hold the character: the letters A to Z and a to z. Anything
// else could break the stored score row (";" separates its fields).
bool IsNameCharacter(QChar c);

// Asks for the player's name when a result earns a place in the high-score table. The field
// takes at most 12 letters; only OK closes the window, and only with a name in the field.
class TYourNameDialog : public TOkOnlyDialog {
    Q_OBJECT
public:
    static constexpr int MaxNameLength = 12;

    explicit TYourNameDialog(QWidget *AOwner = nullptr);
    ~TYourNameDialog() override;

    // The field's text as it stands.
    QString Name() const;

    // Whether a key typed into the name field is kept: Backspace and letters are; any other
    // typed character is discarded before it reaches the field. Keys that type no character
    // (arrows, Delete) and the dialog's own keys (Enter, Tab, Escape) are always kept.
    static bool NameEditKeyPress(const QKeyEvent &Key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OKButtonClick();
    void FormDestroy();

    QWidget *Panel1;
    QLabel *NameLabel;
    QLineEdit *NameEdit;
    QWidget *Panel2;
    QPushButton *OKButton;
};

// The name dialog, made afresh after the last one was destroyed; the caller destroys it
// after use.
TYourNameDialog *GetYourNameDialog();
