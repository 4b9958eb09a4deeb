// SPDX-License-Identifier: GPL-3.0-or-later
#include "style/styleengine.h"

#include "base/error.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QStringDecoder>
#include <QStyle>
#include <QStyleFactory>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Compared exactly, case included, with the trimmed values of Format and Version in [Style]. A
// file with any other version is refused rather than read.
const QString FormatMarker = QStringLiteral("Morvane Style");
const QString FormatVersion = QStringLiteral("1");
// Used when [Style] has no BaseStyle. The native look also uses it when the running Qt style
// reports an empty name.
const QString DefaultBaseStyle = QStringLiteral("Fusion");

struct TPaletteKey {
    const char *key;
    QPalette::ColorRole role;
};
// Every key here is required in [Palette]. Missing keys are reported in this table's order, so
// with both Base and Text missing, the message names Base.
const TPaletteKey PaletteKeys[] = {
    {"Window", QPalette::Window},
    {"WindowText", QPalette::WindowText},
    {"Base", QPalette::Base},
    {"AlternateBase", QPalette::AlternateBase},
    {"Text", QPalette::Text},
    {"Button", QPalette::Button},
    {"ButtonText", QPalette::ButtonText},
    {"Highlight", QPalette::Highlight},
    {"HighlightedText", QPalette::HighlightedText},
    {"Link", QPalette::Link},
    {"ToolTipBase", QPalette::ToolTipBase},
    {"ToolTipText", QPalette::ToolTipText},
};
// Also required in [Palette]. It has no role of its own: it sets the Disabled group of WindowText,
// Text and ButtonText.
const char *const DisabledTextKey = "DisabledText";

// Indexed by TStyleColor and TStyleFont.
const char *const GridColorKeys[StyleColorCount] = {"Edit", "ListView", "HeaderFill", "SelectedCellFill"};
// Only font colours may be written as "none", which leaves an invalid QColor. ElementTextColor
// then falls back to the palette's WindowText.
const char *const GridFontKeys[StyleFontCount] = {"HeaderText", "CellText", "CellSelectedText"};

// Used only to recognise keys: BaseStyle is optional, and parse requires the other three.
const char *const StyleKeys[] = {"Format", "Version", "Name", "BaseStyle"};

// The values index the arrays sections[3] and seen[3], so they must stay 0, 1 and 2 in the
// declared order.
enum class TSection { Style, Palette, Grid };

// line is the 1-based source line, kept so that checks made after splitting can still point at the
// value.
struct TValue {
    QString text;
    int line;
};

// The fault of a style file, thrown inside the parser only.
struct TParseFault {
    QString message;
};

[[noreturn]] void fail(int line, const QString &message)
{
    throw TParseFault{line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(message) : message};
}

// N is deduced from the array, so one loop serves StyleKeys and both grid tables; comparison is
// exact and case-sensitive.
template <std::size_t N>
bool isKeyOf(const char *const (&keys)[N], const QString &key)
{
    for (const char *k : keys)
        if (key == QLatin1String(k))
            return true;
    return false;
}

// Unknown keys are refused while splitting, so a misspelt key is reported on its own line rather
// than later as a missing key.
bool isKnownKey(TSection section, const QString &key)
{
    switch (section) {
    case TSection::Style:
        return isKeyOf(StyleKeys, key);
    case TSection::Palette:
        for (const TPaletteKey &k : PaletteKeys)
            if (key == QLatin1String(k.key))
                return true;
        return key == QLatin1String(DisabledTextKey);
    case TSection::Grid:
        return isKeyOf(GridColorKeys, key) || isKeyOf(GridFontKeys, key);
    }
    return false;
}

// The lines of a file, split into its key sections and the trailing style sheet.
struct TRawStyle {
    // Indexed by TSection. A section that never appears stays an empty hash, and its required keys
    // then fail in parse.
    QHash<QString, TValue> sections[3];
    QString styleSheet;
};

