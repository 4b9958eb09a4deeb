// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

// Readable failure messages: text as text, bytes with their control characters escaped.
inline void PrintTo(const QByteArray &value, std::ostream *os)
{
    *os << '"';
    for (const char c : value.first(std::min<qsizetype>(value.size(), 200))) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F && c != '\\')
            *os << c;
        else
            *os << "\\x" << "0123456789abcdef"[u >> 4] << "0123456789abcdef"[u & 15];
    }
    *os << (value.size() > 200 ? "\"... (" + std::to_string(value.size()) + " bytes)" : std::string("\""));
}

inline void PrintTo(const QString &value, std::ostream *os)
{
    PrintTo(value.toUtf8(), os);
}

// Byte strings may hold NUL, so they are built with their length.
template <qsizetype N>
QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

inline void writeBytes(const QString &path, const QByteArray &content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(content), content.size());
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test gets a folder of its own with the settings file's path in it.
class BigIniFileTest : public ::testing::Test {
protected:
    QString pathOf(const QString &name) const { return QDir(dir.path()).filePath(name); }

    QTemporaryDir dir;
    const QString iniPath = pathOf(QStringLiteral("morvane.ini"));
};
