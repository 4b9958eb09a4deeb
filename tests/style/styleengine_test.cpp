// SPDX-License-Identifier: GPL-3.0-or-later
#include "style/styleengine.h"

#include "base/error.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>

namespace {

const char ValidStyle[] = R"([Style]
Format=Morvane Style
Version=1
Name=%1
BaseStyle=Fusion

[Palette]
Window=#101010
WindowText=#f0f0f0
Base=#202020
AlternateBase=#303030
Text=#e0e0e0
Button=#404040
ButtonText=#d0d0d0
Highlight=#0050a0
HighlightedText=#ffffff
Link=#80c0ff
DisabledText=#707070
ToolTipBase=#505050
ToolTipText=#c0c0c0

[Grid]
Edit=#111111
ListView=#121212
HeaderFill=#131313
HeaderText=#e1e1e1
SelectedCellFill=#141414
CellText=#e2e2e2
CellSelectedText=none

[StyleSheet]
QPushButton { color: #010203; }
)";

QByteArray styleText(const QString &name = QStringLiteral("Test Style"))
{
    // Substitutes the name for the one %1 in the template, so every style built here differs from
    // the template only in its Name line.
    return QString::fromUtf8(ValidStyle).arg(name).toUtf8();
}

QByteArray replaced(QByteArray text, const char *from, const char *to)
{
    // Fails the test when the substring is missing, so a case whose replacement never happened
    // cannot pass by testing the unchanged valid text; QByteArray::replace changes every
    // occurrence, not just the first.
    EXPECT_TRUE(text.contains(from)) << from;
    return text.replace(from, to);
}

std::optional<TStyleDefinition> parsed(const QByteArray &content)
{
    // The error text is thrown away; callers that need it use errorOf or call ParseStyleDefinition
    // themselves.
    QString error;
    return ParseStyleDefinition(content, error);
}

QString errorOf(const QByteArray &content)
{
    QString error;
    // Records a failure when the content parses, so a case that should be rejected but is accepted
    // shows up even if its error string happens to match.
    EXPECT_FALSE(ParseStyleDefinition(content, error).has_value());
    return error;
}

QString raisedBy(const std::function<void()> &action)
{
    // Only MorvaneError is caught, so any other exception still escapes and fails the test.
    try {
        action();
    } catch (const MorvaneError &e) {
        return e.message();
    }
    // A marker that can never equal an expected message, so a call that raises nothing fails the
    // comparison and says so in the output.
    return QStringLiteral("(nothing raised)");
}

struct TSeenBox {
    QString title;
    QString text;
    QStringList buttons;
};

// Runs action; a message box it opens is recorded and closed with its first button.
std::optional<TSeenBox> closingMessageBoxes(const std::function<void()> &action)
{
    // Holds the last box seen; it stays empty when the action opens no message box.
    std::optional<TSeenBox> seen;
    QElapsedTimer clock;
    clock.start();
    // The timer fires only while an event loop runs, in practice the nested loop of a modal box,
    // so nothing happens until the action blocks on a dialog.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            seen = TSeenBox{box->windowTitle(), box->text(), {}};
            for (QAbstractButton *button : box->buttons())
                seen->buttons << button->text();
            // Clicking a button ends the box's modal loop, which lets the action return; with
            // several boxes in a row, each is closed this way and the record is overwritten.
            box->buttons().front()->click();
        } else if (clock.elapsed() > 5000) {
            // Fallback after five seconds with no active modal message box: any top-level message
            // box still open is ended with done(0), so a hidden or inactive box cannot hang the
            // test.
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *box = qobject_cast<QMessageBox *>(widget))
                    box->done(0);
        }
    });
    // Polls every 10 ms; the local timer is destroyed on return, so no callback outlives the
    // captured references.
    timer.start(10);
    action();
    return seen;
}

