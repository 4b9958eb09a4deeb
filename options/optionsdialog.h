// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dialogs/dlg.h"

#include <cstdint>

class QCheckBox;
class QGroupBox;
class QPushButton;
class TRadioGroup;

// The animation speed, in the order of the Options dialog's speed items.
enum TAnimSpeed : std::uint8_t { asFast = 0, asMedium = 1, asLow = 2 };

// The Options dialog. The four user options live in its controls for the whole run; the
// program reads them through the read-only properties, shown or not. They are loaded from
// the settings file when the dialog is created and stored there on each OK.
class TOptionsDialog : public TDialog {
    Q_OBJECT
public:
    explicit TOptionsDialog(QWidget *AOwner = nullptr);

    // Shows the dialog modally, centred on the main window; true when closed with OK.
    // Otherwise the options are back as they were when it opened.
    bool Open();

    bool CardsOnBoard() const;
    bool CardsLeftOnDeck() const;
    bool TimeAttack() const;
    TAnimSpeed AnimSpeed() const;
    // The flight step in pixels for the speed.
    int AnimStep() const;

private:
    struct TOptionStates {
        bool cardsOnBoard;
        bool cardsLeftOnDeck;
        bool timeAttack;
        int animSpeedIndex;
    };

    void FormCreate();
    void LoadOptions();
    void SaveOptions();
    void BtnOkClick();
    TOptionStates states() const;
    void setStates(const TOptionStates &states);

    QGroupBox *GPStatisticsPanel;
    QCheckBox *CardsOnBoardCheckBox;
    QCheckBox *CardsLeftOnDeckCheckBox;
    QCheckBox *TimeAttackCheckbox;
    TRadioGroup *RGAnimSpeed;
    QPushButton *BtnOk;
    QPushButton *BtnCancel;
};
