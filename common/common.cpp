// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/common.h"

#include "settings/settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString &IniFileNameOverride()
{
    static QString path;
    return path;
}

QString &ExecutableDirOverride()
{
    static QString dir;
    return dir;
}

QString &InstalledDataDirOverride()
{
    static QString dir;
    return dir;
}

QString WithSeparator(QString dir)
{
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

// Moves stored score rows out of the characters that mean something to the settings file.
// A row holds printable ASCII (name letters, digits, ";", blanks and the usual date and time
// separators) and, in some regions, date characters above 255; with this offset the ASCII ones
// become printable Latin-1 letters and signs, so none of them can come out as "=", "[" or a
// line break, which would cut or split the stored line.
constexpr char16_t EncodingOffset = 128;

} // namespace

QString IniFileNameFor(const QString &executablePath)
{
    const qsizetype nameStart = executablePath.lastIndexOf(u'/') + 1;
    const qsizetype dot = executablePath.lastIndexOf(u'.');
    const QString base = dot >= nameStart ? executablePath.left(dot) : executablePath;
    return base + QStringLiteral(".ini");
}

QString ChooseIniFileName(const QString &besideExecutable, const QString &perUser)
{
    const QFileInfo file(besideExecutable);
    if ((file.exists() && file.isWritable()) || QFileInfo(file.absolutePath()).isWritable())
        return besideExecutable;
    // A folder that cannot be made shows up as the error of the first write.
    QDir().mkpath(QFileInfo(perUser).absolutePath());
    return perUser;
}

QString GetIniFileName()
{
    if (!IniFileNameOverride().isEmpty())
        return IniFileNameOverride();
    return ChooseIniFileName(IniFileNameFor(QCoreApplication::applicationFilePath()),
                             QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                 QStringLiteral("/morvane/morvane.ini"));
}

QString ExecutableDir()
{
    return WithSeparator(ExecutableDirOverride().isEmpty() ? QCoreApplication::applicationDirPath()
                                                           : ExecutableDirOverride());
}

QString InstalledDataDir()
{
    return WithSeparator(InstalledDataDirOverride().isEmpty() ? QStringLiteral(MORVANE_DATADIR)
                                                              : InstalledDataDirOverride());
}

QString DataFolder(const QString &name)
{
    const QString beside = ExecutableDir() + name + u'/';
    if (QFileInfo(beside).isDir())
        return beside;
    return InstalledDataDir() + name + u'/';
}

void SetIniFileNameOverride(const QString &path) { IniFileNameOverride() = path; }
void SetExecutableDirOverride(const QString &dir) { ExecutableDirOverride() = dir; }
void SetInstalledDataDirOverride(const QString &dir) { InstalledDataDirOverride() = dir; }

QString GetLanguageName(const QString &defaultName)
{
    return Settings::ReadLanguage(GetIniFileName(), defaultName);
}

QString EncodeText(const QString &text)
{
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        result[i] = QChar(c < 256 ? char16_t((c + EncodingOffset) % 256) : char16_t(c + EncodingOffset));
    }
    return result;
}

QString DecodeText(const QString &text)
{
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        result[i] = QChar(c < EncodingOffset ? char16_t(c + 256 - EncodingOffset) : char16_t(c - EncodingOffset));
    }
    return result;
}

QString TextBefore(QChar separator, const QString &text)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? QString() : text.left(at);
}

QString TextAfter(QChar separator, const QString &text)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.mid(at + 1);
}