TRawStyle splitSections(const QString &text)
{
    static const QHash<QString, TSection> sectionNames = {
        {QStringLiteral("[Style]"), TSection::Style},
        {QStringLiteral("[Palette]"), TSection::Palette},
        {QStringLiteral("[Grid]"), TSection::Grid},
    };
    TRawStyle raw;
    // seen refuses a second header of the same section. section stays empty until the first
    // header, which must be [Style].
    bool seen[3] = {false, false, false};
    std::optional<TSection> section;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QString line = lines[i];
        // Chopping a trailing carriage return lets files with CRLF line ends parse like LF ones.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QString trimmed = line.trimmed();
        // After trimming, blank lines and lines starting with ';' or '#' are skipped as comments.
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
            continue;
        if (trimmed.startsWith(QLatin1Char('['))) {
            if (!section && trimmed != QLatin1String("[Style]"))
                fail(lineNo, QStringLiteral("a style file begins with [Style]"));
            // [StyleSheet] ends the key part: every later line is taken verbatim into the sheet,
            // brackets and ';' lines included. So it must come last, and it is not in
            // sectionNames. As a first header, the check above already refuses it.
            if (trimmed == QLatin1String("[StyleSheet]")) {
                QStringList rest = lines.mid(i + 1);
                for (QString &l : rest)
                    if (l.endsWith(QLatin1Char('\r')))
                        l.chop(1);
                raw.styleSheet = rest.join(QLatin1Char('\n')).trimmed();
                return raw;
            }
            const auto found = sectionNames.constFind(trimmed);
            if (found == sectionNames.cend())
                fail(lineNo, QStringLiteral("unknown section %1").arg(trimmed));
            if (seen[int(*found)])
                fail(lineNo, QStringLiteral("section %1 appears twice").arg(trimmed));
            seen[int(*found)] = true;
            section = *found;
            continue;
        }
        if (!section)
            fail(lineNo, QStringLiteral("a style file begins with [Style]"));
        // The first '=' splits the line, so "Name = A=B" gives key "Name" and value "A=B". An
        // empty value is kept here and judged later by its own check.
        const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
        if (eq < 0)
            fail(lineNo, QStringLiteral("expected Key=Value"));
        const QString key = trimmed.left(eq).trimmed();
        if (!isKnownKey(*section, key))
            fail(lineNo, QStringLiteral("unknown key '%1'").arg(key));
        QHash<QString, TValue> &values = raw.sections[int(*section)];
        if (values.contains(key))
            fail(lineNo, QStringLiteral("key '%1' appears twice").arg(key));
        values.insert(key, TValue{trimmed.mid(eq + 1).trimmed(), lineNo});
    }
    return raw;
}

// Fails without a line number, as the key is absent; the message names the section, e.g. "[Grid]
// lacks Edit".
const TValue &required(const QHash<QString, TValue> &values, const char *section, const char *key)
{
    const auto found = values.constFind(QLatin1String(key));
    if (found == values.cend())
        fail(0, QStringLiteral("[%1] lacks %2").arg(QLatin1String(section), QLatin1String(key)));
    return *found;
}

