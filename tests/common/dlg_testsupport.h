// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Shared by the dialog tests: a private executable folder with its own settings file, and a
// way to act on a modal window from inside the modal loop that shows it.

#include "common/common.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// Readable failure messages for the Qt values the tests compare.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList &texts, std::ostream *os) { PrintTo(texts.join(QStringLiteral("\", \"")), os); }
inline void PrintTo(const QKeySequence &keys, std::ostream *os) { PrintTo(keys.toString(), os); }
inline void PrintTo(const QSize &size, std::ostream *os) { *os << size.width() << 'x' << size.height(); }
inline void PrintTo(const QRect &rect, std::ostream *os)
{
    *os << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

class TTestFolder {
public:
    TTestFolder()
    {
        SetExecutableDirOverride(FDir.path() + QLatin1Char('/'));
        SetIniFileNameOverride(iniPath());
    }
    ~TTestFolder()
    {
        SetExecutableDirOverride(QString());
        SetIniFileNameOverride(QString());
    }
    TTestFolder(const TTestFolder &) = delete;
    TTestFolder &operator=(const TTestFolder &) = delete;

    QString path() const { return FDir.path(); }
    QString iniPath() const { return FDir.filePath(QStringLiteral("morvane.ini")); }
    QString languagesPath() const { return FDir.filePath(QStringLiteral("Languages")); }
    QString languagePath(const QString &name) const { return languagesPath() + QLatin1Char('/') + name + ".lng"; }

    void writeIni(const QByteArray &text) const { write(iniPath(), text); }
    void writeLanguage(const QString &name, const QByteArray &text) const
    {
        QDir().mkpath(languagesPath());
        write(languagePath(name), text);
    }
    // Configures the language and ships its file.
    void useLanguage(const QString &name, const QByteArray &text) const
    {
        writeIni("[Options]\r\nLanguage=" + name.toUtf8() + "\r\n");
        writeLanguage(name, text);
    }

    static void write(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(text);
    }

private:
    QTemporaryDir FDir;
};

// Runs action on the first visible modal window of type W that Qt shows, from within its
// modal loop. A window that never shows fails the test and ends the modal loop that waits.
template <class W>
void WhenModalShows(std::function<void(W *)> action)
{
    auto *poll = new QTimer;
    auto waited = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, waited, action] {
        if (auto *window = qobject_cast<W *>(QApplication::activeModalWidget()); window && window->isVisible()) {
            poll->deleteLater();
            poll->stop();
            action(window);
        } else if (++*waited > 500) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "no modal " << W::staticMetaObject.className() << " was shown";
            if (QWidget *other = QApplication::activeModalWidget())
                other->close();
        }
    });
    poll->start(10);
}
