// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/dlg.h"

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class TFittedLabel;

// Whole kilobytes in groups of three digits with the locale's group separator, then " KB".
// Below one kilobyte there are no digits at all.
QString MemoryFigureText(std::uint64_t bytes, const QLocale &locale);
// The template with its first "%s" replaced by the value.
QString FillTemplate(const QString &templateText, const QString &value);

// The About box: the program's name, icon and version, the running system and its available
// memory, a copyright line and two links. It is built afresh for every opening and deletes
// itself when it closes.
class TAboutDialog : public TDialog {
    Q_OBJECT
public:
    explicit TAboutDialog(QWidget *AOwner = nullptr);
    ~TAboutDialog() override;

    // Fills the version, system and memory labels and shows the box modally. The box is
    // gone when this returns. Raises MorvaneError, without showing anything, when the
    // memory figure cannot be read.
    void Open();

protected:
    void showEvent(QShowEvent *event) override;
    // OK is the cancel button too: Escape closes the box as OK does.
    void reject() override;

private:
    void LinkClick(const QString &Link);
    void FormDestroy();
    // What the language file may not change, and what it must not lose.
    void FormTranslated();
    void SetFixedContents();
    void FitLabels();

    QFrame *TopPanel;
    QLabel *KayttovaltuusImage;
    TFittedLabel *OhjelmanNimiLabel;
    TFittedLabel *VersionLabel;
    TFittedLabel *OSLabel;
    TFittedLabel *MemoryAvailableLabel;
    QFrame *MiddlePanel;
    TFittedLabel *CopyrightLabel;
    QLabel *QuorvaneLinkLabel;
    TFittedLabel *ThanksToLabel;
    QLabel *ThanksToLinkLabel;
    QPushButton *OKButton;

    // The values Open filled in, for a translated template to take them up.
    std::optional<QString> FVersion;
    std::optional<QString> FMemoryFigure;
};

// The About box, built when there is none; sized for the active style every time.
TAboutDialog *GetAboutDialog();