// #rrggbb. Checked by hand: a regular expression here would bring the pattern compiler into
// every start-up, as the style menu reads each style file.
bool isHexColor(const QString &text)
{
    // Exactly seven characters: '#' and six hex digits in either case, so "#abc" and "#1a2b3c4"
    // both fail.
    if (text.size() != 7 || text[0] != u'#')
        return false;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

QColor colorValue(const TValue &value, const char *key, bool noneAllowed = false)
{
    if (noneAllowed && value.text == QLatin1String("none"))
        return QColor();
    // The echoed text is cut to MaxStyleNameLength characters, so a long bad value cannot swell
    // the message.
    if (!isHexColor(value.text))
        fail(value.line, QStringLiteral("%1 '%2' is not a colour of the form #rrggbb%3")
                             .arg(QLatin1String(key), value.text.left(MaxStyleNameLength),
                                  noneAllowed ? QStringLiteral(" or none") : QString()));
    // "#1a2B3c" yields 0x1A2B3C. A QColor made from a QRgb ignores the alpha byte, so the colour
    // is opaque.
    return QColor(QRgb(value.text.mid(1).toUInt(nullptr, 16)));
}

QString nameValue(const TValue &value)
{
    const QString &name = value.text;
    if (name.isEmpty())
        fail(value.line, QStringLiteral("the style has no Name"));
    if (name.size() > MaxStyleNameLength)
        fail(value.line, QStringLiteral("the Name is longer than %1 characters").arg(MaxStyleNameLength));
    for (QChar c : name)
        if (!c.isPrint())
            fail(value.line, QStringLiteral("the Name holds a character that cannot be shown"));
    // Style() looks names up ignoring case and finds the native look first, since it is registered
    // first. A file style with that name could never be chosen, so it is refused here.
    if (name.compare(NativeStyleName, Qt::CaseInsensitive) == 0)
        fail(value.line, QStringLiteral("the Name '%1' belongs to the native look").arg(name));
    return name;
}

QString baseStyleValue(const QHash<QString, TValue> &values)
{
    const auto found = values.constFind(QStringLiteral("BaseStyle"));
    if (found == values.cend())
        return DefaultBaseStyle;
    // The match ignores case, but the system's own spelling is returned, e.g. "fusion" gives
    // "Fusion" when that is listed.
    for (const QString &key : QStyleFactory::keys())
        if (key.compare(found->text, Qt::CaseInsensitive) == 0)
            return key;
    fail(found->line, QStringLiteral("BaseStyle '%1' is not a Qt style of this system").arg(found->text.left(MaxStyleNameLength)));
}

// The sheet paints with colours only: it may not name files (url(...)) nor hide such names
// behind escapes, and its blocks must be balanced.
void checkStyleSheet(const QString &sheet)
{
    // Both tests run on the whole sheet text, so an occurrence inside a sheet comment is refused
    // too.
    if (sheet.contains(QLatin1String("url("), Qt::CaseInsensitive))
        fail(0, QStringLiteral("the style sheet may not refer to files (url)"));
    if (sheet.contains(QLatin1Char('\\')))
        fail(0, QStringLiteral("the style sheet may not hold escapes (\\)"));
    int depth = 0;
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        // Comments are skipped whole, so braces inside them are not counted. i lands on the
        // closing '/', and the loop's ++i steps past it.
        if (sheet[i] == QLatin1Char('/') && i + 1 < sheet.size() && sheet[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sheet.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                fail(0, QStringLiteral("the style sheet has an unclosed comment"));
            i = end + 1;
        } else if (sheet[i] == QLatin1Char('{')) {
            ++depth;
        } else if (sheet[i] == QLatin1Char('}') && --depth < 0) {
            break;
        }
    }
    if (depth != 0)
        fail(0, QStringLiteral("the style sheet's braces are not balanced"));
}

QPalette paletteValue(const QHash<QString, TValue> &values)
{
    // Indexed by role; only the roles in PaletteKeys are filled and read.
    std::array<QColor, QPalette::NColorRoles> colors;
    for (const TPaletteKey &k : PaletteKeys)
        colors[k.role] = colorValue(required(values, "Palette", k.key), k.key);
    const QColor disabledText = colorValue(required(values, "Palette", DisabledTextKey), DisabledTextKey);

    // Starting from button and window gives the bevel shades (light, mid, dark) that the
    // base style draws frames with.
    QPalette palette(colors[QPalette::Button], colors[QPalette::Window]);
    for (const TPaletteKey &k : PaletteKeys)
        palette.setColor(k.role, colors[k.role]);
    palette.setColor(QPalette::LinkVisited, colors[QPalette::Link]);
    // Text at alpha 128, about half opaque, so hint text in empty fields shows fainter than typed
    // text.
    QColor placeholder = colors[QPalette::Text];
    placeholder.setAlpha(128);
    palette.setColor(QPalette::PlaceholderText, placeholder);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    return palette;
}

TStyleDefinition parse(const QByteArray &content)
{
    // readStyleFile reads one byte past the limit. A file that is too large therefore arrives here
    // larger than the limit and is refused, rather than being cut silently.
    if (content.size() > MaxStyleFileSize)
        fail(0, QStringLiteral("the file is larger than %1 bytes").arg(MaxStyleFileSize));
    // A NUL byte marks binary data and rejects the file before decoding.
    if (content.contains('\0'))
        fail(0, QStringLiteral("the file is not text"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(content);
    if (decoder.hasError())
        fail(0, QStringLiteral("the file is not UTF-8 text"));

    // These checks run in a fixed order, which decides the fault reported for a file with several:
    // sections, Format, Version, Name, BaseStyle, palette, grid, and the sheet last.
    const TRawStyle raw = splitSections(text);
    const QHash<QString, TValue> &style = raw.sections[int(TSection::Style)];
    const TValue &format = required(style, "Style", "Format");
    if (format.text != FormatMarker)
        fail(format.line, QStringLiteral("Format is not '%1'").arg(FormatMarker));
    const TValue &version = required(style, "Style", "Version");
    if (version.text != FormatVersion)
        fail(version.line, QStringLiteral("unknown format version '%1'").arg(version.text.left(MaxStyleNameLength)));

    TStyleDefinition definition;
    definition.Name = nameValue(required(style, "Style", "Name"));
    definition.BaseStyle = baseStyleValue(style);
    definition.Palette = paletteValue(raw.sections[int(TSection::Palette)]);
    const QHash<QString, TValue> &grid = raw.sections[int(TSection::Grid)];
    // Colors and FontColors follow the TStyleColor and TStyleFont orders that the key tables are
    // indexed by.
    for (int i = 0; i < StyleColorCount; ++i)
        definition.Colors[i] = colorValue(required(grid, "Grid", GridColorKeys[i]), GridColorKeys[i]);
    for (int i = 0; i < StyleFontCount; ++i)
        definition.FontColors[i] = colorValue(required(grid, "Grid", GridFontKeys[i]), GridFontKeys[i], true);
    checkStyleSheet(raw.styleSheet);
    definition.StyleSheet = raw.styleSheet;
    return definition;
}

// Reads at most one byte more than a style file may hold. Only regular files are opened, so
// that a pipe or device named like a style cannot block or flood the program.
bool readStyleFile(const QString &fileName, QByteArray &content, QString &reason)
{
    const QFileInfo info(fileName);
    if (!info.exists()) {
        reason = QStringLiteral("the file does not exist");
        return false;
    }
    if (!info.isFile()) {
        reason = QStringLiteral("it is not a file");
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = file.errorString();
        return false;
    }
    // Only a device error fails here; a shorter file is simply read whole.
    content = file.read(MaxStyleFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return false;
    }
    return true;
}

// Taken from whatever the application shows before any style of ours is set. Edit and ListView
// both take Base. HeaderText gets an invalid colour, so ElementTextColor uses WindowText for it.
TStyleDefinition nativeDefinition()
{
    const QPalette palette = QApplication::palette();
    TStyleDefinition definition;
    definition.Name = NativeStyleName;
    definition.BaseStyle = QApplication::style()->name();
    if (definition.BaseStyle.isEmpty())
        definition.BaseStyle = DefaultBaseStyle;
    definition.Palette = palette;
    definition.Colors = {palette.color(QPalette::Base), palette.color(QPalette::Base),
                         palette.color(QPalette::Button), palette.color(QPalette::Highlight)};
    definition.FontColors = {QColor(), palette.color(QPalette::Text), palette.color(QPalette::HighlightedText)};
    return definition;
}

struct TRegistry {
    // unique_ptr keeps each style at a fixed address as the vector grows, so handles stay valid.
    // Nothing in this file removes a style.
    std::vector<std::unique_ptr<TCustomStyle>> styles; // the native look first
    TStyleHandle active = nullptr;

    // Lets SetStyle refuse any pointer the registry did not make.
    bool owns(TStyleHandle handle) const
    {
        for (const auto &style : styles)
            if (style.get() == handle)
                return true;
        return false;
    }
};

// Made on first use, when it records the native look: the application's style and palette
// before any style of ours was set.
TRegistry &registry()
{
    // If the lambda throws, the static stays uninitialized and the next call tries again.
    // LoadFromFile reaches this through Style(), so the native look is recorded before any file
    // style is added.
    static TRegistry registry = [] {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            throw MorvaneError(QStringLiteral("The style engine needs a running QApplication."));
        TRegistry r;
        r.styles.push_back(std::make_unique<TCustomStyle>(nativeDefinition(), true));
        r.active = r.styles.front().get();
        return r;
    }();
    return registry;
}

void showStyleNotFound(const QString &name)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), QStringLiteral("Style '%1' not found").arg(name),
                    QMessageBox::NoButton, QApplication::activeWindow());
    // Plain text keeps a style name that holds markup from being shown as rich text.
    box.setTextFormat(Qt::PlainText);
    box.addButton(QStringLiteral("&Close"), QMessageBox::RejectRole);
    box.exec();
}

} // namespace

