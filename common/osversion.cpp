// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/common.h"

#include <QFile>
#include <QRegularExpression>

#include <sys/utsname.h>

namespace {

// The value of one KEY=value line of an os-release file: quotes removed, backslash escapes
// resolved, as a shell would read it.
QString OsReleaseValue(const QString &raw)
{
    QString value;
    QChar quote;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        // A matching quote closes the quoted run and is dropped. An unclosed quote leaves the rest
        // of the value as it is.
        if (!quote.isNull() && c == quote)
            quote = QChar();
        else if (quote.isNull() && (c == u'"' || c == u'\''))
            quote = c;
        else if (c == u'\\' && i + 1 < raw.size() && quote != u'\''
                 && (quote.isNull() || QStringLiteral("$\"\\`").contains(raw.at(i + 1))))
            value += raw.at(++i);
        else
            value += c;
    }
    return value;
}

QString OsReleaseField(const QString &osRelease, const QString &key)
{
    for (const QString &line : osRelease.split(u'\n')) {
        const QString trimmed = line.trimmed();
        // The key must match exactly and in case, and the first matching line wins. "NAME=" cannot
        // match a "PRETTY_NAME=" line because the line starts with P.
        if (trimmed.startsWith(key + u'='))
            return OsReleaseValue(trimmed.mid(key.size() + 1));
    }
    return {};
}

QString ReadOsRelease()
{
    // The first file is the system's own; the second the vendor's default behind it.
    for (const char *path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        // The first file that opens wins, even if it is empty. When neither opens, the result is
        // an empty string.
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return {};
}

} // namespace

QString GetOSVersionText(const TOSVersionInfo &info)
{
    const auto n = [](std::uint32_t value) { return QString::number(value); };
    const QString &servicePack = info.szCSDVersion;
    // The arguments are filled in one pass, so a "%1" in the service-pack text stays as it is.
    switch (info.dwPlatformId) {
    // Platform 1 names only versions 4.0 and 4.10; any other version gives an empty string.
    case 1: {
        const bool is95 = info.dwMajorVersion == 4 && info.dwMinorVersion == 0;
        const bool is98 = info.dwMajorVersion == 4 && info.dwMinorVersion == 10;
        if (!is95 && !is98)
            return {};
        // Only the low 16 bits of the build number are shown, so 0x040A0A22 shows as 2594.
        return QStringLiteral("Windows %1 (Build %2.%3.%4) %5")
            .arg(is95 ? n(95) : n(98), n(info.dwMajorVersion), n(info.dwMinorVersion),
                 n(info.dwBuildNumber & 0xFFFF), servicePack);
    }
    case 2:
        // On platform 2, versions 5.0 and 5.1 get their own names, and every other version falls
        // back to the generic NT text.
        if (info.dwMajorVersion == 5 && info.dwMinorVersion == 0)
            return QStringLiteral("Windows 2000 (Build %1) %2").arg(n(info.dwBuildNumber), servicePack);
        if (info.dwMajorVersion == 5 && info.dwMinorVersion == 1)
            return QStringLiteral("Windows XP (Build %1) %2").arg(n(info.dwBuildNumber), servicePack);
        return QStringLiteral("Windows NT %1.%2 (Build %3) %4")
            .arg(n(info.dwMajorVersion), n(info.dwMinorVersion), n(info.dwBuildNumber), servicePack);
    default:
        return QStringLiteral("Windows %1.%2 %3").arg(n(info.dwMajorVersion), n(info.dwMinorVersion), servicePack);
    }
}

QString SystemVersionText(const QString &osRelease, const QString &sysName, const QString &kernelRelease)
{
    QString distribution = OsReleaseField(osRelease, QStringLiteral("PRETTY_NAME"));
    if (distribution.isEmpty())
        distribution = OsReleaseField(osRelease, QStringLiteral("NAME"));

    // Takes the run of dot-separated numbers at the start of the kernel release, so
    // "6.5.0-21-generic" gives "6.5.0".
    static const QRegularExpression leadingNumber(QStringLiteral("^\\d+(\\.\\d+)*"));
    const QString version = leadingNumber.match(kernelRelease).captured();
    // Without a leading number, only the system name is shown.
    const QString kernel = version.isEmpty() ? sysName : sysName + u' ' + version;

    QStringList parts;
    // Empty parts are dropped, so a missing os-release gives just "Linux 6.5.0", and all parts
    // empty give an empty string.
    for (const QString &part : {distribution.trimmed(), kernel.trimmed()})
        if (!part.isEmpty())
            parts << part;
    return parts.join(QStringLiteral(", "));
}

QString GetOSVersionText()
{
    utsname system{};
    // If uname fails, the text is built from the distribution name alone.
    if (uname(&system) != 0)
        return SystemVersionText(ReadOsRelease(), {}, {});
    return SystemVersionText(ReadOsRelease(), QString::fromLocal8Bit(system.sysname),
                             QString::fromLocal8Bit(system.release));
}
