// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the score grid and score dialog tests: a custom style whose grid colours no other
// element shares, and a script that acts on the modal windows a dialog opens.

#include "style/styleengine.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

inline constexpr char GridTestStyleText[] = R"([Style]
Format=Morvane Style
Version=1
Name=Grid Test
BaseStyle=Fusion

[Palette]
Window=#e8e4dc
WindowText=#101820
Base=#fafaf5
AlternateBase=#f0f0ea
Text=#101820
Button=#d8d0c0
ButtonText=#101820
Highlight=#2050a0
HighlightedText=#ffffff
Link=#2050a0
DisabledText=#808080
ToolTipBase=#fffff0
ToolTipText=#101820

[Grid]
Edit=#203040
ListView=#405060
HeaderFill=#607080
HeaderText=#f0e000
SelectedCellFill=#a02040
CellText=#00e0e0
CellSelectedText=#e0e0ff
)";

// The custom style "Grid Test", loaded on first use.
inline TStyleHandle GridTestStyle()
{
    static const TStyleHandle style = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("grid-test.vsf"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(GridTestStyleText) < 0)
            ADD_FAILURE() << "cannot write " << path.toStdString();
        file.close();
        return TStyleManager::LoadFromFile(path);
    }();
    return style;
}

// Activates a style while it lives; the native look comes back at its end.
class TActiveStyle {
public:
    explicit TActiveStyle(TStyleHandle style) { TStyleManager::SetStyle(style); }
    ~TActiveStyle() { TStyleManager::TrySetStyle(NativeStyleName, false); }
    TActiveStyle(const TActiveStyle &) = delete;
    TActiveStyle &operator=(const TActiveStyle &) = delete;
};

// Acts on the modal windows that open from Start() on, one step for each, in order. A step
// waits for a visible modal window other than the one the step before acted on (that one may
// still be open under a message box it opened). A window of another class than the step
// expects fails the test and is closed, and the step waits on. Seen() lists the classes of
// all windows that came, in order.
class TModalScript {
public:
    TModalScript() = default;
    ~TModalScript() { delete FState->poll; }
    TModalScript(const TModalScript &) = delete;
    TModalScript &operator=(const TModalScript &) = delete;

    template <class W>
    TModalScript &Then(std::function<void(W *)> action)
    {
        FState->steps.push_back(
            {&W::staticMetaObject, [action](QWidget *window) { action(static_cast<W *>(window)); }});
        return *this;
    }

    void Start() { watch(FState); }

    QStringList Seen() const { return FState->seen; }
    bool Finished() const { return FState->next == FState->steps.size(); }

private:
    struct TStep {
        const QMetaObject *type;
        std::function<void(QWidget *)> action;
    };
    struct TState {
        std::vector<TStep> steps;
        std::size_t next = 0;
        QStringList seen;
        QPointer<QWidget> last;
        QPointer<QTimer> poll;
    };

    static void forceClose(QWidget *window)
    {
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->done(QDialog::Rejected);
        else
            window->close();
    }

    static void watch(const std::shared_ptr<TState> &state)
    {
        if (state->next >= state->steps.size())
            return;
        auto *poll = new QTimer;
        state->poll = poll;
        auto ticks = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, [state, poll, ticks] {
            QWidget *window = QApplication::activeModalWidget();
            if (window && window->isVisible() && window != state->last) {
                state->seen << QString::fromLatin1(window->metaObject()->className());
                const TStep step = state->steps[state->next];
                if (!step.type->cast(window)) {
                    ADD_FAILURE() << "expected a " << step.type->className() << ", but a "
                                  << window->metaObject()->className() << " was shown";
                    forceClose(window);
                    return;
                }
                poll->stop();
                poll->deleteLater();
                state->last = window;
                ++state->next;
                watch(state);
                step.action(window);
            } else if (++*ticks > 1000) {
                poll->stop();
                poll->deleteLater();
                ADD_FAILURE() << "no " << state->steps[state->next].type->className() << " was shown";
                if (window)
                    forceClose(window);
            }
        });
        poll->start(10);
    }

    std::shared_ptr<TState> FState = std::make_shared<TState>();
};
