// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QFlags>
#include <QFont>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>

// Edges of its dialog that a control keeps its distance to when the dialog is resized. With
// both edges of a direction the control stretches; with neither it keeps its place.
enum TAnchorKind : unsigned { akLeft = 0x1, akTop = 0x2, akRight = 0x4, akBottom = 0x8 };
Q_DECLARE_FLAGS(TAnchors, TAnchorKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TAnchors)

// The base of the program's translated windows. It keeps the size the window was designed
// with, and each time the program shows the window it takes the window's texts from the
// configured language file.
class TDialog : public QDialog {
    Q_OBJECT
public:
    explicit TDialog(QWidget *AOwner = nullptr);

    // The client size recorded when the design was finished.
    int OrigWidth() const { return FOrigWidth; }
    int OrigHeight() const { return FOrigHeight; }

protected:
    // Each descendant calls this at the end of its design, before its own set-up.
    void recordDesignSize();
    // Keeps a direct child's distances to the given edges from its current geometry on.
    void SetAnchors(QWidget *control, TAnchors anchors);
    // The main window and the Options dialog do not close on Escape.
    void setClosesOnEscape(bool closes) { FClosesOnEscape = closes; }

    // Replaces the window's texts with those of the language file; an empty name stands for
    // the configured language. Raises MorvaneError when the file exists but cannot be read,
    // before any text has changed.
    void TranslateForm(const QString &languageName);
    void FormShow();

    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct TAnchoredControl {
        QPointer<QWidget> control;
        TAnchors anchors;
        QRect designRect;
        QSize designClientSize;
    };

    int FOrigWidth = 0;
    int FOrigHeight = 0;
    bool FClosesOnEscape = true;
    QList<TAnchoredControl> FAnchoredControls;
};

// The configured language file's text for a key of a window's section, or `designed` when
// no language is configured or the file gives no text: for what a window says that is none
// of its components (a question it asks, a text it paints). Raises MorvaneError when the
// file exists but cannot be read.
QString LanguageText(const QString &section, const QString &key, const QString &designed);

// Gives the dialog its design size, 10 pixels wider while a custom visual style is active.
void AdjustDialogToStyle(TDialog *dialog);

// Tahoma at the given pixel size where the system has it, the system's sans-serif otherwise.
QFont DesignFont(int pixelSize);

// Parses a shortcut in the form menus show it: "Shift+", "Ctrl+" (or "^") and "Alt+" in any
// order and letter case, then a key name. A text that names no key gives the empty shortcut.
QKeySequence TextToShortCut(const QString &text);