double luminance(QColor color)
{
    // Converts a 0..1 sRGB channel to linear light: small values are scaled linearly and the rest
    // use the 2.4 power curve; e.g. 0.5 gives about 0.214.
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    // The ratio is the same whichever colour comes first; white on black gives (1 + 0.05) / (0 +
    // 0.05) = 21, and identical colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TEST(StyleFormat, AValidFileGivesItsPaletteGridColoursAndSheet)
{
    const std::optional<TStyleDefinition> style = parsed(styleText(QStringLiteral("Deep Sea")));
    ASSERT_TRUE(style.has_value());
    EXPECT_EQ(style->Name, QStringLiteral("Deep Sea"));
    EXPECT_EQ(style->BaseStyle, QStringLiteral("Fusion"));
    EXPECT_EQ(style->Palette.color(QPalette::Active, QPalette::Window), QColor(0x10, 0x10, 0x10));
    EXPECT_EQ(style->Palette.color(QPalette::Active, QPalette::Text), QColor(0xe0, 0xe0, 0xe0));
    // The Inactive group carries the same colour as Active, so one value in the file fills more
    // than one colour group.
    EXPECT_EQ(style->Palette.color(QPalette::Inactive, QPalette::Highlight), QColor(0x00, 0x50, 0xa0));
    EXPECT_EQ(style->Palette.color(QPalette::Active, QPalette::ToolTipText), QColor(0xc0, 0xc0, 0xc0));
    // Disabled ButtonText takes the file's DisabledText (#707070) rather than ButtonText
    // (#d0d0d0).
    EXPECT_EQ(style->Palette.color(QPalette::Disabled, QPalette::ButtonText), QColor(0x70, 0x70, 0x70));
    // Disabled Window is not changed by DisabledText and keeps the ordinary Window colour.
    EXPECT_EQ(style->Palette.color(QPalette::Disabled, QPalette::Window), QColor(0x10, 0x10, 0x10));

    // A TCustomStyle built directly from a definition reports itself enabled, even though the
    // style manager never registered it.
    const TCustomStyle custom(*style);
    EXPECT_TRUE(custom.Enabled());
    EXPECT_EQ(custom.GetStyleColor(TStyleColor::scEdit), QColor(0x11, 0x11, 0x11));
    EXPECT_EQ(custom.GetStyleColor(TStyleColor::scListView), QColor(0x12, 0x12, 0x12));
    EXPECT_EQ(custom.GetStyleColor(TStyleColor::scHeaderFill), QColor(0x13, 0x13, 0x13));
    EXPECT_EQ(custom.GetStyleColor(TStyleColor::scSelectedCell), QColor(0x14, 0x14, 0x14));
    EXPECT_EQ(custom.ElementTextColor(TStyleFont::thHeaderItemNormal), QColor(0xe1, 0xe1, 0xe1));
    EXPECT_EQ(custom.ElementTextColor(TStyleFont::tgCellNormal), QColor(0xe2, 0xe2, 0xe2));
    // "none": no colour of its own, so the window text.
    EXPECT_FALSE(custom.GetStyleFontColor(TStyleFont::tgCellSelected).isValid());
    // The fallback comes from WindowText, #f0f0f0 in the template.
    EXPECT_EQ(custom.ElementTextColor(TStyleFont::tgCellSelected), QColor(0xf0, 0xf0, 0xf0));
    EXPECT_EQ(custom.StyleSheet(), QStringLiteral("QPushButton { color: #010203; }"));
}

TEST(StyleFormat, ToleratesLineEndingsBomCommentsAndOptionalParts)
{
    const QByteArray valid = styleText();
    struct Case {
        const char *what;
        QByteArray content;
    };
    // Each case changes one aspect of the valid file, so a failure names the single tolerance that
    // broke.
    const Case cases[] = {
        {"CRLF", QByteArray(valid).replace("\n", "\r\n")},
        {"BOM", "\xEF\xBB\xBF" + valid},
        {"comments", "; a style\n# of ours\n\n" + replaced(valid, "[Palette]\n", "[Palette]\n  ; colours\n\n")},
        {"spaces around =", replaced(valid, "Window=#101010", "  Window  =  #101010  ")},
        {"no base style", replaced(valid, "BaseStyle=Fusion\n", "")},
        {"no style sheet", valid.left(valid.indexOf("[StyleSheet]"))},
        {"braces in a sheet comment", valid + "/* } { */\n"},
    };
    for (const Case &c : cases) {
        QString error;
        const std::optional<TStyleDefinition> style = ParseStyleDefinition(c.content, error);
        ASSERT_TRUE(style.has_value()) << c.what << ": " << error.toStdString();
        EXPECT_EQ(style->Name, QStringLiteral("Test Style")) << c.what;
        EXPECT_EQ(style->BaseStyle, QStringLiteral("Fusion")) << c.what;
        EXPECT_EQ(style->Palette.color(QPalette::Window), QColor(0x10, 0x10, 0x10)) << c.what;
    }
    // A file with no [StyleSheet] section parses to an empty sheet rather than being rejected.
    EXPECT_TRUE(parsed(valid.left(valid.indexOf("[StyleSheet]")))->StyleSheet.isEmpty());

    // Hexadecimal digits in either case, mixed within a colour.
    const std::optional<TStyleDefinition> mixed = parsed(replaced(valid, "Window=#101010", "Window=#aBcDeF"));
    ASSERT_TRUE(mixed.has_value());
    EXPECT_EQ(mixed->Palette.color(QPalette::Window), QColor(0xab, 0xcd, 0xef));
}

TEST(StyleFormat, RejectsBadContentNamingTheFault)
{
    const QByteArray valid = styleText();
    struct Case {
        QByteArray content;
        const char *fault;
    };
    const Case cases[] = {
        {"", "lacks Format"},
        {"Hello\n" + valid, "line 1: a style file begins with [Style]"},
        {replaced(valid, "Format=Morvane Style", "Format=Other"), "Format is not"},
        {replaced(valid, "Version=1", "Version=2"), "unknown format version '2'"},
        {replaced(valid, "Version=1", "Version 1"), "line 3: expected Key=Value"},
        {replaced(valid, "Name=Test Style\n", ""), "lacks Name"},
        {replaced(valid, "Name=Test Style", "Name=   "), "no Name"},
        {replaced(valid, "Name=Test Style", "Name=WINDOWS"), "native look"},
        {replaced(valid, "Name=Test Style", ("Name=" + QByteArray(65, 'x')).constData()), "longer than 64"},
        {replaced(valid, "Name=Test Style", "Name=Tab\x01Style"), "cannot be shown"},
        {replaced(valid, "BaseStyle=Fusion", "BaseStyle=Motif"), "BaseStyle 'Motif'"},
        {replaced(valid, "Window=#101010", "Window=#10101"), "Window '#10101' is not a colour"},
        {replaced(valid, "Window=#101010", "Window=red"), "Window 'red'"},
        {replaced(valid, "Window=#101010", "Window=#10101g"), "Window '#10101g'"},
        {replaced(valid, "Window=#101010", "Window=#1010101"), "Window '#1010101'"},
        {replaced(valid, "Window=#101010", "Window=1010101"), "Window '1010101'"},
        {replaced(valid, "Window=#101010", "Window=##10101"), "Window '##10101'"},
        {replaced(valid, "Window=#101010", "Window=#10 101"), "Window '#10 101'"},
        // Digits and letters of other scripts are not hexadecimal digits.
        {replaced(valid, "Window=#101010", "Window=#10101\xd9\xa1"), "is not a colour"},
        {replaced(valid, "Window=#101010", "Window=#10101\xef\xbc\xa1"), "is not a colour"},
        {replaced(valid, "Edit=#111111", "Edit=none"), "Edit 'none'"},
        {replaced(valid, "HeaderText=#e1e1e1", "HeaderText=nothing"), "HeaderText 'nothing'"},
        {replaced(valid, "ToolTipText=#c0c0c0\n", ""), "[Palette] lacks ToolTipText"},
        {replaced(valid, "CellText=#e2e2e2\n", ""), "[Grid] lacks CellText"},
        {replaced(valid, "Link=#80c0ff", "Link=#80c0ff\nSparkle=#000000"), "unknown key 'Sparkle'"},
        {replaced(valid, "Link=#80c0ff", "Link=#80c0ff\nLink=#80c0ff"), "key 'Link' appears twice"},
        {replaced(valid, "[Grid]", "[Grids]"), "unknown section [Grids]"},
        {replaced(valid, "[StyleSheet]", "[Palette]\n[StyleSheet]"), "section [Palette] appears twice"},
        {replaced(valid, "color: #010203;", "image: URL(/tmp/a.png);"), "refer to files"},
        {replaced(valid, "color: #010203;", "font-family: \\75 rl;"), "escapes"},
        {replaced(valid, "color: #010203; }", "color: #010203;"), "braces"},
        {replaced(valid, "color: #010203; }", "color: #010203; } }"), "braces"},
        {valid + "/* open", "unclosed comment"},
        {valid + QByteArray(1, '\0'), "not text"},
        {replaced(valid, "Name=Test Style", "Name=Test \xff Style"), "not UTF-8"},
        {valid + QByteArray(MaxStyleFileSize, ' '), "larger than 65536 bytes"},
    };
    // errorOf also fails the case if the content unexpectedly parses; then the error is empty and
    // the contains check fails as well.
    for (const Case &c : cases) {
        const QString error = errorOf(c.content);
        EXPECT_TRUE(error.contains(QLatin1String(c.fault))) << "wanted '" << c.fault << "', got '" << error.toStdString() << "'";
    }
}

TEST(StyleFormat, NoMutationOfAStyleFileCrashesTheParser)
{
    const QByteArray valid = styleText();
    // Bytes that carry meaning in the format (brackets, =, #, comment and brace marks, backslash,
    // line ends) plus bytes that break text or UTF-8 checks; sizeof - 1 drops the terminator but
    // keeps the embedded NUL.
    static const char pieces[] = "[]=#;{}/*\\\r\n \x00\xff\xc3 aZ09";
    const QByteArray alphabet(pieces, sizeof pieces - 1);
    // A fixed seed gives the same 3000 mutations on every run, so any failure can be reproduced.
    std::mt19937 random(20240613);
    // Yields 0..n-1, so n must be positive: the loop stops once content is empty, and the alphabet
    // is never empty.
    auto below = [&](qsizetype n) { return qsizetype(random() % std::uint32_t(n)); };
    for (int round = 0; round < 3000; ++round) {
        QByteArray content = valid;
        // One to four edits per round.
        for (int edits = 1 + int(below(4)); edits > 0 && !content.isEmpty(); --edits) {
            const qsizetype at = below(content.size());
            // Four kinds of edit: overwrite a byte, insert a byte, remove 1 to 20 bytes, or cut
            // the text at that point.
            switch (below(4)) {
            case 0: content[at] = alphabet[below(alphabet.size())]; break;
            case 1: content.insert(at, alphabet[below(alphabet.size())]); break;
            // A removal that runs past the end is clipped by QByteArray::remove.
            case 2: content.remove(at, 1 + below(20)); break;
            default: content.truncate(at); break;
            }
        }
        QString error;
        const std::optional<TStyleDefinition> style = ParseStyleDefinition(content, error);
        // Whatever the input, a successful parse must give a non-empty name within
        // MaxStyleNameLength and only valid colours, and a failed parse must explain itself;
        // ASSERT stops at the first bad round and prints its content.
        if (style) {
            ASSERT_FALSE(style->Name.isEmpty()) << content.toStdString();
            ASSERT_LE(style->Name.size(), MaxStyleNameLength);
            for (const QColor &color : style->Colors)
                ASSERT_TRUE(color.isValid()) << content.toStdString();
        } else {
            ASSERT_FALSE(error.isEmpty()) << content.toStdString();
        }
    }
}

// Styles loaded through TStyleManager stay registered for the whole test program, so each test
// must give its styles unique names and return to the native style afterwards.
class StyleEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The counter is shared by all tests of the fixture, giving prefixes "T1 ", "T2 " and so
        // on.
        static int test = 0;
        prefix = QStringLiteral("T%1 ").arg(++test);
        // Each test starts from the native style; TearDown below restores it.
        ASSERT_EQ(TStyleManager::ActiveStyle().Name(), NativeStyleName);
        // The native palette and Qt style name are captured before any custom style is set, so
        // later tests can check that both are restored.
        nativePalette = QApplication::palette();
        nativeStyle = QApplication::style()->name();
    }

    // false suppresses the error box that TrySetStyle otherwise shows for an unknown name, so a
    // failed reset cannot block the test run.
    void TearDown() override { TStyleManager::TrySetStyle(NativeStyleName, false); }

    QString write(const QString &fileName, const QByteArray &content)
    {
        // Returns the path even when writing fails; the EXPECT records that failure, and the later
        // steps then fail on their own terms.
        const QString path = folder.filePath(fileName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    QString writeStyle(const QString &fileName, const QString &name) { return write(fileName, styleText(prefix + name)); }

    QTemporaryDir folder;
    QString prefix; // keeps the names of one test apart from the styles loaded by others
    QPalette nativePalette;
    QString nativeStyle;
};

TEST_F(StyleEngine, IsValidStyleTellsUsableFilesAndTheirNames)
{
    struct Case {
        QString path;
        bool valid;
        QString name;
    };
    // IsValidStyle judges the content only: the .VSF and .txt files are accepted like .vsf.
    const Case cases[] = {
        {writeStyle(QStringLiteral("one.vsf"), QStringLiteral("One")), true, prefix + QStringLiteral("One")},
        {writeStyle(QStringLiteral("two.VSF"), QStringLiteral("Two")), true, prefix + QStringLiteral("Two")},
        {writeStyle(QStringLiteral("three.txt"), QStringLiteral("Three")), true, prefix + QStringLiteral("Three")},
        {write(QStringLiteral("broken.vsf"), replaced(styleText(), "Base=#202020", "Base=#2020")), false, {}},
        {write(QStringLiteral("notes.vsf"), "These are not the styles you are looking for.\n"), false, {}},
    };
    for (const Case &c : cases) {
        // Pre-filled so the test can check that a rejected file leaves info untouched.
        TStyleInfo info{QStringLiteral("untouched")};
        EXPECT_EQ(TStyleManager::IsValidStyle(c.path, info), c.valid) << c.path.toStdString();
        EXPECT_EQ(info.Name, c.valid ? c.name : QStringLiteral("untouched"));
    }

    TStyleInfo info;
    const QString missing = folder.filePath(QStringLiteral("gone.vsf"));
    // A missing file or a directory raises an error instead of returning false.
    EXPECT_EQ(raisedBy([&] { TStyleManager::IsValidStyle(missing, info); }),
              QStringLiteral("Cannot open style file '%1': the file does not exist").arg(missing));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub.vsf")));
    EXPECT_TRUE(raisedBy([&] { TStyleManager::IsValidStyle(folder.filePath(QStringLiteral("sub.vsf")), info); })
                    .startsWith(QStringLiteral("Cannot open style file")));
}

TEST_F(StyleEngine, LoadFromFileRaisesItsThreeErrors)
{
    const QString wrongExtension = writeStyle(QStringLiteral("style.txt"), QStringLiteral("Text"));
    const QString missing = folder.filePath(QStringLiteral("gone.vsf"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub.vsf")));
    const QString directory = folder.filePath(QStringLiteral("sub.vsf"));
    // LoadFromFile, unlike IsValidStyle, rejects a .txt file, and it gives the same message for a
    // wrong extension, a missing file and a directory.
    for (const QString &path : {wrongExtension, missing, directory})
        EXPECT_EQ(raisedBy([&] { TStyleManager::LoadFromFile(path); }),
                  QStringLiteral("Unable to load style '%1'").arg(path));

    const QString broken = write(QStringLiteral("broken.vsf"), replaced(styleText(), "Version=1", "Version=9"));
    // A parse failure produces two lines: a fixed heading, then the path followed by the parser's
    // "line N:" message.
    const QStringList invalid = raisedBy([&] { TStyleManager::LoadFromFile(broken); }).split(QLatin1Char('\n'));
    ASSERT_EQ(invalid.size(), 2);
    EXPECT_EQ(invalid[0], QStringLiteral("Invalid style format"));
    EXPECT_TRUE(invalid[1].startsWith(broken + QStringLiteral(", line 3:"))) << invalid[1].toStdString();

    TStyleHandle loaded = TStyleManager::LoadFromFile(writeStyle(QStringLiteral("dusk.VSF"), QStringLiteral("Dusk")));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Name(), prefix + QStringLiteral("Dusk"));
    // Differs from the loaded name only in letter case, so it counts as the same style.
    const QString twin = writeStyle(QStringLiteral("twin.vsf"), QStringLiteral("DUSK"));
    EXPECT_EQ(raisedBy([&] { TStyleManager::LoadFromFile(twin); }),
              QStringLiteral("Style '%1' already registered").arg(prefix + QStringLiteral("DUSK")));
    // The rejected twin leaves exactly one entry under the first name.
    EXPECT_EQ(TStyleManager::StyleNames().count(prefix + QStringLiteral("Dusk")), 1);
}

TEST_F(StyleEngine, StyleFindsTheNativeAndLoadedStylesByNameWithoutCase)
{
    const QString name = prefix + QStringLiteral("Amber");
    // Style returns nullptr for an unregistered name rather than raising an error.
    EXPECT_EQ(TStyleManager::Style(name), nullptr);
    TStyleHandle loaded = TStyleManager::LoadFromFile(writeStyle(QStringLiteral("amber.vsf"), QStringLiteral("Amber")));
    EXPECT_EQ(TStyleManager::Style(name), loaded);
    EXPECT_EQ(TStyleManager::Style(name.toUpper()), loaded);
    EXPECT_TRUE(TStyleManager::StyleNames().contains(name));

    // The lookup ignores case, and "windows" finds the native style.
    TStyleHandle native = TStyleManager::Style(QStringLiteral("windows"));
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->Name(), NativeStyleName);
    EXPECT_FALSE(native->Enabled());
    EXPECT_TRUE(native->StyleSheet().isEmpty());
    // The native style reads its colours from the application's native palette: the list view
    // colour is Base and the header text is WindowText.
    EXPECT_EQ(native->GetStyleColor(TStyleColor::scListView), nativePalette.color(QPalette::Base));
    EXPECT_EQ(native->ElementTextColor(TStyleFont::thHeaderItemNormal), nativePalette.color(QPalette::WindowText));
    EXPECT_EQ(native->GetSystemColor(QPalette::Highlight), nativePalette.color(QPalette::Highlight));
}

TEST_F(StyleEngine, SetStyleRestylesOpenWindowsAndWindowsBringsTheDefaultBack)
{
    // The window is shown before any style is set, so the palette check below shows that SetStyle
    // restyles windows that are already open.
    QWidget window;
    window.show();
    TStyleHandle style = TStyleManager::LoadFromFile(writeStyle(QStringLiteral("night.vsf"), QStringLiteral("Night")));

    TStyleManager::SetStyle(style);
    EXPECT_EQ(&TStyleManager::ActiveStyle(), style);
    EXPECT_EQ(ActiveStyleName(), prefix + QStringLiteral("Night"));
    EXPECT_TRUE(IsCustomStyleActive());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x10, 0x10, 0x10));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(0x10, 0x10, 0x10));
    EXPECT_EQ(qApp->styleSheet(), style->StyleSheet());

    // Switching back by name, in any case, restores the palette, empties the sheet and brings back
    // the original Qt style.
    EXPECT_TRUE(TStyleManager::TrySetStyle(QStringLiteral("WINDOWS")));
    EXPECT_EQ(TStyleManager::ActiveStyle().Name(), NativeStyleName);
    EXPECT_EQ(ActiveStyleName(), NativeStyleName);
    EXPECT_FALSE(IsCustomStyleActive());
    EXPECT_EQ(QApplication::palette(), nativePalette);
    EXPECT_EQ(window.palette().color(QPalette::Window), nativePalette.color(QPalette::Window));
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(QApplication::style()->name(), nativeStyle);
}

