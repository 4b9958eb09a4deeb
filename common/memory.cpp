// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/common.h"

#include "base/error.h"

#include <QFile>
#include <QList>
#include <QScopeGuard>

#include <cerrno>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace {

QString &MemInfoPathOverride()
{
    // A function-local static exists on first use. An empty value means no override is set, and
    // MemInfoPath then falls back to /proc/meminfo.
    static QString path;
    return path;
}

// meminfo is a page or two; a larger file is not one.
constexpr qsizetype MaxMemInfoSize = 64 * 1024;

MorvaneError SystemError(int code, const QString &fileName)
{
    // The message carries the numeric code, the system's text for that code, and the file name.
    return MorvaneError(QStringLiteral("System Error.  Code: %1.\n%2 (%3)")
                            .arg(QString::number(code), qt_error_string(code), fileName));
}

QByteArray ReadSystemFile(const QString &fileName)
{
    // O_CLOEXEC keeps the descriptor from leaking into child processes.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw SystemError(errno, fileName);
    // The guard closes the descriptor on every exit, including the throws below.
    const auto closer = qScopeGuard([fd] { ::close(fd); });
    QByteArray text;
    char buffer[4096];
    // The size is checked before each read, so the text can exceed MaxMemInfoSize by up to 4095
    // bytes. A larger file is silently cut off.
    while (text.size() < MaxMemInfoSize) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            // A read interrupted by a signal is retried rather than reported.
            if (errno == EINTR)
                continue;
            throw SystemError(errno, fileName);
        }
        text.append(buffer, count);
    }
    return text;
}

} // namespace

QString MemInfoPath()
{
    return MemInfoPathOverride().isEmpty() ? QStringLiteral("/proc/meminfo") : MemInfoPathOverride();
}

void SetMemInfoPathOverride(const QString &path) { MemInfoPathOverride() = path; }

std::optional<std::uint64_t> MemAvailableBytes(const QByteArray &memInfo)
{
    // Only the first line starting with MemAvailable: is used. A malformed one gives nothing, even
    // if a later line would parse.
    for (const QByteArray &line : memInfo.split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        // Skips the 13-character "MemAvailable:" prefix and collapses the spacing. For example,
        // "MemAvailable:   8123456 kB" yields {"8123456", "kB"} and returns 8318418944.
        const QList<QByteArray> fields = line.mid(13).simplified().split(' ');
        bool ok = false;
        const qulonglong kilobytes = fields.value(0).toULongLong(&ok);
        // The upper bound rejects a count whose conversion to bytes would overflow 64 bits.
        if (!ok || fields.size() != 2 || fields.at(1) != "kB"
            || kilobytes > std::numeric_limits<std::uint64_t>::max() / 1024)
            return std::nullopt;
        return std::uint64_t(kilobytes) * 1024;
    }
    return std::nullopt;
}

std::uint64_t AvailablePhysicalMemory(const QString &memInfoPath)
{
    if (const auto bytes = MemAvailableBytes(ReadSystemFile(memInfoPath)))
        return *bytes;
    // When no usable MemAvailable line exists, the error is reported as ENODATA for that file.
    throw SystemError(ENODATA, memInfoPath);
}