std::optional<TStyleDefinition> ParseStyleDefinition(const QByteArray &content, QString &error)
{
    // Only TParseFault is caught and turned into error; on success, error is left untouched.
    try {
        return parse(content);
    } catch (const TParseFault &fault) {
        error = fault.message;
        return std::nullopt;
    }
}

TCustomStyle::TCustomStyle(TStyleDefinition definition, bool native)
    : FDefinition(std::move(definition)), FNative(native)
{
}

QColor TCustomStyle::GetStyleColor(TStyleColor color) const { return FDefinition.Colors[int(color)]; }

QColor TCustomStyle::GetStyleFontColor(TStyleFont font) const { return FDefinition.FontColors[int(font)]; }

QColor TCustomStyle::ElementTextColor(TStyleFont font) const
{
    const QColor color = GetStyleFontColor(font);
    // An invalid colour is how "none" was stored.
    return color.isValid() ? color : GetSystemColor(QPalette::WindowText);
}

QColor TCustomStyle::GetSystemColor(QPalette::ColorRole role, QPalette::ColorGroup group) const
{
    return FDefinition.Palette.color(group, role);
}

// Read failures throw, while a malformed file only returns false, with its parse error dropped.
// StyleInfo is written only on success.
bool TStyleManager::IsValidStyle(const QString &FileName, TStyleInfo &StyleInfo)
{
    QByteArray content;
    QString reason;
    if (!readStyleFile(FileName, content, reason))
        throw MorvaneError(QStringLiteral("Cannot open style file '%1': %2").arg(FileName, reason));
    QString error;
    const std::optional<TStyleDefinition> definition = ParseStyleDefinition(content, error);
    if (!definition)
        return false;
    StyleInfo.Name = definition->Name;
    return true;
}

