#include "tools/ToolTest.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

const QString TIME = QStringLiteral("03/10/1998 02:05:09 PM");
const QString SECRET = QStringLiteral("the plain text of a locked note");

class ExportInterruptionTest : public ToolTest
{
protected:
    // Locked notes whose bodies start with the secret; the password is
    // "right".
    QString LockedNotes(int count, qsizetype bodySize)
    {
        SetPassword(QStringLiteral("right"));
        QList<PlainNote> notes;
        const QString body = (SECRET + u' ').repeated(bodySize / (SECRET.size() + 1) + 1).left(bodySize);
        for (int i = 0; i < count; ++i)
            notes += PlainNote{TIME, QStringLiteral("Locked %1").arg(i), QString(), body, 234};
        return WriteDataFile(QStringLiteral("locked.dat"), notes);
    }

    QStringList RevealingExport(const QString& dataFile, const char* format, const QString& output) const
    {
        return {QStringLiteral("export"),       dataFile,
                QStringLiteral("--format"),     QLatin1StringView(format),
                QStringLiteral("--output"),     output,
                QStringLiteral("--reveal-locked"), QStringLiteral("--password-file"),
                WritePrivateFile(QStringLiteral("password"), "right\n")};
    }

    // Starts the tool, with the signals a terminal would send acting as
    // they do there, and returns with it stopped (SIGSTOP) while it stages
    // the export's files: a staged file already holds the revealed text,
    // and none is moved into the folder yet. A signal sent now lands where
    // the test means it to once the tool is continued. A run first seen
    // when it is already moving files in is ended, the folder it made
    // removed, and the export started again.
    void StartAndStopWhileStaging(QProcess& process, const QStringList& arguments, const QString& folder) const
    {
        constexpr int ATTEMPTS = 5;
        for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
            ASSERT_NO_FATAL_FAILURE(StartAndWaitForAStagedFile(process, arguments, folder));
            const pid_t tool = pid_t(process.processId());
            for (;;) {
                ::kill(tool, SIGSTOP);
                if (!QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty())
                    break;
                // The first staged file may not hold its text yet.
                if (!FilesHolding(folder, SECRET).isEmpty())
                    return;
                ::kill(tool, SIGCONT);
                ASSERT_FALSE(process.waitForFinished(1)) << "the export ended before it could be interrupted";
            }
            process.kill();
            ASSERT_TRUE(process.waitForFinished(60000));
            ASSERT_TRUE(QDir(folder).removeRecursively());
        }
        FAIL() << "the export was never caught staging in " << ATTEMPTS << " runs";
    }

    // Starts the tool as above and returns once it has staged a file of
    // the export in the folder. The tool runs at the lowest priority, so
    // that the test mostly sees the staged file before the export is done
    // even on a busy machine.
    void StartAndWaitForAStagedFile(QProcess& process, const QStringList& arguments, const QString& folder) const
    {
        process.setProcessEnvironment(m_environment);
        process.setChildProcessModifier([] {
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            for (int signal : {SIGINT, SIGTERM, SIGHUP})
                std::signal(signal, SIG_DFL);
            ::setpriority(PRIO_PROCESS, 0, 19);
        });
        process.start(QStringLiteral(KESTRIN_FILE_PATH), arguments);
        ASSERT_TRUE(process.waitForStarted());
        for (;;) {
            ASSERT_FALSE(process.waitForFinished(1)) << "the export ended before it could be interrupted: "
                                                     << process.readAllStandardError().toStdString();
            for (const QString& staging : QDir(folder).entryList({QStringLiteral(".kestrin-export-*")}, QDir::Dirs | QDir::Hidden)) {
                if (!QDir(folder + u'/' + staging).isEmpty(QDir::Files))
                    return;
            }
        }
    }
};

TEST_F(ExportInterruptionTest, AFailedWriteLeavesNoRevealedText)
{
    const QString dataFile = LockedNotes(1, 10000);
    struct Case
    {
        const char* format;
        QString output;
        QString failed;
    };
    const Case cases[] = {
        {"markdown", PathOf(QStringLiteral("out")), PathOf(QStringLiteral("out/Locked 0.md"))},
        {"json", PathOf(QStringLiteral("notes.json")), PathOf(QStringLiteral("notes.json"))},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.format);
        // Writes beyond 4 KB fail, in the middle of the first file.
        const ToolResult result = RunTool(RevealingExport(dataFile, test.format, test.output), [] {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, Line("kestrin-file: %1: File too large\n", test.failed));
        EXPECT_FALSE(QFileInfo::exists(test.output));
        EXPECT_EQ(FilesHolding(m_dir.path(), SECRET), QStringList());
    }
}

TEST_F(ExportInterruptionTest, ASignalLeavesNoRevealedText)
{
    const QString dataFile = LockedNotes(3000, 1000);
    const QString out = PathOf(QStringLiteral("out"));
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        QProcess process;
        ASSERT_NO_FATAL_FAILURE(StartAndStopWhileStaging(process, RevealingExport(dataFile, "markdown", out), out));
        ::kill(pid_t(process.processId()), signal);
        ::kill(pid_t(process.processId()), SIGCONT);
        ASSERT_TRUE(process.waitForFinished(60000));
        // It ends as the signal ends a program, once nothing is left.
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(process.exitCode(), signal);
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_EQ(FilesHolding(m_dir.path(), SECRET), QStringList());
    }
}

TEST_F(ExportInterruptionTest, WhatAKilledExportLeftIsRemovedByTheNextIntoTheSameFolder)
{
    const QString dataFile = LockedNotes(3000, 1000);
    const QString out = PathOf(QStringLiteral("out"));
    QProcess process;
    ASSERT_NO_FATAL_FAILURE(StartAndStopWhileStaging(process, RevealingExport(dataFile, "text", out), out));
    process.kill();
    ASSERT_TRUE(process.waitForFinished(60000));
    const QStringList left = QDir(out).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(left.size(), 1);
    ASSERT_FALSE(FilesHolding(out, SECRET).isEmpty());

    // The next export, without the password, in the same place.
    const ToolResult result = RunTool({QStringLiteral("export"), dataFile, QStringLiteral("--format"), QStringLiteral("text"),
                                       QStringLiteral("--output"), out});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, Line("kestrin-file: %1: removed, left behind by an export that was cut short\n", out + u'/' + left.first()));
    EXPECT_EQ(FilesHolding(m_dir.path(), SECRET), QStringList());
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 3000);
}

} // namespace
