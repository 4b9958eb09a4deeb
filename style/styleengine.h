// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The native look's style name. Every other name (compared exactly) is a custom style that
// draws its own window frame.
inline const QString NativeStyleName = QStringLiteral("Windows");

// The visual styles: the native look "Windows" (Qt's default style and palette) and the
// styles read from ".vsf" files (docs/styles.md). A style is a base QStyle, a palette, the
// colours the score grid draws with and an optional application style sheet.

// Fills that a style gives the score grid.
enum class TStyleColor {
    scEdit,         // the grid's area outside its cells
    scListView,     // a data cell
    scHeaderFill,   // a header cell (the grid's fixed-cell colour)
    scSelectedCell, // the cells of the selected row (the grid's highlight colour)
};
inline constexpr int StyleColorCount = 4;

// Elements whose text colour a style may give. A style may give none for an element: see
// TCustomStyle::GetStyleFontColor.
enum class TStyleFont {
    thHeaderItemNormal, // a header item in its normal state
    tgCellNormal,       // a grid cell in its normal state
    tgCellSelected,     // a grid cell in its selected state
};
inline constexpr int StyleFontCount = 3;

struct TStyleInfo {
    QString Name;
};

// What a style file declares.
struct TStyleDefinition {
    QString Name;
    QString BaseStyle; // a QStyleFactory key
    QPalette Palette;
    std::array<QColor, StyleColorCount> Colors;
    std::array<QColor, StyleFontCount> FontColors; // invalid: the style gives no colour
    QString StyleSheet;
};

// Files larger than this are not style files.
inline constexpr qint64 MaxStyleFileSize = 64 * 1024;
inline constexpr int MaxStyleNameLength = 64;

// Parses the content of a style file. On bad content returns nothing and sets error to the
// line and the fault. Never throws.
std::optional<TStyleDefinition> ParseStyleDefinition(const QByteArray &content, QString &error);

// One style, native or loaded. Loaded styles live for the rest of the run.
class TCustomStyle {
public:
    explicit TCustomStyle(TStyleDefinition definition, bool native = false);

    const QString &Name() const { return FDefinition.Name; }
    // Whether the style draws its own look (false for "Windows").
    bool Enabled() const { return !FNative; }
    const QString &BaseStyle() const { return FDefinition.BaseStyle; }
    const QPalette &Palette() const { return FDefinition.Palette; }
    const QString &StyleSheet() const { return FDefinition.StyleSheet; }

    QColor GetStyleColor(TStyleColor color) const;
    // The element's text colour, or an invalid QColor when the style gives none.
    QColor GetStyleFontColor(TStyleFont font) const;
    // The element's text colour, or the style's window-text colour when it gives none.
    QColor ElementTextColor(TStyleFont font) const;
    // The style's rendering of a system colour.
    QColor GetSystemColor(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active) const;

private:
    TStyleDefinition FDefinition;
    bool FNative;
};

using TStyleHandle = const TCustomStyle *;

// The style engine. Every operation runs on the GUI thread; all but IsValidStyle need a
// QApplication. Style names are compared without regard to case.
class TStyleManager {
public:
    TStyleManager() = delete;

    // True when the file holds a usable style; then StyleInfo.Name is its name. Raises
    // MorvaneError when the file does not exist or cannot be opened.
    static bool IsValidStyle(const QString &FileName, TStyleInfo &StyleInfo);
    // The native or loaded style of that name, or nullptr.
    static TStyleHandle Style(const QString &Name);
    // Loads a ".vsf" file and returns its style, not yet active. Raises MorvaneError:
    // "Unable to load style '<file>'", "Invalid style format" (a second line tells the file,
    // line and fault) or "Style '<name>' already registered".
    static TStyleHandle LoadFromFile(const QString &FileName);
    // Activates a loaded style (or the native one), restyling every window at once.
    static void SetStyle(TStyleHandle Handle);
    // Activates the style of that name; when there is none, shows the error box
    // "Style '<name>' not found" if ShowErrorDialog, and returns false.
    static bool TrySetStyle(const QString &Name, bool ShowErrorDialog = true);
    static const TCustomStyle &ActiveStyle();
    // The names of the native and the loaded styles, in the order they came.
    static QStringList StyleNames();
};

// The name of the active style, and whether it is a custom one: the one question the windows
// ask when they size themselves for the style worn.
QString ActiveStyleName();
bool IsCustomStyleActive();
