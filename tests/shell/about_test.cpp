// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/aboutdialog.h"

#include "common/common.h"
#include "base/error.h"
#include "dialogs/messagebox.h"
#include "common/versionnote.h"
#include "tests/common/dlg_testsupport.h"
#include "tests/support/wearstyle.h"

#include <QDeadlineTimer>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <cerrno>

// The tests expect the version text 1.2.0 from this note's numbers 1, 2, 0, 0.
MORVANE_VERSION_NOTE(1, 2, 0, 0);

// Lets gtest print a QColor in a failed comparison as its #rrggbb name.
inline void PrintTo(const QColor &color, std::ostream *os) { *os << color.name().toStdString(); }

namespace {

QLabel *label(QWidget *dialog, const char *name) { return dialog->findChild<QLabel *>(QString::fromLatin1(name)); }

// The second link label bears no name: it is found by its address.
QLabel *toolkitLink(QWidget *dialog)
{
    // Takes the first label whose text holds the toolkit's address, and returns null when no label
    // does.
    for (QLabel *candidate : dialog->findChildren<QLabel *>())
        if (candidate->text().contains(QStringLiteral("https://www.qt.io/")))
            return candidate;
    return nullptr;
}

QPushButton *okButton(QWidget *dialog) { return dialog->findChild<QPushButton *>(QStringLiteral("OKButton")); }

// Every label shows its whole text, or stops inside the dialog with its whole text in its
// tool tip.
void ExpectLabelsFit(QWidget *dialog)
{
    // Labels are mapped into dialog coordinates because some sit inside panels whose offsets would
    // otherwise be ignored. A label with a tool tip may stop short, but the tip must carry its
    // full text. Picture labels skip the width check. Every other label must be at least as wide
    // as its size hint, so that no text is cut.
    for (QLabel *shown : dialog->findChildren<QLabel *>()) {
        // Unnamed labels are reported by their text.
        const QString name = shown->objectName().isEmpty() ? shown->text() : shown->objectName();
        const QRect rect(shown->mapTo(dialog, QPoint(0, 0)), shown->size());
        // rect.right() is x + width - 1, hence the comparison with width - 1.
        EXPECT_LE(rect.right(), dialog->width() - 1) << name.toStdString();
        if (!shown->toolTip().isEmpty()) {
            EXPECT_EQ(shown->toolTip(), shown->text()) << name.toStdString();
        } else if (shown->pixmap().isNull()) {
            EXPECT_GE(shown->width(), shown->sizeHint().width()) << name.toStdString();
        }
    }
}

// The English (United States) locale fixes comma grouping in the memory figure, and TearDown puts
// the previous default back. The meminfo override makes the memory line read a file that the test
// writes.
class AboutDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FOldLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FMain.setGeometry(150, 100, 573, 406);
        FMain.show();
        SetMainWindow(&FMain);
        // 3145728 kB is shown as 3,145,728 KB in the opened box.
        SetMemInfo(3145728);
    }
    void TearDown() override
    {
        SetMainWindow(nullptr);
        WearStyle(NativeStyleName);
        SetMemInfoPathOverride(QString());
        QLocale::setDefault(FOldLocale);
    }

    void SetMemInfo(quint64 kilobytes) const
    {
        // Only the MemAvailable line varies. The lines around it check that the figure is taken
        // from that line and no other.
        TTestFolder::write(memInfoPath(), "MemTotal:       16318036 kB\nMemFree:         1021336 kB\nMemAvailable:   "
                                              + QByteArray::number(kilobytes) + " kB\nBuffers:          402236 kB\n");
        SetMemInfoPathOverride(memInfoPath());
    }
    QString memInfoPath() const { return FFolder.path() + QStringLiteral("/meminfo"); }

    // Opens the About box as the main window does and runs act on it while it is shown;
    // act must close it.
    static void openAnd(std::function<void(TAboutDialog *)> act)
    {
        WhenModalShows<TAboutDialog>(std::move(act));
        // The box is fetched through GetAboutDialog. It deletes itself on closing, so each fetch
        // after a closing gives a new box.
        GetAboutDialog()->Open();
    }

    // The texts of the three labels that Open fills, as shown.
    static QStringList openAndRead()
    {
        QStringList texts;
        openAnd([&](TAboutDialog *shown) {
            for (const char *name : {"VersionLabel", "OSLabel", "MemoryAvailableLabel"})
                texts << label(shown, name)->text();
            // Fitting is checked on the filled texts, which replace the shorter templates.
            ExpectLabelsFit(shown);
            QTest::keyClick(shown, Qt::Key_Return);
        });
        return texts;
    }

    TTestFolder FFolder;
    QWidget FMain;
    QLocale FOldLocale;
};

} // namespace

