// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/tabledisplay.h"

#include <QList>
#include <QObject>

#include <array>
#include <functional>

class QWidget;
class TCard;
class TCardFlight;

// The table as the game core sees it: the 52 card controls on the main window and the
// flight that moves them. The cards are made when first asked for (by the first deal), so
// that the window is on the screen before they cost anything.
class TTableView : public QObject, public TableDisplay {
    Q_OBJECT

public:
    // The cards lie on window, below the menu bar; a flight is drawn under the widgets above
    // the table (the menu bar and the statistics strip).
    TTableView(QWidget *window, QWidget *menuBar, const QList<QWidget *> &widgetsAbove);
    ~TTableView() override;

    TCard *Card(CardId card);
    // The controls, indexed by card; all null until made.
    const std::array<TCard *, CardCount> &Cards() const { return FCards; }
    bool cardsMade() const { return FCards[0] != nullptr; }
    TCardFlight &Flight() { return *FFlight; }

    // How many pixels a card flies per frame; read at the start of each flight.
    void setFlightStep(std::function<int()> step) { FFlightStep = std::move(step); }
    // How the screen catches up between the board cards of a deal: by default a pass over the
    // pending events. Tools replace it to time or to leave out those passes.
    void setPendingEventsPass(std::function<void()> pass) { FPendingEventsPass = std::move(pass); }

    // TableDisplay
    void setCardPosition(CardId card, int left, int top) override;
    void setCardFaceUp(CardId card, bool faceUp) override;
    void setCardSelected(CardId card, bool selected) override;
    void setCardVisible(CardId card, bool visible) override;
    void bringCardToFront(CardId card) override;
    void sendCardToBack(CardId card) override;
    void setCardActions(CardId card, TCardActions actions) override;
    bool isCardMoving(CardId card) const override;
    int menuBarHeight() const override;
    void processPendingEvents() override;
    bool moveCard(CardId card, int x, int y) override;

signals:
    // A card was pressed with any button, or the mouse moved over it.
    void cardPressed(CardId card);
    void cardHovered(CardId card);
    // The 52 controls have just been made.
    void cardsCreated();

private:
    void MakeCards();

    QWidget *FWindow;
    QWidget *FMenuBar;
    std::array<TCard *, CardCount> FCards{};
    TCardFlight *FFlight;
    std::function<int()> FFlightStep;
    std::function<void()> FPendingEventsPass;
};