TEST_F(StyleEngine, TrySetStyleFindsTheLoadedStyleWithoutCaseAndReusesIt)
{
    TStyleHandle style = TStyleManager::LoadFromFile(writeStyle(QStringLiteral("moss.vsf"), QStringLiteral("Moss")));
    // Lowercasing the whole name, prefix included, still finds the style, and the handle is the
    // one already loaded, not a new copy.
    EXPECT_TRUE(TStyleManager::TrySetStyle((prefix + QStringLiteral("mOSS")).toLower()));
    EXPECT_EQ(&TStyleManager::ActiveStyle(), style);
    EXPECT_TRUE(TStyleManager::TrySetStyle(NativeStyleName));
    EXPECT_TRUE(TStyleManager::TrySetStyle(prefix + QStringLiteral("Moss")));
    EXPECT_EQ(&TStyleManager::ActiveStyle(), style);
    EXPECT_EQ(ActiveStyleName(), prefix + QStringLiteral("Moss"));
}

TEST_F(StyleEngine, TrySetStyleOfAnUnknownNameShowsTheErrorBoxAndKeepsTheStyle)
{
    TStyleHandle style = TStyleManager::LoadFromFile(writeStyle(QStringLiteral("kept.vsf"), QStringLiteral("Kept")));
    // A custom style is active first, so the test can show that a failed switch does not fall back
    // to native.
    TStyleManager::SetStyle(style);

    bool result = true;
    const std::optional<TSeenBox> box =
        closingMessageBoxes([&] { result = TStyleManager::TrySetStyle(QStringLiteral("Nowhere")); });
    EXPECT_FALSE(result);
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, QStringLiteral("Error"));
    EXPECT_EQ(box->text, QStringLiteral("Style 'Nowhere' not found"));
    // A single button whose text includes the & accelerator marker.
    EXPECT_EQ(box->buttons, QStringList{QStringLiteral("&Close")});
    EXPECT_EQ(&TStyleManager::ActiveStyle(), style);

    const std::optional<TSeenBox> none =
        closingMessageBoxes([&] { result = TStyleManager::TrySetStyle(QStringLiteral("Nowhere"), false); });
    EXPECT_FALSE(result);
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(ActiveStyleName(), prefix + QStringLiteral("Kept"));
}