// The box stays on top and is a child of FMain. It keeps a title bar but has no system menu and no
// close, minimise, maximise or help buttons.
TEST_F(AboutDialogTest, IsBuiltAsDesigned)
{
    TAboutDialog *dialog = GetAboutDialog();
    EXPECT_EQ(dialog->objectName(), QStringLiteral("AboutDialog"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("About Morvane"));
    EXPECT_EQ(dialog->size(), QSize(306, 214));
    EXPECT_EQ(QSize(dialog->OrigWidth(), dialog->OrigHeight()), QSize(306, 214));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog->windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(dialog->windowFlags()
                 & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint
                    | Qt::WindowContextHelpButtonHint));
    EXPECT_EQ(dialog->parentWidget(), &FMain);
    EXPECT_EQ(dialog->font().pixelSize(), 11);

    const struct {
        const char *name;
        QRect geometry; // a null size: sized to the text
        QString text;
        int pixelSize;
    } controls[] = {
        {"TopPanel", {-10, -2, 334, 119}, {}, 11},
        {"KayttovaltuusImage", {18, 12, 32, 32}, {}, 11},
        {"OhjelmanNimiLabel", {60, 12, 0, 0}, QStringLiteral("Morvane"), 27},
        {"VersionLabel", {60, 46, 0, 0}, QStringLiteral("Version %s"), 13},
        {"OSLabel", {60, 80, 0, 0}, QStringLiteral("OSLabel"), 11},
        {"MemoryAvailableLabel", {60, 100, 0, 0}, QStringLiteral("Memory Available to Linux: %s"), 11},
        {"MiddlePanel", {-6, 117, 312, 1}, {}, 11},
        {"CopyrightLabel", {50, 124, 0, 0}, QStringLiteral("Copyright \u00a9 2026"), 11},
        {"QuorvaneLinkLabel", {170, 124, 0, 0}, {}, 11},
        {"ThanksToLabel", {50, 143, 0, 0}, QStringLiteral("Thanks to"), 11},
        {"OKButton", {218, 175, 75, 25}, QStringLiteral("&OK"), 11},
    };
    for (const auto &c : controls) {
        auto *control = dialog->findChild<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr) << c.name;
        // A positive width selects the full geometry. Labels sized to their text are checked only
        // by position.
        if (c.geometry.width() > 0)
            EXPECT_EQ(control->geometry(), c.geometry) << c.name;
        else
            EXPECT_EQ(control->pos(), c.geometry.topLeft()) << c.name;
        // Controls without an expected text, namely the panels, the picture and the project link,
        // are checked only for place and font.
        if (!c.text.isEmpty()) {
            const auto *button = qobject_cast<QPushButton *>(control);
            EXPECT_EQ(button ? button->text() : qobject_cast<QLabel *>(control)->text(), c.text) << c.name;
        }
        // Only the program name and version labels differ from the dialog's 11-pixel font, at 27
        // and 13 pixels.
        EXPECT_EQ(control->font().pixelSize(), c.pixelSize) << c.name;
    }
    ASSERT_NE(toolkitLink(dialog), nullptr);
    EXPECT_EQ(toolkitLink(dialog)->geometry(), QRect(101, 143, 187, 17));
    EXPECT_TRUE(toolkitLink(dialog)->objectName().isEmpty()) << "an unnamed component is never translated";
    EXPECT_FALSE(label(dialog, "KayttovaltuusImage")->pixmap().isNull());
    EXPECT_EQ(dialog->findChild<QWidget *>(QStringLiteral("TopPanel"))->palette().color(QPalette::Window),
              QColor(Qt::white));
    EXPECT_TRUE(okButton(dialog)->isDefault());
    ExpectLabelsFit(dialog);
}

