// SPDX-License-Identifier: GPL-3.0-or-later
// What reading the pictures and the style files, and the program's whole start, cost besides
// the pictures and the styles: no image plugin loaded, no regular expression compiled, no
// resource decompressed with zstd.
// Qt reaches the pattern compiler and the decompressor through the two entry points defined
// below, which the executable exports and so puts before the libraries' own; each call is
// counted and passed on. Every test runs in a process of its own.
#include "core/game.h"
#include "options/optionsdialog.h"
#include "resources/resources.h"
#include "shell/mainform.h"
#include "shell/startup.h"
#include "style/styleengine.h"
#include "tests/support/appfolder.h"

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#include <dlfcn.h>

namespace {

std::atomic<int> patternsCompiled{0};
std::atomic<int> zstdFramesRead{0};

template <typename Function>
Function next(const char *name)
{
    void *symbol = dlsym(RTLD_NEXT, name);
    if (!symbol)
        std::abort();
    return reinterpret_cast<Function>(symbol);
}

bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QString shippedStyle(const QString &name) { return QStringLiteral(MORVANE_SOURCE_DIR "/Styles/") + name; }

} // namespace

extern "C" {
void *pcre2_compile_16(const std::uint16_t *pattern, std::size_t length, std::uint32_t options, int *error,
                       std::size_t *offset, void *context)
{
    using Compile = void *(*)(const std::uint16_t *, std::size_t, std::uint32_t, int *, std::size_t *, void *);
    static const auto compile = next<Compile>("pcre2_compile_16");
    ++patternsCompiled;
    return compile(pattern, length, options, error, offset, context);
}

std::size_t ZSTD_decompress(void *destination, std::size_t capacity, const void *source, std::size_t size)
{
    using Decompress = std::size_t (*)(void *, std::size_t, const void *, std::size_t);
    static const auto decompress = next<Decompress>("ZSTD_decompress");
    ++zstdFramesRead;
    return decompress(destination, capacity, source, size);
}
}

TEST(QuietStart, PicturesIconAndStylesNeedNoPluginPatternOrDecompressor)
{
    for (const QString &path : {Resource::CardSet, Resource::CardBack, Resource::CardMask, Resource::MenuExit,
                                Resource::MenuAbout})
        for (const qreal scale : {1.0, 1.5, 2.0})
            EXPECT_FALSE(Resource::Picture(Resource::AtScale(path, scale)).isNull()) << path.toStdString() << scale;
    EXPECT_FALSE(Resource::ProgramIcon(Resource::WindowIconMaxSize).pixmap(32, 32).isNull());

    QStringList styles;
    for (const QString &name : QDir(shippedStyle(QString())).entryList(QDir::Files))
        if (name.endsWith(QLatin1String(".vsf")))
            styles << name;
    ASSERT_FALSE(styles.isEmpty());
    for (const QString &name : styles) {
        TStyleInfo info;
        EXPECT_TRUE(TStyleManager::IsValidStyle(shippedStyle(name), info)) << name.toStdString();
    }
    // Wearing one: its sheet is parsed and the application restyled.
    TStyleManager::SetStyle(TStyleManager::LoadFromFile(shippedStyle(styles.front())));

    EXPECT_EQ(patternsCompiled, 0);
    EXPECT_EQ(zstdFramesRead, 0);
    EXPECT_FALSE(imagePluginLoaded());
}

// The start as the program makes it, in a custom style: the main window with its menus and
// Style menu, the Options dialog, the first deal on the screen.
class QuietWindowStart : public TAppFolderTest {};

TEST_F(QuietWindowStart, TheWindowAndTheFirstDealNeedNoPatternOrDecompressor)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Styles")));
    for (const char *name : {"night-deck.vsf", "harbour-mist.vsf"})
        ASSERT_TRUE(QFile::copy(shippedStyle(QString::fromLatin1(name)),
                                dir.filePath(QStringLiteral("Styles/") + QString::fromLatin1(name))));
    writeIni("[Options]\r\nTimeAttack=1\r\nStyleFilename=night-deck.vsf\r\n");

    ASSERT_TRUE(LoadStartupStyle(TidySettings(GetIniFileName())));
    TMainForm form;
    form.show();
    form.activateWindow();
    TOptionsDialog options(&form);
    form.SetOptionsDialog(&options);
    ASSERT_TRUE(waitFor([&form] {
        const TGameState &state = form.Game().state();
        return state.FirstCardOnDeck != NoCard && !form.Game().moveInProgress();
    }));
    form.repaint();

    // The image plugins are not asked here: Qt's own menu bar asks them about the icon of its
    // extension button, as in any window with a menu bar.
    EXPECT_EQ(patternsCompiled, 0);
    EXPECT_EQ(zstdFramesRead, 0);
}

// The watch itself: what it is there to see, it sees.
TEST(QuietStart, TheWatchSeesAPatternCompiledAndPluginsAskedAboutAPicture)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^#[0-9a-f]+$")).match(QStringLiteral("#abc")).hasMatch());
    EXPECT_GT(patternsCompiled, 0);

    if (QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats")).isEmpty(QDir::Files))
        GTEST_SKIP() << "no image plugin installed";
    EXPECT_FALSE(QImage(Resource::MenuExit).isNull());
    EXPECT_TRUE(imagePluginLoaded());
}