TEST_F(StyleEngine, SetStyleRefusesWhatIsNoStyleOfTheEngine)
{
    const std::optional<TStyleDefinition> definition = parsed(styleText(prefix + QStringLiteral("Stray")));
    ASSERT_TRUE(definition.has_value());
    const TCustomStyle stray(*definition);
    // Both a null handle and a TCustomStyle built outside the manager from a valid definition are
    // refused with the same message.
    for (TStyleHandle handle : {static_cast<TStyleHandle>(nullptr), &stray})
        EXPECT_EQ(raisedBy([&] { TStyleManager::SetStyle(handle); }),
                  QStringLiteral("SetStyle was given no style of the style engine."));
    // The failed calls leave the native style active.
    EXPECT_EQ(TStyleManager::ActiveStyle().Name(), NativeStyleName);
}

namespace {
// Global because a Qt message handler is a plain function pointer and cannot capture state.
QStringList qtWarnings;
void recordWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Records warnings, critical messages and fatal messages; debug and info output is ignored.
    if (type != QtDebugMsg && type != QtInfoMsg)
        qtWarnings << message;
}
} // namespace

// Every shipped style loads, reads well (text against its background at least 4.5 : 1),
// has a style sheet Qt accepts, and keeps the white statistics strip's labels dark.
TEST_F(StyleEngine, ShippedStylesAreCompleteAndReadable)
{
    const QDir styles(QStringLiteral(MORVANE_SOURCE_DIR "/Styles"));
    const QStringList files = styles.entryList({QStringLiteral("*.vsf")}, QDir::Files);
    ASSERT_GE(files.size(), 4);
    QStringList names;
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        const QString path = styles.filePath(file);
        TStyleInfo info;
        ASSERT_TRUE(TStyleManager::IsValidStyle(path, info));
        // The manager matches names without regard to case, so two shipped files whose names
        // differ only in case would clash.
        EXPECT_FALSE(names.contains(info.Name, Qt::CaseInsensitive));
        names << info.Name;

        // An earlier test in the same program may already have loaded this file, and loading it
        // again would raise "already registered", so an existing handle is reused.
        TStyleHandle style = TStyleManager::Style(info.Name);
        if (!style)
            style = TStyleManager::LoadFromFile(path);
        const QPalette &p = style->Palette();
        const std::pair<QColor, QColor> pairs[] = {
            {p.color(QPalette::WindowText), p.color(QPalette::Window)},
            {p.color(QPalette::Text), p.color(QPalette::Base)},
            {p.color(QPalette::Text), p.color(QPalette::AlternateBase)},
            {p.color(QPalette::ButtonText), p.color(QPalette::Button)},
            {p.color(QPalette::HighlightedText), p.color(QPalette::Highlight)},
            {p.color(QPalette::ToolTipText), p.color(QPalette::ToolTipBase)},
            {p.color(QPalette::Link), p.color(QPalette::Base)},
            {style->ElementTextColor(TStyleFont::thHeaderItemNormal), style->GetStyleColor(TStyleColor::scHeaderFill)},
            {style->ElementTextColor(TStyleFont::tgCellNormal), style->GetStyleColor(TStyleColor::scListView)},
            {style->ElementTextColor(TStyleFont::tgCellSelected), style->GetStyleColor(TStyleColor::scSelectedCell)},
        };
        for (const auto &[text, background] : pairs)
            EXPECT_GE(contrast(text, background), 4.5) << text.name().toStdString() << " on " << background.name().toStdString();
        // A lower bar than the 4.5 used for ordinary text, applied to disabled window text.
        EXPECT_GE(contrast(p.color(QPalette::Disabled, QPalette::WindowText), p.color(QPalette::Window)), 2.5);
        EXPECT_FALSE(style->StyleSheet().isEmpty());

        qtWarnings.clear();
        // The handler covers both SetStyle and the grab, so style sheet warnings Qt emits while
        // parsing or applying the sheet are caught; the previous handler is restored before
        // checking.
        const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
        TStyleManager::SetStyle(style);
        QWidget strip;
        // Gives the widget the object name PStatistics, so any style sheet rule that selects on
        // that name applies to it too.
        strip.setObjectName(QStringLiteral("PStatistics"));
        QPalette white = strip.palette();
        white.setColor(QPalette::Window, Qt::white);
        strip.setPalette(white);
        // Without auto-fill the white Window colour would not be painted into the grab.
        strip.setAutoFillBackground(true);
        strip.resize(200, 25);
        QLabel label(QStringLiteral("Cards on board: 35"), &strip);
        label.setGeometry(4, 4, 190, 17);
        // grab renders the widget to a pixmap without showing it on screen.
        const QImage shot = strip.grab().toImage();
        qInstallMessageHandler(previous);
        EXPECT_TRUE(qtWarnings.isEmpty()) << qtWarnings.join(QLatin1Char('\n')).toStdString();

        double darkest = 1.0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                darkest = std::min(darkest, luminance(shot.pixelColor(x, y)));
        // Pixel (1,1) lies outside the label, which starts at (4,4), so it checks that the strip's
        // background stays white under the style.
        EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::white));
        EXPECT_LT(darkest, 0.05); // dark text on the white strip
    }
}
