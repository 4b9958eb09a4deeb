// SPDX-License-Identifier: GPL-3.0-or-later
#include "access/accessibility.h"

#include "access/accessiblecard.h"
#include "access/cardregister.h"
#include "cards/card.h"
#include "base/error.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

QAccessibleInterface *accessibleInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("TCard"))
        return new TAccessibleCard(static_cast<TCard *>(object));
    // The main window is built on the dialog base for its translation, but it is the
    // program's window: a screen reader should not present it as a dialog.
    if (className == QLatin1String("TMainForm"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() { QAccessible::installFactory(accessibleInterface); }

QObject *RegisterAccessibleCards(const std::array<TCard *, CardCount> &cards, const TGame &game)
{
    QObject *table = cards.front() ? cards.front()->parent() : nullptr;
    if (!table)
        throw MorvaneError(QStringLiteral("The accessible cards need a table: card 0 has no parent"));
    return new TCardRegister(cards, game, table);
}
