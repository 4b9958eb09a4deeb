// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/aboutdialog.h"

#include "common/common.h"
#include "dialogs/guard.h"
#include "dialogs/messagebox.h"
#include "resources/resources.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

#include <utility>


// A label the size of its text. Where the text would run past the dialog's edge the label
// stops there and ends its text in an ellipsis, the whole text in its tool tip.
class TFittedLabel : public QLabel {
public:
    TFittedLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

    void Fit(int rightLimit)
    {
        adjustSize();
        const int right = mapTo(window(), QPoint(width(), 0)).x();
        const bool cut = right > rightLimit;
        if (cut)
            resize(width() - (right - rightLimit), height());
        setToolTip(cut ? text() : QString());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
        if (shown == text()) {
            QLabel::paintEvent(event);
            return;
        }
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown,
                              foregroundRole());
    }
};

namespace {

TAboutDialog *AboutDialog = nullptr;

const QString VersionTemplate = QStringLiteral("Version %s");
// The figure is the kernel's own, whatever the distribution around it.
const QString MemoryAvailableTemplate = QStringLiteral("Memory Available to Linux: %s");
const QString ProjectLink = QStringLiteral("<a href=\"https://morvane.example.org/\">The Morvane developers</a>");
const QString ToolkitLink = QStringLiteral("<a href=\"https://www.qt.io/\">the Qt toolkit and its makers</a>");

constexpr QSize DesignClientSize(306, 214);
// The labels keep this distance to the dialog's right edge.
constexpr int LabelRightMargin = 8;
QLabel *newLinkLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

} // namespace

QString MemoryFigureText(std::uint64_t bytes, const QLocale &locale)
{
    const std::uint64_t kilobytes = bytes / 1024;
    // No digit at all for zero; the digits themselves stay ASCII in every locale.
    QString figure = kilobytes == 0 ? QString() : QString::number(kilobytes);
    const QString separator = locale.groupSeparator();
    for (qsizetype at = figure.size() - 3; at > 0; at -= 3)
        figure.insert(at, separator);
    return figure + QStringLiteral(" KB");
}

QString FillTemplate(const QString &templateText, const QString &value)
{
    const qsizetype at = templateText.indexOf(QStringLiteral("%s"));
    return at < 0 ? templateText : QString(templateText).replace(at, 2, value);
}

TAboutDialog::TAboutDialog(QWidget *AOwner) : TDialog(AOwner)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("About Morvane"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(DesignClientSize);

    TopPanel = new QFrame(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    TopPanel->setGeometry(-10, -2, 334, 119);
    TopPanel->setFrameShape(QFrame::NoFrame);
    TopPanel->setAutoFillBackground(true);
    // White in every style, so its text is black in every style too. Under a style sheet Qt
    // passes neither palette nor font on to the children, so every label gets its own.
    QPalette blackOnWhite;
    blackOnWhite.setColor(QPalette::Window, Qt::white);
    blackOnWhite.setColor(QPalette::WindowText, Qt::black);
    TopPanel->setPalette(blackOnWhite);

    KayttovaltuusImage = new QLabel(TopPanel);
    KayttovaltuusImage->setObjectName(QStringLiteral("KayttovaltuusImage"));
    KayttovaltuusImage->setGeometry(18, 12, 32, 32);
    KayttovaltuusImage->setScaledContents(true);

    const auto newLabel = [&](QWidget *parent, const char *name, const QString &text, QPoint at, const QFont &labelFont) {
        auto *label = new TFittedLabel(text, parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextFormat(Qt::PlainText);
        label->setFont(labelFont);
        if (parent == TopPanel)
            label->setPalette(blackOnWhite);
        label->move(at);
        return label;
    };
    OhjelmanNimiLabel = newLabel(TopPanel, "OhjelmanNimiLabel", QStringLiteral("Morvane"), {60, 12}, DesignFont(27));
    VersionLabel = newLabel(TopPanel, "VersionLabel", VersionTemplate, {60, 46}, DesignFont(13));
    OSLabel = newLabel(TopPanel, "OSLabel", QStringLiteral("OSLabel"), {60, 80}, font());
    MemoryAvailableLabel = newLabel(TopPanel, "MemoryAvailableLabel", MemoryAvailableTemplate, {60, 100}, font());

    MiddlePanel = new QFrame(this);
    MiddlePanel->setObjectName(QStringLiteral("MiddlePanel"));
    MiddlePanel->setGeometry(-6, 117, 312, 1);
    MiddlePanel->setFrameShape(QFrame::NoFrame);
    MiddlePanel->setAutoFillBackground(true);
    MiddlePanel->setBackgroundRole(QPalette::Midlight);

    CopyrightLabel = newLabel(this, "CopyrightLabel", QStringLiteral("Copyright \u00a9 2026"), {50, 124}, font());
    QuorvaneLinkLabel = newLinkLabel(this);
    QuorvaneLinkLabel->setObjectName(QStringLiteral("QuorvaneLinkLabel"));
    QuorvaneLinkLabel->move(170, 124);
    ThanksToLabel = newLabel(this, "ThanksToLabel", QStringLiteral("Thanks to"), {50, 143}, font());
    ThanksToLinkLabel = newLinkLabel(this);
    ThanksToLinkLabel->setGeometry(101, 143, 187, 17);
    // Taller than its text: on the line of the label beside it.
    ThanksToLinkLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel *link : {QuorvaneLinkLabel, ThanksToLinkLabel})
        connect(link, &QLabel::linkActivated, this, [this](const QString &target) {
            guarded([&] { LinkClick(target); });
        });

    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(218, 175, 75, 25);
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);

    SetFixedContents();
    FitLabels();
    // The dialog only ever grows wider, so only these have anything to follow; the labels
    // at the bottom keep their place as they are.
    SetAnchors(TopPanel, TAnchors(akLeft) | akTop | akRight);
    SetAnchors(MiddlePanel, TAnchors(akLeft) | akTop | akRight);
    SetAnchors(OKButton, TAnchors(akRight) | akBottom);
    recordDesignSize();
}

