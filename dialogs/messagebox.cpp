// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/messagebox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <cmath>

namespace {

QPointer<QWidget> &mainWindowPointer()
{
    static QPointer<QWidget> window;
    return window;
}

QPoint centreOf(const QRect &rect) { return {rect.x() + rect.width() / 2, rect.y() + rect.height() / 2}; }

struct TButtonKind {
    TMsgDlgBtn button;
    const char *caption;
    QMessageBox::ButtonRole role;
    int modalResult;
};

// In the order the buttons are added.
constexpr TButtonKind ButtonKinds[] = {
    {mbYes, "&Yes", QMessageBox::YesRole, mrYes},
    {mbNo, "&No", QMessageBox::NoRole, mrNo},
    {mbOK, "OK", QMessageBox::AcceptRole, mrOk},
    {mbCancel, "Cancel", QMessageBox::RejectRole, mrCancel},
    {mbAbort, "&Abort", QMessageBox::RejectRole, mrAbort},
    {mbRetry, "&Retry", QMessageBox::AcceptRole, mrRetry},
    {mbIgnore, "&Ignore", QMessageBox::AcceptRole, mrIgnore},
    {mbClose, "&Close", QMessageBox::RejectRole, mrClose},
};

struct TBoxKind {
    const char *caption; // empty: the program's name
    QMessageBox::Icon icon;
};

TBoxKind boxKind(TMsgDlgType type)
{
    switch (type) {
    case mtWarning: return {"Warning", QMessageBox::Warning};
    case mtError: return {"Error", QMessageBox::Critical};
    case mtInformation: return {"Information", QMessageBox::Information};
    case mtConfirmation: return {"Confirm", QMessageBox::Question};
    case mtCustom: break;
    }
    return {"", QMessageBox::NoIcon};
}

TMsgDlgBtn defaultButtonOf(TMsgDlgButtons buttons)
{
    return buttons.testFlag(mbOK) ? mbOK : buttons.testFlag(mbYes) ? mbYes : mbRetry;
}

TMsgDlgBtn escapeButtonOf(TMsgDlgButtons buttons)
{
    return buttons.testFlag(mbCancel) ? mbCancel : buttons.testFlag(mbNo) ? mbNo : mbOK;
}

// A stock QMessageBox answers its close button like Escape, and picks an Escape button of
// its own when the caller's set has none; here Escape presses only the chosen button and
// the close button always answers Cancel.
class TMessageBox : public QMessageBox {
public:
    TMessageBox(QWidget *parent, std::optional<int> x, std::optional<int> y)
        : QMessageBox(parent), FX(x), FY(y)
    {
    }

    void addButtons(TMsgDlgButtons buttons)
    {
        for (const TButtonKind &kind : ButtonKinds) {
            if (!buttons.testFlag(kind.button))
                continue;
            QPushButton *button = addButton(QString::fromLatin1(kind.caption), kind.role);
            FResults.insert(button, kind.modalResult);
            if (kind.button == defaultButtonOf(buttons))
                setDefaultButton(button);
            if (kind.button == escapeButtonOf(buttons))
                FEscapeButton = button;
        }
    }

    int modalResult() const { return FResults.value(clickedButton(), mrCancel); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            if (FEscapeButton)
                FEscapeButton->click();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        event->accept();
        reject();
    }

    void showEvent(QShowEvent *event) override
    {
        // The box takes its size only here, so it can be placed only now.
        QMessageBox::showEvent(event);
        if (event->spontaneous())
            return;
        if (FX || FY) {
            CentreWindowAt(this, FX, FY);
        } else {
            const QPoint centre = centreOf(screen()->geometry());
            CentreWindowAt(this, centre.x(), centre.y());
        }
    }

private:
    std::optional<int> FX;
    std::optional<int> FY;
    QHash<QAbstractButton *, int> FResults;
    QAbstractButton *FEscapeButton = nullptr;
};

int showMessageBox(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons, std::optional<int> x,
                   std::optional<int> y)
{
    TMessageBox box(MainWindow(), x, y);
    const TBoxKind kind = boxKind(type);
    box.setWindowTitle(*kind.caption ? QString::fromLatin1(kind.caption) : QGuiApplication::applicationDisplayName());
    box.setIcon(kind.icon);
    // Messages carry outside text (file names, translations): never read them as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(message);
    box.addButtons(buttons);
    box.exec();
    return box.modalResult();
}

int showCentredOnMainWindow(const QString &message, TMsgDlgType type, TMsgDlgButtons buttons)
{
    const QPoint centre = MainWindowCentre();
    return showMessageBox(message, type, buttons, centre.x(), centre.y());
}

} // namespace

void SetMainWindow(QWidget *window) { mainWindowPointer() = window; }

QWidget *MainWindow() { return mainWindowPointer(); }

QPoint MainWindowCentre()
{
    if (const QWidget *window = MainWindow())
        return centreOf(window->frameGeometry());
    return centreOf(QGuiApplication::primaryScreen()->geometry());
}

void CentreWindowAt(QWidget *window, std::optional<int> x, std::optional<int> y)
{
    // The frame can be measured only once the platform window exists. Asking for winId()
    // would make it native, and a native window that has a parent makes every sibling native
    // too: all 52 cards of the main window. std::lrint rounds a half to the even neighbour.
    if (window->isWindow() && !window->testAttribute(Qt::WA_WState_Created))
        window->createWinId();
    const QSize size = window->frameGeometry().size();
    QPoint topLeft = window->pos();
    if (x)
        topLeft.setX(*x - int(std::lrint(size.width() / 2.0)));
    if (y)
        topLeft.setY(*y - int(std::lrint(size.height() / 2.0)));
    window->move(topLeft);
}

int MessageDlgPos(const QString &Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int /*HelpCtx*/, int X, int Y)
{
    const auto given = [](int coordinate) { return coordinate >= 0 ? std::optional<int>(coordinate) : std::nullopt; };
    return showMessageBox(Msg, DlgType, Buttons, given(X), given(Y));
}

bool ConfirmDialog(const QString &Msg)
{
    return showCentredOnMainWindow(Msg, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes;
}

void ErrorDialog(const QString &Msg) { showCentredOnMainWindow(Msg, mtError, mbOK); }
