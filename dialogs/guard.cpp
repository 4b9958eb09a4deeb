// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/guard.h"

#include <QApplication>
#include <QMessageBox>

void showGuardedError(const QString &message)
{
    try {
        // The message may hold outside text such as a file name: never read it as markup.
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Morvane"), message, QMessageBox::Ok,
                        QApplication::activeWindow());
        box.setTextFormat(Qt::PlainText);
        box.exec();
    } catch (...) {
        // Nothing may leave an event handler, not even a failure to show the error.
    }
}