TEST_F(AboutDialogTest, OpenFillsTheLabelsAndEveryOpeningStartsFromTheDesign)
{
    // A QPointer to the first box becomes null once the box is deleted, which shows that closing
    // destroys it.
    QPointer<TAboutDialog> first = GetAboutDialog();
    QPoint centre;
    bool onTopOfMain = false;
    openAnd([&](TAboutDialog *shown) {
        centre = shown->frameGeometry().center();
        onTopOfMain = shown->isModal() && shown->parentWidget() == &FMain;
        QTest::keyClick(shown, Qt::Key_Return);
    });
    EXPECT_TRUE(first.isNull()) << "the box deletes itself once closed";
    // The frame centre may differ from the main window's centre by two pixels in all, x and y
    // together.
    EXPECT_LE((centre - FMain.frameGeometry().center()).manhattanLength(), 2);
    EXPECT_TRUE(onTopOfMain);

    // A new box from the design, filled with the figure of the moment.
    TAboutDialog *second = GetAboutDialog();
    // A new box shows the design templates with %s until Open fills them.
    EXPECT_EQ(label(second, "VersionLabel")->text(), QStringLiteral("Version %s"));
    EXPECT_EQ(label(second, "MemoryAvailableLabel")->text(), QStringLiteral("Memory Available to Linux: %s"));
    EXPECT_EQ(openAndRead(), (QStringList{QStringLiteral("Version 1.2.0"), GetOSVersionText(),
                                          QStringLiteral("Memory Available to Linux: 3,145,728 KB")}));
    // With MemAvailable at 0 kB the figure is empty. " KB" then follows the template's own space,
    // leaving two spaces before KB.
    SetMemInfo(0);
    EXPECT_EQ(openAndRead(), (QStringList{QStringLiteral("Version 1.2.0"), GetOSVersionText(),
                                          QStringLiteral("Memory Available to Linux:  KB")}));
    EXPECT_FALSE(GetOSVersionText().isEmpty());
}

TEST_F(AboutDialogTest, EnterEscapeAndTheButtonAllCloseItAsOk)
{
    // Each closer works on a fresh box, so finished is connected anew in each round before openAnd
    // opens the box. Return, Escape and the button all end with Accepted.
    const std::function<void(TAboutDialog *)> closers[] = {
        [](TAboutDialog *shown) { QTest::keyClick(shown, Qt::Key_Return); },
        [](TAboutDialog *shown) { QTest::keyClick(shown, Qt::Key_Escape); },
        [](TAboutDialog *shown) { okButton(shown)->click(); },
    };
    for (const auto &close : closers) {
        int result = -1;
        QObject::connect(GetAboutDialog(), &QDialog::finished, [&](int r) { result = r; });
        openAnd(close);
        EXPECT_EQ(result, QDialog::Accepted);
    }
}

