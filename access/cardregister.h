// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/card.h"

#include <QObject>

#include <array>
#include <optional>

class TCard;
class TGame;

// Which card each control of a table shows, and the game they lie in: kept as a child of the
// cards' parent, where an accessible card finds it.
class TCardRegister : public QObject {
    Q_OBJECT
public:
    TCardRegister(const std::array<TCard *, CardCount> &cards, const TGame &game, QObject *parent);

    // The register beside this card, if its table has one.
    static const TCardRegister *of(const TCard *card);

    std::optional<CardId> idOf(const TCard *card) const;
    const TGame &game() const { return FGame; }

private:
    std::array<TCard *, CardCount> FCards;
    const TGame &FGame;
};
