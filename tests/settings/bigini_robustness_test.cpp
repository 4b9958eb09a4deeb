// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/error.h"
#include "settings/bigini.h"
#include "tests/settings/bigini_testfiles.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <csignal>
#include <functional>
#include <optional>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs the operation and returns the MorvaneError it raised, or nullopt when it returned normally;
// an exception of any other type is not caught here and reaches the test framework.
std::optional<MorvaneError> errorOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const MorvaneError &e) {
        return e;
    }
    return std::nullopt;
}

// Whatever a store read, what it writes reads back as the same sections and entries, in the
// store's own form.
void expectWrittenTextReadsBackTheSame(const QByteArray &input)
{
    const TBigIniFile first = TBigIniFile::fromBytes(input);
    const QByteArray written = first.toBytes();
    const TBigIniFile second = TBigIniFile::fromBytes(written);

    // Collects only the sections that have lines, because the write drops empty sections; the
    // re-read store must then list exactly these, in the same order.
    QStringList writtenSections;
    for (const QString &name : first.sectionNames()) {
        QStringList lines;
        first.ReadSectionValues(name, lines);
        // An empty section has nothing to compare and is expected to be gone from the written
        // text.
        if (lines.isEmpty())
            continue;
        writtenSections.append(name);
        QStringList reread;
        second.ReadSectionValues(name, reread);
        EXPECT_EQ(reread, lines) << "section " << name.toStdString();
    }
    EXPECT_EQ(second.sectionNames(), writtenSections);
    // A second write of the store's own form must give the same bytes, so one pass is enough to
    // reach that form.
    EXPECT_EQ(second.toBytes(), written);
    // Reading text already in the store's own form must leave the store unchanged, unlike input
    // with a repeated section.
    EXPECT_FALSE(second.changed());

    // A byte-order mark that was read is never written back.
    EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
    // Every CR must be followed by LF and every LF preceded by CR; in "a\rb" the CR fails both
    // checks. ASSERT_TRUE returns from this helper at the first lone break instead of reporting
    // each byte.
    for (qsizetype i = 0; i < written.size(); ++i) {
        const bool crlfStart = written[i] == '\r' && i + 1 < written.size() && written[i + 1] == '\n';
        const bool crlfEnd = written[i] == '\n' && i > 0 && written[i - 1] == '\r';
        const bool lineBreak = written[i] == '\r' || written[i] == '\n';
        ASSERT_TRUE(!lineBreak || crlfStart || crlfEnd) << "lone line break at " << i;
    }
}

} // namespace

TEST_F(BigIniFileTest, MissingFileGivesAnEmptyStoreAndCreatesNothing)
{
    // The second path lies in a folder that does not exist, so it cannot be read or created
    // without making the folder first.
    const QString inMissingFolder = pathOf("missing/morvane.ini");
    for (const QString &path : {iniPath, inMissingFolder}) {
        TBigIniFile ini(path);
        EXPECT_TRUE(ini.sectionNames().isEmpty());
        EXPECT_EQ(ini.ReadString("Options", "StyleFilename", "Windows"), "Windows");
        EXPECT_FALSE(ini.changed());
        EXPECT_EQ(ini.fileName(), path);
    }
    // AllEntries with Hidden also finds dot-files, so neither a settings file, a temporary file
    // nor the missing folder may appear from a store that was never changed.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(BigIniFileTest, FileThatExistsButCannotBeReadRaisesNamingIt)
{
    // A folder takes the file's name, so the path exists but cannot be read as a file; the error
    // must name the path and say "directory".
    ASSERT_TRUE(QDir(dir.path()).mkdir("morvane.ini"));
    const auto error = errorOf([&] { TBigIniFile ini(iniPath); });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message().contains(iniPath)) << error->what();
    EXPECT_TRUE(error->message().contains("directory")) << error->what();
}