// The figure is whole kilobytes, the bytes divided by 1024 and rounded down. So 2047 gives 1, both
// 1023 and 0 give no digits at all, and the largest 64-bit count gives 18,014,398,509,481,983.
// Grouping uses the locale's separator, such as the German dot, but is forced on where the C
// locale leaves it off, and digits stay ASCII.
TEST(AboutMemory, TheFigureIsWholeKilobytesInGroupsOfThree)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const struct {
        quint64 bytes;
        QLocale locale;
        QString text;
    } cases[] = {
        {3221225472u, english, QStringLiteral("3,145,728 KB")},
        {1023, english, QStringLiteral(" KB")},
        {0, english, QStringLiteral(" KB")},
        {2047, english, QStringLiteral("1 KB")},
        {999 * 1024 + 1023, english, QStringLiteral("999 KB")},
        {1000 * 1024, english, QStringLiteral("1,000 KB")},
        {~quint64(0), english, QStringLiteral("18,014,398,509,481,983 KB")},
        {3221225472u, QLocale(QLocale::German, QLocale::Germany), QStringLiteral("3.145.728 KB")},
        // The C locale leaves out group separators by default; the figure still has them.
        {3221225472u, QLocale::c(), QStringLiteral("3,145,728 KB")},
        // Digits stay ASCII where the locale writes numbers in its own.
        {1234567 * 1024u, QLocale(QLocale::Arabic, QLocale::Egypt),
         QStringLiteral("1") + QLocale(QLocale::Arabic, QLocale::Egypt).groupSeparator() + "234"
             + QLocale(QLocale::Arabic, QLocale::Egypt).groupSeparator() + "567 KB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MemoryFigureText(c.bytes, c.locale), c.text) << c.bytes << ' ' << c.locale.name().toStdString();
}

// Only a line that starts with "MemAvailable:" counts, followed by spaces or a tab, decimal digits
// and " kB". A leading space, missing digits, a missing or different unit, or a sign gives no
// value, while a CRLF line end is accepted. The count is multiplied by 1024: 18014398509481983 kB
// fits in 64 bits, but one more does not and gives no value.
TEST(AboutMemory, ReadsMemAvailableOnly)
{
    const struct {
        QByteArray text;
        std::optional<quint64> bytes;
    } cases[] = {
        {"MemTotal: 100 kB\nMemFree: 7 kB\nMemAvailable:    3145728 kB\n", 3221225472u},
        {"MemAvailable: 0 kB", 0},
        {"MemAvailable:\t12 kB\r\n", 12 * 1024},
        {"MemTotal: 100 kB\nMemFree: 7 kB\n", std::nullopt},
        {"", std::nullopt},
        {" MemAvailable: 5 kB\n", std::nullopt},
        {"MemAvailable: kB\n", std::nullopt},
        {"MemAvailable: 5\n", std::nullopt},
        {"MemAvailable: 5 MB\n", std::nullopt},
        {"MemAvailable: -5 kB\n", std::nullopt},
        {"MemAvailable: 18014398509481984 kB\n", std::nullopt}, // its bytes would not fit 64 bits
        {"MemAvailable: 18014398509481983 kB\n", 18014398509481983u * 1024},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MemAvailableBytes(c.text), c.bytes) << c.text.constData();

    // The running system's own figure.
    EXPECT_GT(AvailablePhysicalMemory(QStringLiteral("/proc/meminfo")), 0u);
}

// Three failures are tried, each with its errno: no file, a folder in the file's place, and a file
// without a MemAvailable line. Open throws instead of showing the box, so no finished signal is
// sent, the labels stay untouched and the same box is handed out again. A later good file still
// shows its figure.
TEST_F(AboutDialogTest, AFailedMemoryQueryRaisesASystemErrorAndShowsNothing)
{
    const QString missing = FFolder.path() + QStringLiteral("/missing");
    const QString folder = FFolder.path();
    const QString noFigure = FFolder.path() + QStringLiteral("/nofigure");
    TTestFolder::write(noFigure, "MemTotal: 100 kB\nMemFree: 7 kB\n");
    const struct {
        QString path;
        int code;
    } cases[] = {{missing, ENOENT}, {folder, EISDIR}, {noFigure, ENODATA}};

    for (const auto &c : cases) {
        SetMemInfoPathOverride(c.path);
        TAboutDialog *dialog = GetAboutDialog();
        bool shown = false;
        // The connection is tied to watch, so it is dropped when the round ends, before the
        // round's shown variable goes away.
        const QObject watch; // the box outlives this round
        QObject::connect(dialog, &QDialog::finished, &watch, [&] { shown = true; });
        try {
            dialog->Open();
            ADD_FAILURE() << "no error for " << c.path.toStdString();
        } catch (const MorvaneError &e) {
            // The expected text puts the code, the system's error string for that code and the
            // path into the template.
            const QString expected = QStringLiteral("System Error.  Code: %1.\n%2 (%3)")
                                         .arg(QString::number(c.code), qt_error_string(c.code), c.path);
            EXPECT_EQ(e.message(), expected);
        }
        EXPECT_FALSE(shown);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(label(dialog, "VersionLabel")->text(), QStringLiteral("Version %s")) << "labels changed";
        EXPECT_EQ(GetAboutDialog(), dialog) << "the unshown box stays for the next opening";
    }
    SetMemInfo(2048);
    EXPECT_EQ(openAndRead().value(2), QStringLiteral("Memory Available to Linux: 2,048 KB"));
}

TEST_F(AboutDialogTest, TheLinksHandTheirAddressesToTheDesktopOpener)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QByteArray oldPath = qgetenv("PATH");
    const auto restorePath = qScopeGuard([&] { qputenv("PATH", oldPath); });
    // PATH is pointed at a folder holding only the recording xdg-open script. restorePath puts the
    // old value back however the test ends.
    qputenv("PATH", bin.path().toLocal8Bit());
    // Writes its argument count and arguments, one a line.
    TTestFolder::write(bin.filePath("xdg-open"),
                       "#!/bin/sh\n"
                       "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.part\"\n"
                       "/bin/mv \"$0.part\" \"$0.args\"\n");
    // The script writes a .part file and renames it, so the reader never sees a half-written
    // record. The owner execute bit lets the shell run the script.
    QFile::setPermissions(bin.filePath("xdg-open"), QFile::ReadOwner | QFile::ExeOwner);
    const auto recorded = [&] {
        QFile record(bin.filePath("xdg-open.args"));
        // The wait lasts up to ten seconds because the opener runs in its own process. The record
        // is removed after reading, so the next click starts clean.
        for (QDeadlineTimer deadline(10000); !record.exists() && !deadline.hasExpired();)
            QThread::msleep(10);
        if (!record.open(QIODevice::ReadOnly))
            return QStringList{QStringLiteral("(no record)")};
        const QStringList lines = QString::fromLocal8Bit(record.readAll()).split(u'\n', Qt::SkipEmptyParts);
        record.remove();
        return lines;
    };
    const auto clickLink = [](QLabel *link) {
        // The click lands four pixels in from the left at mid-height, where the link text begins.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
    };

    QStringList project, toolkit;
    bool openWithoutOpener = false;
    openAnd([&](TAboutDialog *shown) {
        clickLink(label(shown, "QuorvaneLinkLabel"));
        project = recorded();
        clickLink(toolkitLink(shown));
        toolkit = recorded();
        // Without an opener a click does nothing at all: no error box, the box stays.
        qputenv("PATH", "");
        clickLink(toolkitLink(shown));
        openWithoutOpener = QApplication::activeModalWidget() == shown && !QFile::exists(bin.filePath("xdg-open.args"));
        okButton(shown)->click();
    });
    // Each link passes exactly one argument, its address.
    EXPECT_EQ(project, (QStringList{"1", "https://morvane.example.org/"}));
    EXPECT_EQ(toolkit, (QStringList{"1", "https://www.qt.io/"}));
    EXPECT_TRUE(openWithoutOpener);
}

