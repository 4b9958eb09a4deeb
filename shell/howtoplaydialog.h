// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/dlg.h"

#include <QPixmap>

class QLabel;
class QPushButton;

// A picture of the table: three column cards, two of them playable onto the waste card
// beside the stock, with arrows showing the two moves. Drawn with the card controls, so the
// cards look as they do in the game.
QPixmap RulesPicture();

// Help > How to Play: the rules in a few lines beside a picture of two possible moves. Built
// afresh for every opening; it deletes itself when it closes.
class THowToPlayDialog : public TDialog {
    Q_OBJECT
public:
    explicit THowToPlayDialog(QWidget *AOwner = nullptr);
    ~THowToPlayDialog() override;

    // Shows the rules modally; the window is gone when this returns.
    void Open();

    QLabel *RulesImage;
    QLabel *GoalLabel;
    QLabel *MoveLabel;
    QLabel *RanksLabel;
    QLabel *StockLabel;
    QLabel *EndLabel;
    QPushButton *OKButton;

protected:
    // The picture stays, whatever a language file gives its label.
    void showEvent(QShowEvent *event) override;

private:
    QPixmap FPicture;
};

// The How to Play window, built when there is none; sized for the active style every time.
THowToPlayDialog *GetHowToPlayDialog();
