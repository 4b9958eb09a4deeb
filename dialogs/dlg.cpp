// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/dlg.h"

#include "common/common.h"
#include "base/error.h"
#include "dialogs/guard.h"
#include "dialogs/radiogroup.h"
#include "settings/bigini.h"
#include "style/styleengine.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include <optional>

namespace {

// The base design: client size and font.
constexpr QSize BaseDesignSize(635, 300);
constexpr int BaseFontPixelSize = 11;
constexpr int CustomStyleExtraWidth = 10;

// The window's own named components in creation order. Other windows that it parents (a
// dialog, a message box) own their components themselves and are not entered. A radio
// group's own buttons are unnamed, so rebuilding its items deletes nothing that is still to
// be visited.
void collectNamedComponents(const QObject *parent, QList<QObject *> &components)
{
    for (QObject *child : parent->children()) {
        if (const auto *widget = qobject_cast<const QWidget *>(child); widget && widget->isWindow())
            continue;
        if (!child->objectName().isEmpty())
            components << child;
        collectNamedComponents(child, components);
    }
}

QList<QObject *> namedComponents(const QObject *window)
{
    QList<QObject *> components;
    collectNamedComponents(window, components);
    return components;
}

// The store would write back a file it tidied (a section given twice, for one); a language
// file is only ever read, so its text goes to a store that is never written.
TBigIniFile readLanguageFile(const QString &fileName)
{
    if (!QFileInfo::exists(fileName))
        return TBigIniFile::fromBytes({});
    QFile file(fileName);
    const auto failure = [&] {
        return MorvaneError(QStringLiteral("Cannot read \"%1\": %2").arg(fileName, file.errorString()));
    };
    if (!file.open(QIODevice::ReadOnly))
        throw failure();
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw failure();
    return TBigIniFile::fromBytes(bytes);
}

// The language file of the given name, or of the configured language when the name is
// empty; nothing when there is no language or no language folder.
std::optional<TBigIniFile> openLanguageFile(const QString &languageName)
{
    const QString language = languageName.isEmpty() ? GetLanguageName(QString()) : languageName;
    if (language.isEmpty())
        return std::nullopt;
    const QString folder = DataFolder(QStringLiteral("Languages"));
    if (!QDir(folder).exists())
        return std::nullopt;
    return readLanguageFile(folder + language + QStringLiteral(".lng"));
}

} // namespace

TDialog::TDialog(QWidget *AOwner) : QDialog(AOwner)
{
    setWindowTitle(QStringLiteral("Dialog"));
    setFont(DesignFont(BaseFontPixelSize));
    resize(BaseDesignSize);
    recordDesignSize();
}

void TDialog::recordDesignSize()
{
    FOrigWidth = width();
    FOrigHeight = height();
}

void TDialog::SetAnchors(QWidget *control, TAnchors anchors)
{
    FAnchoredControls << TAnchoredControl{control, anchors, control->geometry(), size()};
}

void TDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    for (const TAnchoredControl &anchored : std::as_const(FAnchoredControls)) {
        if (!anchored.control)
            continue;
        const int dx = width() - anchored.designClientSize.width();
        const int dy = height() - anchored.designClientSize.height();
        QRect rect = anchored.designRect;
        if (anchored.anchors & akRight) {
            if (anchored.anchors & akLeft)
                rect.setWidth(rect.width() + dx);
            else
                rect.translate(dx, 0);
        }
        if (anchored.anchors & akBottom) {
            if (anchored.anchors & akTop)
                rect.setHeight(rect.height() + dy);
            else
                rect.translate(0, dy);
        }
        anchored.control->setGeometry(rect);
    }
}

void TDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show is the window coming back from being minimised or hidden by the
    // window manager: the program did not show it, and live texts must not be replaced.
    if (!event->spontaneous())
        guarded([this] { FormShow(); });
}

