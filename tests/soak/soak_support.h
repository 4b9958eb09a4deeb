// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cards/card.h"
#include "cards/cardflight.h"
#include "core/game.h"
#include "options/optionsdialog.h"
#include "shell/mainform.h"
#include "shell/windowhost.h"
#include "tests/support/appfolder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace soak {

// Deals from a generator of known seed, so that a run can be replayed, and how many there were.
struct TSeededDeals {
    std::mt19937 random;
    int deals = 0;
};

// Gives the window's deals from a generator seeded with seed; the counts stay readable after
// the window is gone.
inline std::shared_ptr<TSeededDeals> seedDeals(TMainForm &form, std::uint32_t seed)
{
    auto seeded = std::make_shared<TSeededDeals>();
    seeded->random.seed(seed);
    form.Host().setSeedSource([seeded] {
        ++seeded->deals;
        return std::uint32_t(seeded->random());
    });
    return seeded;
}

inline QAbstractButton *findButton(QWidget *window, const QString &text)
{
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

inline void clickButton(QWidget *window, const QString &text)
{
    if (QAbstractButton *button = findButton(window, text))
        button->click();
    else
        ADD_FAILURE() << "no button " << text.toStdString() << " in " << window->objectName().toStdString();
}

inline QString boxText(QWidget *window)
{
    auto *box = qobject_cast<QMessageBox *>(window);
    return box ? box->text() : QString();
}

// Answers every modal window that appears, from inside that window's own event loop, for as
// long as it exists. The answer is posted rather than given inside the poll, because an
// answer may open a further modal window (a question on top of a dialog) whose own loop the
// poll must keep serving. A window is offered to the handler again once its last answer
// has run and it is still open, so one dialog can be answered in several steps; the steps
// a window has taken in its current showing are counted on the window itself.
class ModalResponder {
public:
    using Handler = std::function<std::function<void()>(QWidget *modal, int step)>;

    explicit ModalResponder(Handler handler) : FHandler(std::move(handler))
    {
        QObject::connect(&FPoll, &QTimer::timeout, &FPoll, [this] { poll(); });
        FPoll.start(1);
    }

    static int step(QWidget *window) { return window->property("soakStep").toInt(); }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (FPending && FPendingFor == modal)
            return;
        const int n = step(modal);
        std::function<void()> answer = FHandler(modal, n);
        if (!answer)
            return;
        modal->setProperty("soakStep", n + 1);
        FPending = true;
        FPendingFor = modal;
        QTimer::singleShot(0, modal, [this, answer, window = QPointer<QWidget>(modal)] {
            FPending = false;
            answer();
            // A dialog that is kept and shown again starts its answers afresh.
            if (window && !window->isVisible())
                window->setProperty("soakStep", 0);
        });
    }

    Handler FHandler;
    QTimer FPoll;
    bool FPending = false;
    QPointer<QWidget> FPendingFor;
};

} // namespace soak
