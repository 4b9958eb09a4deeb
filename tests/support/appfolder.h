// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/common.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

// A test whose program lives in a temporary folder: the settings file, Styles/ and
// Languages/ are looked for there, and a closed main window does not end the test program.
class TAppFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QApplication::setQuitOnLastWindowClosed(false);
        iniFile = dir.filePath(QStringLiteral("morvane.ini"));
        SetIniFileNameOverride(iniFile);
        SetExecutableDirOverride(dir.path());
    }

    void TearDown() override
    {
        SetIniFileNameOverride(QString());
        SetExecutableDirOverride(QString());
    }

    void writeIni(const QByteArray &text)
    {
        QFile file(iniFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    QByteArray readIni() const
    {
        QFile file(iniFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString iniFile;
};

// Processes events until the condition holds; false when it still does not after the time.
inline bool waitFor(const std::function<bool()> &condition, int milliseconds = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}