TEST_F(BigIniFileTest, WriteThatCannotStartRaisesNamingTheFileAndQuietDestructorRetries)
{
    // "plain" is a regular file, so nothing can be created under "plain/"; "missing" is a folder
    // that is never created.
    writeBytes(pathOf("plain"), "a regular file, not a folder");
    for (const QString &path : {pathOf("plain/morvane.ini"), pathOf("missing/morvane.ini")}) {
        SCOPED_TRACE(path.toStdString());
        // The block also covers the store's destructor at its closing brace. That destructor still
        // has a pending change to write and must not throw when it fails again.
        EXPECT_NO_THROW({
            TBigIniFile ini(path);
            ini.WriteString("S", "k", "v");
            const auto error = errorOf([&] { ini.UpdateFile(); });
            ASSERT_TRUE(error);
            EXPECT_TRUE(error->message().contains(path)) << error->what();
            EXPECT_TRUE(ini.changed()) << "nothing was written";
        });
        // Neither the explicit write nor the destructor's retry may leave a file at the path.
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// A file-size limit cuts the write short half-way, as a full disk would; both sizes matter,
// one fits Qt's write buffer and one does not.
TEST_F(BigIniFileTest, WriteCutShortLeavesTheOldFileAsItWas)
{
    // The old text is already in the store's own form, so the file is only rewritten because of
    // the new entry.
    const QByteArray old = "[Options]\r\nTimeAttack=1\r\n\r\n";
    for (const int size : {8 * 1024, 64 * 1024}) {
        SCOPED_TRACE(size);
        writeBytes(iniPath, old);
        TBigIniFile ini(iniPath);
        // A value of `size` characters makes the new text larger than the 4096-byte limit set
        // below, for both sizes.
        ini.WriteString("Big", "k", QString(size, QLatin1Char('x')));

        // Only the soft limit is lowered, so the saved limits can be restored without privileges.
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        rlimit small = saved;
        small.rlim_cur = 4096;
        // By default SIGXFSZ ends the process when the limit is passed. Ignoring it makes the
        // write fail with an error instead.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const auto error = errorOf([&] { ini.UpdateFile(); });
        // Limit and handler are restored before any ASSERT can leave this iteration early.
        // Otherwise the retry below and later tests would still run under the 4096-byte limit.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        ASSERT_TRUE(error);
        EXPECT_TRUE(error->message().contains(iniPath)) << error->what();
        // The old bytes are still intact after the failed write, and only the settings file
        // remains in the folder.
        EXPECT_EQ(readBytes(iniPath), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"morvane.ini"})
            << "no temporary file is left behind";

        // With the limit lifted, the same store writes successfully. So the failed write kept the
        // pending change, and now it is cleared.
        ini.UpdateFile();
        EXPECT_FALSE(ini.changed());
        EXPECT_EQ(TBigIniFile(iniPath).ReadString("Big", "k", "").size(), size);
    }
}

TEST(BigIniRobustness, NastyInputsKeepWhatCanBeKept)
{
    // 1 << 20 is 1048576 bytes of 'x' after "k=", far longer than any buffer a line reader might
    // assume.
    const QByteArray megabyteLine = "k=" + QByteArray(1 << 20, 'x');
    const QByteArray megabyteName = QByteArray(1 << 20, 'n');
    // In each case, `written` is the exact expected output. Lines before the first section,
    // end-of-file marks and empty or repeated sections are dropped. Every section ends with an
    // empty line. Bytes that are not valid UTF-8 pass through unchanged.
    const struct {
        const char *name;
        QByteArray input;
        QByteArray written;
    } cases[] = {
        {"NUL bytes", bytes("[S\0]\r\nk=a\0b\r\n\0\r\n"), bytes("[S\0]\r\nk=a\0b\r\n\0\r\n\r\n")},
        {"a 1 MB line", "[S]\r\n" + megabyteLine, "[S]\r\n" + megabyteLine + "\r\n\r\n"},
        {"a 1 MB section name", "[" + megabyteName + "]\nk=v", "[" + megabyteName + "]\r\nk=v\r\n\r\n"},
        {"CR line ends", "[S]\rk=1\rj=2\r", "[S]\r\nk=1\r\nj=2\r\n\r\n"},
        {"LF line ends", "[S]\nk=1\nj=2\n", "[S]\r\nk=1\r\nj=2\r\n\r\n"},
        {"mixed line ends", "[S]\r\na=1\nb=2\rc=3\n\rd=4", "[S]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\n\r\n"},
        {"no final line end", "[S]\r\nk=v", "[S]\r\nk=v\r\n\r\n"},
        {"only line ends", "\r\n\n\r\r\r\n", ""},
        {"invalid UTF-8", "[S\xFF]\r\nk=\xC3\x28\xA0\r\n\xFE\xFF\r\n\xED\xA0\x80=x\r\n\xC3",
         "[S\xFF]\r\nk=\xC3\x28\xA0\r\n\xFE\xFF\r\n\xED\xA0\x80=x\r\n\xC3\r\n\r\n"},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "[S]\r\nk=v\r\n\r\n"},
        {"a byte-order mark inside is a plain entry", "[S]\r\n\xEF\xBB\xBFk=v\r\n", "[S]\r\n\xEF\xBB\xBFk=v\r\n\r\n"},
        {"\"[\" lines without \"]\"", "[\r\n[S]\r\n[\r\n[T\r\nk=v\r\n", "[S]\r\n[\r\n[T\r\nk=v\r\n\r\n"},
        {"end-of-file marks", "[S]\r\n\x1A\r\nk=v\r\n\x1A", "[S]\r\nk=v\r\n\r\n"},
        {"no section at all", "k=v\r\n; comment\r\n", ""},
        {"nothing", "", ""},
        {"repeated and empty sections", "[a]\r\n[A]\r\nk=1\r\n[b]\r\nk=2\r\n[B]\r\nk=3\r\n[]", "[b]\r\nk=2\r\n\r\n"},
    };
    // Each input is checked twice: once against its exact written bytes, and once for whether
    // those bytes read back the same.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TBigIniFile::fromBytes(c.input).toBytes(), c.written);
        expectWrittenTextReadsBackTheSame(c.input);
    }
}

