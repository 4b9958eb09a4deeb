#include "common/guard.h"

#include <QApplication>
#include <QMessageBox>

void showGuardedError(const QString &message)
{
    try {
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Morvane"), message);
    } catch (...) {
        // Nothing may leave an event handler, not even a failure to show the error.
    }
}
