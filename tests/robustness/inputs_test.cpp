// SPDX-License-Identifier: GPL-3.0-or-later
// Outside files that once did harm, replayed: each case tells what the file did.
#include "common/common.h"
#include "options/optionsdialog.h"
#include "shell/mainform.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Counts the openings of one file from the moment it is made on.
class TOpenWatch {
public:
    explicit TOpenWatch(const QString &path) : FFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (FFd >= 0)
            inotify_add_watch(FFd, QFile::encodeName(path).constData(), IN_OPEN);
    }
    ~TOpenWatch()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    TOpenWatch(const TOpenWatch &) = delete;
    TOpenWatch &operator=(const TOpenWatch &) = delete;

    bool Valid() const { return FFd >= 0; }

    int Openings() const
    {
        int count = 0;
        alignas(inotify_event) char buffer[4096];
        for (ssize_t size; (size = ::read(FFd, buffer, sizeof buffer)) > 0;)
            for (char *at = buffer; at < buffer + size; at += sizeof(inotify_event) + reinterpret_cast<inotify_event *>(at)->len)
                ++count;
        return count;
    }

private:
    int FFd;
};

// Read as markup, a translated text of the statistics strip made the window open whatever
// file an <img> in it named: a named pipe hung the program at its start.
TEST(OutsideInputs, ALanguageFileCannotMakeTheMainWindowReadAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("Languages")));
    const QString picture = root + QStringLiteral("picture.png");
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    writeFile(root + QStringLiteral("morvane.ini"), "[Options]\r\nLanguage=Markup\r\n");
    writeFile(root + QStringLiteral("Languages/Markup.lng"),
              "[MainForm]\r\nL_Statistics=<img src=\"" + picture.toUtf8() + "\">\r\nLTime=<img src=\""
                  + picture.toUtf8() + "\">\r\n");
    SetIniFileNameOverride(root + QStringLiteral("morvane.ini"));
    SetExecutableDirOverride(root);

    TOpenWatch watch(picture);
    ASSERT_TRUE(watch.Valid());
    {
        QApplication::setQuitOnLastWindowClosed(false);
        TMainForm form;
        form.show();
        form.grab();
        EXPECT_EQ(form.findChild<QLabel *>(QStringLiteral("L_Statistics"))->text(),
                  QStringLiteral("<img src=\"%1\">").arg(picture));
        form.hide();
    }
    EXPECT_EQ(watch.Openings(), 0) << "the window opened the file that the language file named";

    SetIniFileNameOverride(QString());
    SetExecutableDirOverride(QString());
}

// A settings file that exists but cannot be read (here a folder of that name; for a player,
// one without read permission) is reported once at the start. Building the windows read it
// again and raised out of main, which aborted the program; they start from the defaults.
TEST(OutsideInputs, ASettingsFileThatCannotBeReadStillLetsTheWindowsBeBuilt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString iniFile = dir.filePath(QStringLiteral("morvane.ini"));
    ASSERT_TRUE(QDir().mkdir(iniFile));
    SetIniFileNameOverride(iniFile);
    SetExecutableDirOverride(dir.path());
    EXPECT_NO_THROW({
        TMainForm form;
        TOptionsDialog options(&form);
        EXPECT_TRUE(options.TimeAttack());
    });
    SetIniFileNameOverride(QString());
    SetExecutableDirOverride(QString());
}

} // namespace
