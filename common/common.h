// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

// Shared operations of the program's windows that need no window themselves.

// The settings file: the running executable's path with its extension replaced by ".ini",
// while that folder can hold it; otherwise (an installed copy) morvane/morvane.ini in the
// user's configuration folder ($XDG_CONFIG_HOME, by default ~/.config), whose folder is made.
QString GetIniFileName();
QString IniFileNameFor(const QString &executablePath);
// besideExecutable when the file may be written or its folder take it, else perUser.
QString ChooseIniFileName(const QString &besideExecutable, const QString &perUser);
// The folder of the running executable, ending in a path separator.
QString ExecutableDir();
// The folder NAME ("Styles" or "Languages") ending in a path separator: the one beside the
// executable when it exists (a runnable folder), else the one in the installed data folder.
QString DataFolder(const QString &name);
// The installed data folder the program was built for, ending in a path separator.
QString InstalledDataDir();
// Test seams: tests run many processes of one executable at once, each with its own
// settings file and folder. Empty restores the default.
void SetIniFileNameOverride(const QString &path);
void SetExecutableDirOverride(const QString &dir);
void SetInstalledDataDirOverride(const QString &dir);

// "Language" of section "Options", or defaultName.
QString GetLanguageName(const QString &defaultName);

// The version record that the operating-system text is chosen from.
struct TOSVersionInfo {
    std::uint32_t dwPlatformId = 0;
    std::uint32_t dwMajorVersion = 0;
    std::uint32_t dwMinorVersion = 0;
    std::uint32_t dwBuildNumber = 0;
    QString szCSDVersion; // service-pack text, possibly empty
};
QString GetOSVersionText(const TOSVersionInfo &info);
// The running system, for example "Debian GNU/Linux 12 (bookworm), Linux 6.1.0".
QString GetOSVersionText();
// The same text from the contents of an os-release file (its PRETTY_NAME, else its NAME)
// and the kernel's name and release as uname reports them; only the leading numeric part
// of the release is shown.
QString SystemVersionText(const QString &osRelease, const QString &sysName, const QString &kernelRelease);

// The file the available memory is read from. Tests point it elsewhere; empty restores it.
QString MemInfoPath();
void SetMemInfoPathOverride(const QString &path);

// MemAvailable of a meminfo text in bytes, or nothing when the text gives no such figure.
std::optional<std::uint64_t> MemAvailableBytes(const QByteArray &memInfo);
// The physical memory available to new programs, in bytes, read from a meminfo file. A file
// that cannot be read or gives no figure raises MorvaneError("System Error.  Code: N.") with
// the system's description and the file's name.
std::uint64_t AvailablePhysicalMemory(const QString &memInfoPath);

// "major.minor.release" of the version note embedded in an ELF file, or the not-found text.
// An empty (or blank) name means the running executable.
QString GetFileVersionText(const QString &fileName);

// Opens a web address with the desktop's opener; false when there is none.
bool OpenInBrowser(const QString &url);
// Starts a program with an argument list (no shell) and does not wait for it; raises
// MorvaneError when it cannot be started.
void ExecuteProgram(const QString &program, const QStringList &arguments);

// The reversible encoding of stored score rows.
QString EncodeText(const QString &text);
QString DecodeText(const QString &text);

QString TextBefore(QChar separator, const QString &text);
QString TextAfter(QChar separator, const QString &text);
