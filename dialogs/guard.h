// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <exception>
#include <utility>

class QWidget;

// Shows the standard error box: caption "Morvane", the error's message, an OK button.
void showGuardedError(const QString &message);

// Every handler that Qt calls runs through this, so that no exception crosses Qt's event
// loop: an error is shown in the standard error box and the program carries on.
template <class Handler>
void guarded(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (const std::exception &e) {
        showGuardedError(QString::fromStdString(e.what()));
    } catch (...) {
        showGuardedError(QStringLiteral("Unknown error."));
    }
}