// Fetching again restyles the kept box: the same pointer comes back ten pixels wider under the
// custom style, and at the design width again under the native one.
TEST_F(AboutDialogTest, IsTenPixelsWiderUnderACustomStyleWithItsAnchorsFollowing)
{
    TAboutDialog *dialog = GetAboutDialog();
    // Sized again at every fetch, also while the same box is kept.
    WearStyle(QStringLiteral("Night Deck"));
    EXPECT_EQ(GetAboutDialog(), dialog);
    EXPECT_EQ(dialog->size(), QSize(316, 214));
    WearStyle(NativeStyleName);
    EXPECT_EQ(GetAboutDialog()->size(), QSize(306, 214));

    for (const auto &[style, extra] : {std::pair{"Night Deck", 10}, {"Windows", 0}}) {
        WearStyle(QString::fromLatin1(style));
        QSize size;
        QRect ok, topPanel, middlePanel, image, copyright, thanks;
        openAnd([&](TAboutDialog *shown) {
            size = shown->size();
            ok = okButton(shown)->geometry();
            topPanel = shown->findChild<QWidget *>(QStringLiteral("TopPanel"))->geometry();
            middlePanel = shown->findChild<QWidget *>(QStringLiteral("MiddlePanel"))->geometry();
            image = label(shown, "KayttovaltuusImage")->geometry();
            copyright = label(shown, "CopyrightLabel")->geometry();
            thanks = toolkitLink(shown)->geometry();
            EXPECT_EQ(shown->minimumSize(), shown->maximumSize()) << style;
            okButton(shown)->click();
        });
        EXPECT_EQ(size, QSize(306 + extra, 214)) << style;
        EXPECT_EQ(size.width() - (ok.x() + ok.width()), 13) << style;
        EXPECT_EQ(ok, QRect(218 + extra, 175, 75, 25)) << style;
        EXPECT_EQ(topPanel, QRect(-10, -2, 334 + extra, 119)) << style;
        EXPECT_EQ(middlePanel, QRect(-6, 117, 312 + extra, 1)) << style;
        EXPECT_EQ(image, QRect(18, 12, 32, 32)) << style;
        EXPECT_EQ(copyright.topLeft(), QPoint(50, 124)) << style;
        EXPECT_EQ(thanks, QRect(101, 143, 187, 17)) << style;
    }
}