// Any step that is quadratic in the lines or the sections would take hours here.
TEST(BigIniRobustness, TenMegabytesReadInLinearTime)
{
    // Keys alternate line ends: even keys end in CRLF and odd keys in LF only, so the write must
    // add a CR to every other line.
    QByteArray manyLines = "[Big]\r\n";
    int lastKey = 0;
    for (; manyLines.size() < 10'000'000; ++lastKey)
        manyLines += "Key" + QByteArray::number(lastKey) + "=value " + QByteArray::number(lastKey) + (lastKey % 2 ? "\n" : "\r\n");
    QByteArray manySections;
    int sectionCount = 0;
    // sectionCount ends as the number of sections built, each "[sN]" with one entry k=N.
    for (; manySections.size() < 10'000'000; ++sectionCount)
        manySections += "[s" + QByteArray::number(sectionCount) + "]\nk=" + QByteArray::number(sectionCount) + "\n";

    QElapsedTimer timer;
    timer.start();
    const TBigIniFile lines = TBigIniFile::fromBytes(manyLines);
    const TBigIniFile sections = TBigIniFile::fromBytes(manySections);
    const QByteArray linesWritten = lines.toBytes();
    const QByteArray sectionsWritten = sections.toBytes();
    // The bound covers both reads and both writes together.
    EXPECT_LT(timer.elapsed(), 30'000);

    // The key is looked up as "key…" and the sections as "S…"/"K" in a different case from the
    // text, so these lookups also show that names are matched regardless of case.
    const QString last = "key" + QString::number(lastKey - 1);
    EXPECT_EQ(lines.ReadString("Big", last, ""), "value " + QString::number(lastKey - 1));
    // Of keys 0 to lastKey-1, lastKey/2 end in LF and each gains a CR; the closing empty line adds
    // 2 more. With lastKey = 4, keys 1 and 3 give +2, so +4 in all.
    EXPECT_EQ(linesWritten.size(), manyLines.size() + lastKey / 2 + 2);
    EXPECT_EQ(sections.sectionNames().size(), sectionCount);
    EXPECT_EQ(sections.ReadInteger("S" + QString::number(sectionCount - 1), "K", -1), sectionCount - 1);
    // Each section gains 4 bytes: a CR after "[sN]" and after "k=N", plus its closing "\r\n".
    EXPECT_EQ(sectionsWritten.size(), manySections.size() + 4 * sectionCount);
}

TEST_F(BigIniFileTest, ANamedPipeIsRefusedInsteadOfBlockingTheRead)
{
    // A named pipe opened for reading waits for a writer. The store is expected to refuse it by
    // its file type, naming the path and saying "not a regular file".
    ASSERT_EQ(mkfifo(iniPath.toLocal8Bit().constData(), 0600), 0);
    const auto error = errorOf([&] { TBigIniFile ini(iniPath); });
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->message().contains(iniPath)) << error->what();
    EXPECT_TRUE(error->message().contains("not a regular file")) << error->what();
}

