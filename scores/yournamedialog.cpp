// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/yournamedialog.h"

#include "dialogs/dlg.h"
#include "dialogs/guard.h"
#include "dialogs/messagebox.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include <algorithm>

namespace {

// This is the pixel size of the design font that every TOkOnlyDialog gets.
constexpr int DesignFontPixelSize = 11;
constexpr QSize ClientSize(204, 77);
// The OK panel's height: the name panel gets the remaining 77 - 37 = 40 pixels.
constexpr int Panel2Height = 37;

// The live name dialog; FormDestroy clears it.
TYourNameDialog *YourNameDialog = nullptr;

// Text that reaches the field by other ways than typing (pasting, dropping, an input
// method) keeps its letters only.
class TNameValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Every non-letter is removed, and the cursor moves left by the number of removed characters
    // before it. For example, "ab1c" with pos 3 becomes "abc" with pos 2. What remains is only
    // letters, so the result is always Acceptable.
    State validate(QString &input, int &pos) const override
    {
        const auto refused = [](QChar c) { return !IsNameCharacter(c); };
        // The clamp keeps the cursor iterator inside the string even when pos lies outside it.
        const auto cursor = input.cbegin() + std::clamp<qsizetype>(pos, 0, input.size());
        pos -= int(std::count_if(input.cbegin(), cursor, refused));
        input.removeIf(refused);
        return Acceptable;
    }
};

} // namespace

TOkOnlyDialog::TOkOnlyDialog(const QString &name, const QString &caption, QWidget *AOwner) : QDialog(AOwner)
{
    setObjectName(name);
    setWindowTitle(caption);
    // No close-button hint is given, so the title bar offers no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(DesignFont(DesignFontPixelSize));
}

int TOkOnlyDialog::ShowModal()
{
    const QPoint centre = MainWindowCentre();
    CentreWindowAt(this, centre.x(), centre.y());
    return exec();
}

bool IsNameCharacter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

TYourNameDialog::TYourNameDialog(QWidget *AOwner)
    : TOkOnlyDialog(QStringLiteral("YourNameDialog"), QStringLiteral("Give your name"), AOwner)
{
    setFixedSize(ClientSize);
    const int panel1Height = ClientSize.height() - Panel2Height;

    // Panel1's padding: 12 at the top, 6 on the right.
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 0, ClientSize.width(), panel1Height);
    NameLabel = new QLabel(QStringLiteral("Name"), Panel1);
    NameLabel->setObjectName(QStringLiteral("NameLabel"));
    NameLabel->move(10, 15);
    NameEdit = new QLineEdit(Panel1);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    // The field is right-aligned 6 pixels from the edge: x = 204 - 6 - 113 = 85.
    NameEdit->setGeometry(ClientSize.width() - 6 - 113, 12, 113, 22);
    NameEdit->setMaxLength(MaxNameLength);
    NameEdit->setValidator(new TNameValidator(NameEdit));
    // With the filter in place, eventFilter sees key presses before the line edit does and can
    // drop them.
    NameEdit->installEventFilter(this);

    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(0, panel1Height, ClientSize.width(), Panel2Height);
    OKButton = new QPushButton(QStringLiteral("&OK"), Panel2);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // The button is right-aligned like the field: x = 204 - 6 - 75 = 123.
    OKButton->setGeometry(ClientSize.width() - 6 - 75, 6, 75, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { guarded([this] { OKButtonClick(); }); });

    NameEdit->setFocus();
}

TYourNameDialog::~TYourNameDialog() { FormDestroy(); }

void TYourNameDialog::FormDestroy()
{
    if (YourNameDialog == this)
        YourNameDialog = nullptr;
}

QString TYourNameDialog::Name() const { return NameEdit->text(); }

bool TYourNameDialog::NameEditKeyPress(const QKeyEvent &Key)
{
    switch (Key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return true;
    default:
        break;
    }
    const QString typed = Key.text();
    // A key that types no text passes, and so does a single letter. Digits, spaces, punctuation
    // and any text longer than one character are refused.
    return typed.isEmpty() || (typed.size() == 1 && IsNameCharacter(typed.front()));
}

bool TYourNameDialog::eventFilter(QObject *watched, QEvent *event)
{
    // An event filter that returns true consumes the event, so a refused key never reaches the
    // field.
    if (watched == NameEdit && event->type() == QEvent::KeyPress)
        return !NameEditKeyPress(*static_cast<QKeyEvent *>(event));
    return TOkOnlyDialog::eventFilter(watched, event);
}

void TYourNameDialog::OKButtonClick()
{
    // The text is trimmed before the check. Focus goes back to the field before the error message
    // shows, so the player can type straight away.
    if (NameEdit->text().trimmed().isEmpty()) {
        NameEdit->setFocus();
        ErrorDialog(QStringLiteral("Enter name."));
        return;
    }
    accept();
}

TYourNameDialog *GetYourNameDialog()
{
    // The dialog is built with the main window as its parent, and it is built only when none is
    // live.
    if (!YourNameDialog)
        YourNameDialog = new TYourNameDialog(MainWindow());
    return YourNameDialog;
}