TAboutDialog::~TAboutDialog() { FormDestroy(); }

void TAboutDialog::Open()
{
    // Every value is fetched before any label changes, so a failure leaves the design intact.
    const QString version = GetFileVersionText(QString());
    const std::uint64_t available = AvailablePhysicalMemory(MemInfoPath());
    const QString system = GetOSVersionText();

    FVersion = version;
    FMemoryFigure = MemoryFigureText(available, QLocale());
    VersionLabel->setText(FillTemplate(VersionTemplate, *FVersion));
    OSLabel->setText(system);
    MemoryAvailableLabel->setText(FillTemplate(MemoryAvailableTemplate, *FMemoryFigure));
    FitLabels();

    const QPoint centre = MainWindowCentre();
    CentreWindowAt(this, centre.x(), centre.y());
    exec();
}

void TAboutDialog::showEvent(QShowEvent *event)
{
    TDialog::showEvent(event);
    if (!event->spontaneous())
        FormTranslated();
}

void TAboutDialog::reject() { accept(); }

void TAboutDialog::LinkClick(const QString &Link) { OpenInBrowser(Link); }

void TAboutDialog::FormDestroy()
{
    if (AboutDialog == this)
        AboutDialog = nullptr;
}

void TAboutDialog::FormTranslated()
{
    // A translated template takes up the value Open filled in; a translated text without a
    // place for it replaces the label as it stands.
    const std::pair<QLabel *, const std::optional<QString> *> filled[] = {
        {VersionLabel, &FVersion},
        {MemoryAvailableLabel, &FMemoryFigure},
    };
    for (const auto &[label, value] : filled)
        if (value->has_value() && label->text().contains(QStringLiteral("%s")))
            label->setText(FillTemplate(label->text(), **value));
    SetFixedContents();
    FitLabels();
}

void TAboutDialog::SetFixedContents()
{
    KayttovaltuusImage->setPixmap(Resource::ProgramIcon().pixmap(32, 32));
    QuorvaneLinkLabel->setText(ProjectLink);
    ThanksToLinkLabel->setText(ToolkitLink);
    QuorvaneLinkLabel->adjustSize();
}

void TAboutDialog::FitLabels()
{
    for (TFittedLabel *label : {OhjelmanNimiLabel, VersionLabel, OSLabel, MemoryAvailableLabel, CopyrightLabel,
                                ThanksToLabel})
        label->Fit(width() - LabelRightMargin);
}

TAboutDialog *GetAboutDialog()
{
    if (!AboutDialog)
        AboutDialog = new TAboutDialog(MainWindow());
    AdjustDialogToStyle(AboutDialog);
    return AboutDialog;
}