namespace {

// Runs the store's write in a child process as an unprivileged user, so that the folder's
// permissions apply even when the tests run as root. The child's exit code is 0 when the
// write succeeded, 1 when it raised.
int writeAsUnprivilegedUser(const QString &path)
{
    // Flushing all stdio buffers before fork keeps buffered output from being written once by the
    // parent and again by the child.
    std::fflush(nullptr);
    // The child leaves only through _exit, so it runs no exit handlers and does not return into
    // the test framework.
    const pid_t child = fork();
    if (child == 0) {
        // Supplementary groups and the group id are dropped before the user id, because after
        // setuid the process may no longer change them. Exit code 3 marks a failure to drop
        // privileges, apart from 0 and 1.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        try {
            TBigIniFile ini(path);
            ini.WriteString("Options", "TimeAttack", "0");
            ini.UpdateFile();
        } catch (const MorvaneError &) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // -1 means the child did not exit normally, for example because a signal ended it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// A writable file in a folder that takes no new files (read-only to us, or sticky with a file
// that is not ours) cannot be replaced through a temporary file, but it can be rewritten.
TEST_F(BigIniFileTest, AWritableFileInAFolderThatTakesNoNewFilesIsRewrittenInPlace)
{
    const struct {
        const char *what;
        QFile::Permissions folder;
        bool sticky;
    } cases[] = {
        {"read-only folder", QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther, false},
        {"sticky folder", QFile::Permissions(0x7777), true},
    };
    // 0x7755 gives read and execute to group and others, so the unprivileged child can reach the
    // folders made inside.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::Permissions(0x7755)));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.sticky && geteuid() != 0)
            continue; // the file must belong to another user, which only root can arrange
        // Each case gets its own folder named after it, such as "read-only-folder".
        const QString folder = pathOf(QString::fromLatin1(c.what).replace(u' ', u'-'));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/morvane.ini");
        writeBytes(path, "[Options]\r\nTimeAttack=1\r\nAnimSpeed=2\r\n\r\n");
        // 0x6666 makes the file readable and writable for everyone, so the child can rewrite it
        // even though it cannot create files next to it.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::Permissions(0x6666)));
        // In the read-only case, nobody has write permission on the folder.
        ASSERT_TRUE(QFile::setPermissions(folder, c.folder));
        if (c.sticky) {
            // Qt's permission flags have no sticky bit, so chmod sets 01777. In a sticky,
            // world-writable folder, only the file's owner or root may rename or remove it, so the
            // child cannot replace this root-owned file.
            ASSERT_EQ(chmod(folder.toLocal8Bit().constData(), 01777), 0);
        }

        EXPECT_EQ(writeAsUnprivilegedUser(path), 0);
        // TimeAttack is changed and AnimSpeed is kept, which shows that the file's own text was
        // rewritten.
        EXPECT_EQ(readBytes(path), "[Options]\r\nTimeAttack=0\r\nAnimSpeed=2\r\n\r\n");
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"morvane.ini"});
        // Gives the folder's owner write access again, so the test's temporary folder can be
        // cleaned up.
        QFile::setPermissions(folder, QFile::Permissions(0x7700));
    }
}

// A folder that takes no new files and a file that may not be written either: nothing is
// written and the failure is reported.
TEST_F(BigIniFileTest, AReadOnlyFileInAReadOnlyFolderIsReportedAndKept)
{
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::Permissions(0x7755)));
    const QString folder = pathOf("locked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/morvane.ini");
    writeBytes(path, "[Options]\r\nTimeAttack=1\r\n\r\n");
    // 0x4444 is read-only for everyone and 0x5555 read and execute for everyone, so the child can
    // neither write the file nor create one beside it.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::Permissions(0x4444)));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::Permissions(0x5555)));
    // 1 means the store raised MorvaneError.
    EXPECT_EQ(writeAsUnprivilegedUser(path), 1);
    EXPECT_EQ(readBytes(path), "[Options]\r\nTimeAttack=1\r\n\r\n");
    // Restores write access for the owner, so the temporary folder can be removed.
    QFile::setPermissions(folder, QFile::Permissions(0x7700));
}
