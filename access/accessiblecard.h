// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"

#include <QAccessibleWidget>

#include <optional>

class TCard;
struct TGameState;

// A card as assistive technology meets it: a button named by its face ("Seven of hearts"),
// or "Face-down card", or the stock with its count; its description says whether it can be
// played, and a covered card is disabled. The press action does what a click does.
class TAccessibleCard : public QAccessibleWidget {
public:
    explicit TAccessibleCard(TCard *card);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    struct TFacts {
        CardId id;
        const TGameState *state;
    };

    TCard *card() const;
    // Which card this is and the game it lies in; nothing for a card no table registered.
    std::optional<TFacts> facts() const;
    bool canBePressed() const;
    QString name() const;
    QString description() const;
};