// Each case loads a test language whose AboutDialog section also translates the caption and the
// thanks label, and gives texts for the link and the picture. A %s in a translated template is
// filled with the same value as the English one. A template without %s is shown as it stands,
// without the value.
TEST_F(AboutDialogTest, ATranslatedTemplateKeepsTheFilledValue)
{
    const QString longThanks = QStringLiteral("Ein herzlicher Dank an alle, die je an diesem Spiel mitgearbeitet haben");
    const struct {
        QByteArray file;
        QStringList texts; // version, system, memory
    } cases[] = {
        {"VersionLabel=Fassung %s\r\nMemoryAvailableLabel=Freier Speicher: %s\r\n",
         {QStringLiteral("Fassung 1.2.0"), GetOSVersionText(), QStringLiteral("Freier Speicher: 3,145,728 KB")}},
        // Without a place for the value, the translated text stands alone.
        {"VersionLabel=Fassung unbekannt\r\nOSLabel=Ein System\r\nMemoryAvailableLabel=Speicher\r\n",
         {QStringLiteral("Fassung unbekannt"), QStringLiteral("Ein System"), QStringLiteral("Speicher")}},
    };
    for (const auto &c : cases) {
        // The literal is split after the hex escape because "b" is a hex digit and would otherwise
        // be read into the escape.
        FFolder.useLanguage(QStringLiteral("Test"),
                            "[AboutDialog]\r\nCaption=\xc3\x9c" "ber Morvane\r\nThanksToLabel=" + longThanks.toUtf8()
                                + "\r\nQuorvaneLinkLabel=Weg\r\nKayttovaltuusImage=Kein Bild\r\n" + c.file);
        QStringList texts;
        openAnd([&](TAboutDialog *shown) {
            for (const char *name : {"VersionLabel", "OSLabel", "MemoryAvailableLabel"})
                texts << label(shown, name)->text();
            EXPECT_EQ(shown->windowTitle(), QStringLiteral("\u00dcber Morvane"));
            // Links and the picture are not translated.
            EXPECT_TRUE(label(shown, "QuorvaneLinkLabel")->text().contains(QStringLiteral("https://morvane.example.org/")));
            EXPECT_FALSE(label(shown, "KayttovaltuusImage")->pixmap().isNull());
            // Too long for the box: it stops at the edge and keeps its text whole.
            EXPECT_EQ(label(shown, "ThanksToLabel")->text(), longThanks);
            EXPECT_EQ(label(shown, "ThanksToLabel")->toolTip(), longThanks);
            ExpectLabelsFit(shown);
            QTest::keyClick(shown, Qt::Key_Escape);
        });
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(AboutDialogTest, TheTopBandStaysBlackOnWhiteInTheDesignFontUnderAStyleSheet)
{
    const QPalette oldPalette = QApplication::palette();
    const auto restore = qScopeGuard([&] {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(oldPalette);
    });
    QPalette dark = oldPalette;
    dark.setColor(QPalette::Window, QColor(0x26, 0x2b, 0x33));
    dark.setColor(QPalette::WindowText, QColor(0xe3, 0xe7, 0xec));
    QApplication::setPalette(dark);
    qApp->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid #4c5664; }"));

    openAnd([](TAboutDialog *shown) {
        for (const char *name : {"OhjelmanNimiLabel", "VersionLabel", "OSLabel", "MemoryAvailableLabel"}) {
            const QLabel *inBand = label(shown, name);
            EXPECT_EQ(inBand->palette().color(QPalette::WindowText), QColor(Qt::black)) << name;
            EXPECT_EQ(inBand->font().family(), shown->font().family()) << name;
        }
        EXPECT_EQ(label(shown, "OSLabel")->font().pixelSize(), 11);
        EXPECT_EQ(label(shown, "CopyrightLabel")->palette().color(QPalette::WindowText), QColor(0xe3, 0xe7, 0xec));
        QTest::keyClick(shown, Qt::Key_Return);
    });
}