TStyleHandle TStyleManager::Style(const QString &Name)
{
    // The first match wins, ignoring case; the result is nullptr when no style has the name.
    for (const auto &style : registry().styles)
        if (style->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return style.get();
    return nullptr;
}

TStyleHandle TStyleManager::LoadFromFile(const QString &FileName)
{
    const QString unable = QStringLiteral("Unable to load style '%1'").arg(FileName);
    // The suffix test ignores case, so ".VSF" is accepted. Every read failure gives this same
    // message, without the reason.
    if (QFileInfo(FileName).suffix().compare(QLatin1String("vsf"), Qt::CaseInsensitive) != 0)
        throw MorvaneError(unable);
    QByteArray content;
    QString reason;
    if (!readStyleFile(FileName, content, reason))
        throw MorvaneError(unable);
    QString error;
    std::optional<TStyleDefinition> definition = ParseStyleDefinition(content, error);
    if (!definition)
        throw MorvaneError(QStringLiteral("Invalid style format\n%1, %2").arg(FileName, error));
    // This lookup also ignores case, so a name that differs from a loaded one only in case counts
    // as taken.
    if (Style(definition->Name))
        throw MorvaneError(QStringLiteral("Style '%1' already registered").arg(definition->Name));
    TRegistry &r = registry();
    r.styles.push_back(std::make_unique<TCustomStyle>(std::move(*definition)));
    // The registry keeps ownership; the returned handle is what SetStyle accepts.
    return r.styles.back().get();
}

void TStyleManager::SetStyle(TStyleHandle Handle)
{
    TRegistry &r = registry();
    if (!r.owns(Handle))
        throw MorvaneError(QStringLiteral("SetStyle was given no style of the style engine."));
    // If this fails, nothing has changed yet and active still points to the old style.
    // QApplication::setStyle below takes ownership of the created style.
    QStyle *base = QStyleFactory::create(Handle->BaseStyle());
    if (!base)
        throw MorvaneError(QStringLiteral("The Qt style '%1' of style '%2' is not available")
                               .arg(Handle->BaseStyle(), Handle->Name()));
    // Style first, as it brings its own palette; the sheet last, as it refines both.
    QApplication::setStyle(base);
    QApplication::setPalette(Handle->Palette());
    qApp->setStyleSheet(Handle->StyleSheet());
    // active moves only after all three calls, so ActiveStyle reports the look actually applied.
    r.active = Handle;
}

bool TStyleManager::TrySetStyle(const QString &Name, bool ShowErrorDialog)
{
    // SetStyle can still throw for a found style whose base style is unavailable, and that is not
    // caught here.
    if (TStyleHandle style = Style(Name)) {
        SetStyle(style);
        return true;
    }
    if (ShowErrorDialog)
        showStyleNotFound(Name);
    return false;
}

// active is never null: it starts at the native look, and SetStyle accepts only handles the
// registry owns.
const TCustomStyle &TStyleManager::ActiveStyle() { return *registry().active; }

QStringList TStyleManager::StyleNames()
{
    QStringList names;
    for (const auto &style : registry().styles)
        names << style->Name();
    return names;
}

QString ActiveStyleName() { return TStyleManager::ActiveStyle().Name(); }

bool IsCustomStyleActive() { return TStyleManager::ActiveStyle().Enabled(); }