void TDialog::keyPressEvent(QKeyEvent *event)
{
    if (!FClosesOnEscape && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDialog::FormShow() { TranslateForm(QString()); }

void TDialog::TranslateForm(const QString &languageName)
{
    const std::optional<TBigIniFile> languageFile = openLanguageFile(languageName);
    if (!languageFile)
        return;
    const TBigIniFile &file = *languageFile;
    const QString section = objectName();
    const auto lookup = [&](const QString &key) { return file.ReadString(section, key, QString()); };

    if (const QString caption = lookup(QStringLiteral("Caption")); !caption.isEmpty())
        setWindowTitle(caption);

    for (QObject *component : namedComponents(this)) {
        const QString name = component->objectName();
        const QString value = lookup(name);
        if (auto *button = qobject_cast<QPushButton *>(component)) {
            if (!value.isEmpty())
                button->setText(value);
        } else if (auto *label = qobject_cast<QLabel *>(component)) {
            if (!value.isEmpty())
                label->setText(value);
        } else if (auto *checkBox = qobject_cast<QCheckBox *>(component)) {
            if (!value.isEmpty())
                checkBox->setText(QLatin1Char(' ') + value);
        } else if (auto *radioGroup = qobject_cast<TRadioGroup *>(component)) {
            // A radio group is a group box here, but takes its caption without spaces and
            // rebuilds its items; without a caption its items are not read at all.
            if (value.isEmpty())
                continue;
            radioGroup->setTitle(value);
            QStringList items;
            for (;;) {
                const QString item = lookup(name + QString::number(items.size()));
                if (item.isEmpty())
                    break;
                items << item;
            }
            radioGroup->SetItems(items);
        } else if (auto *groupBox = qobject_cast<QGroupBox *>(component)) {
            if (!value.isEmpty())
                groupBox->setTitle(QLatin1Char(' ') + value + QLatin1Char(' '));
        } else if (auto *action = qobject_cast<QAction *>(component)) {
            if (!value.isEmpty() && !action->text().isEmpty())
                action->setText(value);
            if (const QString shortcut = lookup(name + QStringLiteral(":s")); !shortcut.isEmpty())
                action->setShortcut(TextToShortCut(shortcut));
            if (const QString hint = lookup(name + QStringLiteral(":h")); !hint.isEmpty()) {
                action->setToolTip(hint);
                action->setStatusTip(hint);
            }
        }
    }
}

QString LanguageText(const QString &section, const QString &key, const QString &designed)
{
    const std::optional<TBigIniFile> file = openLanguageFile(QString());
    const QString text = file ? file->ReadString(section, key, QString()) : QString();
    return text.isEmpty() ? designed : text;
}

void AdjustDialogToStyle(TDialog *dialog)
{
    const QSize size(dialog->OrigWidth() + (IsCustomStyleActive() ? CustomStyleExtraWidth : 0), dialog->OrigHeight());
    if (dialog->minimumSize() == dialog->maximumSize())
        dialog->setFixedSize(size);
    else
        dialog->resize(size);
}

QFont DesignFont(int pixelSize)
{
    const QString tahoma = QStringLiteral("Tahoma");
    QFont font(QFontDatabase::families().contains(tahoma, Qt::CaseInsensitive)
                   ? tahoma
                   : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font.setPixelSize(pixelSize);
    return font;
}

QKeySequence TextToShortCut(const QString &text)
{
    static const struct {
        QLatin1String prefix;
        Qt::KeyboardModifier modifier;
    } prefixes[] = {
        {QLatin1String("Shift+"), Qt::ShiftModifier},
        {QLatin1String("Ctrl+"), Qt::ControlModifier},
        {QLatin1String("^"), Qt::ControlModifier},
        {QLatin1String("Alt+"), Qt::AltModifier},
    };
    QStringView rest(text);
    Qt::KeyboardModifiers modifiers;
    for (bool found = true; found;) {
        found = false;
        for (const auto &prefix : prefixes) {
            if (rest.startsWith(prefix.prefix, Qt::CaseInsensitive)) {
                modifiers |= prefix.modifier;
                rest = rest.mid(prefix.prefix.size());
                found = true;
            }
        }
    }
    // The key name alone: modifiers other than the three above, or several keys, name no key.
    const QKeySequence key = QKeySequence::fromString(rest.toString(), QKeySequence::PortableText);
    if (key.count() != 1 || key[0].keyboardModifiers() != Qt::NoModifier || key[0].key() == Qt::Key_unknown)
        return {};
    return QKeySequence(QKeyCombination(modifiers, key[0].key()));
}
