// SPDX-License-Identifier: GPL-3.0-or-later
#include "options/optionsdialog.h"

#include "common/common.h"
#include "base/error.h"
#include "dialogs/guard.h"
#include "dialogs/messagebox.h"
#include "dialogs/radiogroup.h"
#include "settings/settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>

namespace {

// The flight step in pixels, by TAnimSpeed.
constexpr int AnimSteps[] = {30, 20, 10};

QCheckBox *newCheckBox(QWidget *parent, const char *name, const char *caption, const char *hint, int top)
{
    auto *checkBox = new QCheckBox(QString::fromLatin1(caption), parent);
    checkBox->setObjectName(QString::fromLatin1(name));
    // Designed 104 wide; the style's check mark takes more room beside the caption than that
    // leaves, so the box reaches to the group's frame.
    checkBox->setGeometry(12, top, 112, 21);
    checkBox->setChecked(true);
    // Kept with the control, but hints are not shown on this form.
    checkBox->setStatusTip(QString::fromLatin1(hint));
    return checkBox;
}

QPushButton *newButton(QWidget *parent, const char *name, const char *caption, int left)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(left, 107, 75, 25);
    return button;
}

} // namespace

TOptionsDialog::TOptionsDialog(QWidget *AOwner) : TDialog(AOwner)
{
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(276, 141);

    GPStatisticsPanel = new QGroupBox(QStringLiteral(" Statistics "), this);
    GPStatisticsPanel->setObjectName(QStringLiteral("GPStatisticsPanel"));
    GPStatisticsPanel->setGeometry(6, 3, 127, 94);
    CardsOnBoardCheckBox = newCheckBox(GPStatisticsPanel, "CardsOnBoardCheckBox", "Cards on board",
                                       "Shows how many cards are left on board.", 20);
    CardsLeftOnDeckCheckBox = newCheckBox(GPStatisticsPanel, "CardsLeftOnDeckCheckBox", "Cards left on deck",
                                          "Shows how many cards are left on the deck.", 41);
    TimeAttackCheckbox = newCheckBox(GPStatisticsPanel, "TimeAttackCheckbox", "Time attack",
                                     "Shows the clock on the right side of the panel.", 62);

    RGAnimSpeed = new TRadioGroup(this);
    RGAnimSpeed->setObjectName(QStringLiteral("RGAnimSpeed"));
    RGAnimSpeed->setTitle(QStringLiteral(" Anim Speed "));
    RGAnimSpeed->setGeometry(141, 3, 127, 94);
    RGAnimSpeed->SetItems({QStringLiteral("Fast"), QStringLiteral("Medium"), QStringLiteral("Low")});
    RGAnimSpeed->SetItemIndex(asFast);

    BtnOk = newButton(this, "BtnOk", "&OK", 107);
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, [this] { guarded([this] { BtnOkClick(); }); });
    BtnCancel = newButton(this, "BtnCancel", "&Cancel", 190);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetAnchors(BtnOk, TAnchors(akRight) | akBottom);
    SetAnchors(BtnCancel, TAnchors(akRight) | akBottom);

    QWidget *const tabOrder[] = {BtnOk,
                                 BtnCancel,
                                 CardsOnBoardCheckBox,
                                 CardsLeftOnDeckCheckBox,
                                 TimeAttackCheckbox,
                                 RGAnimSpeed->Button(0),
                                 RGAnimSpeed->Button(1),
                                 RGAnimSpeed->Button(2)};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
    BtnOk->setFocus();

    // Escape leaves the dialog open: only the buttons and the close box close it.
    setClosesOnEscape(false);
    recordDesignSize();
    FormCreate();
}

bool TOptionsDialog::Open()
{
    const TOptionStates atOpen = states();
    AdjustDialogToStyle(this);
    const QPoint centre = MainWindowCentre();
    CentreWindowAt(this, centre.x(), centre.y());
    if (exec() == QDialog::Accepted)
        return true;
    setStates(atOpen);
    return false;
}

bool TOptionsDialog::CardsOnBoard() const { return CardsOnBoardCheckBox->isChecked(); }
bool TOptionsDialog::CardsLeftOnDeck() const { return CardsLeftOnDeckCheckBox->isChecked(); }
bool TOptionsDialog::TimeAttack() const { return TimeAttackCheckbox->isChecked(); }

TAnimSpeed TOptionsDialog::AnimSpeed() const
{
    // No item is selected only after a translation left fewer items than the selected one.
    const int index = RGAnimSpeed->ItemIndex();
    return index < 0 ? asMedium : TAnimSpeed(std::min(index, int(asLow)));
}

int TOptionsDialog::AnimStep() const { return AnimSteps[AnimSpeed()]; }

void TOptionsDialog::FormCreate() { LoadOptions(); }

void TOptionsDialog::LoadOptions()
{
    TOptions options;
    try {
        options = Settings::ReadOptions(GetIniFileName());
    } catch (const MorvaneError &) {
        // A settings file that cannot be read was reported at start-up: the options keep the
        // design's defaults.
    }
    CardsOnBoardCheckBox->setChecked(options.CardsOnBoard);
    CardsLeftOnDeckCheckBox->setChecked(options.CardsLeftOnDeck);
    TimeAttackCheckbox->setChecked(options.TimeAttack);
    // A negative speed would select no item and leave the flight without a step.
    RGAnimSpeed->SetItemIndex(options.AnimSpeed < 0 ? TOptions{}.AnimSpeed : options.AnimSpeed);
}

void TOptionsDialog::SaveOptions()
{
    Settings::WriteOptions(GetIniFileName(), {CardsOnBoard(), CardsLeftOnDeck(), TimeAttack(), AnimSpeed()});
}

void TOptionsDialog::BtnOkClick()
{
    // The choice holds for this run even when it cannot be stored; the error says why it
    // will not be there at the next start.
    try {
        SaveOptions();
    } catch (const MorvaneError &error) {
        ErrorDialog(error.message());
    }
    accept();
}

TOptionsDialog::TOptionStates TOptionsDialog::states() const
{
    return {CardsOnBoard(), CardsLeftOnDeck(), TimeAttack(), RGAnimSpeed->ItemIndex()};
}

void TOptionsDialog::setStates(const TOptionStates &states)
{
    CardsOnBoardCheckBox->setChecked(states.cardsOnBoard);
    CardsLeftOnDeckCheckBox->setChecked(states.cardsLeftOnDeck);
    TimeAttackCheckbox->setChecked(states.timeAttack);
    RGAnimSpeed->SetItemIndex(states.animSpeedIndex);
}
