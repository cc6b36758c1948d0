#include "tools/ToolTest.h"

#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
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
    // the export's files: staged files already hold the revealed text, and
    // none is in the folder yet. A signal sent now lands where the test
    // means it to once the tool is continued. A run first seen when it is
    // already putting files in place is ended, the folder it made removed,
    // and the export started again.
    void StartAndStopWhileStaging(QProcess& process, const QStringList& arguments, const QString& folder) const
    {
        constexpr int ATTEMPTS = 5;
        for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
            int tableAtStart = 0;
            ASSERT_NO_FATAL_FAILURE(StartAndWaitForStaging(process, arguments, folder, &tableAtStart));
            const pid_t tool = pid_t(process.processId());
            for (;;) {
                ::kill(tool, SIGSTOP);
                if (!QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty())
                    break;
                if (StagedFilesHoldTheSecret(tool, folder, tableAtStart))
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

    // Starts the tool as above and returns once it has made its staging
    // folder in the folder, with the size its table of open files had
    // then. The tool runs at the lowest priority, so that the test mostly
    // catches it staging even on a busy machine.
    void StartAndWaitForStaging(QProcess& process, const QStringList& arguments, const QString& folder, int* tableSize) const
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
        while (QDir(folder).entryList({QStringLiteral(".kestrin-export-*")}, QDir::Dirs | QDir::Hidden).isEmpty()) {
            ASSERT_FALSE(process.waitForFinished(1)) << "the export ended before it could be interrupted: "
                                                     << process.readAllStandardError().toStdString();
        }
        *tableSize = DescriptorTableSize(pid_t(process.processId()));
    }

    // Whether staged files of the stopped tool hold the secret: a file in
    // its staging folder does, or the tool's table of open files has grown
    // since it began to stage, which only files it stages without a name
    // make it do, each written whole before the next is opened.
    static bool StagedFilesHoldTheSecret(pid_t tool, const QString& folder, int tableAtStart)
    {
        for (const QString& staging : QDir(folder).entryList({QStringLiteral(".kestrin-export-*")}, QDir::Dirs | QDir::Hidden)) {
            if (!FilesHolding(folder + u'/' + staging, SECRET).isEmpty())
                return true;
        }
        return DescriptorTableSize(tool) > tableAtStart;
    }

    // The size of the process's table of open files, which grows only once
    // a descriptor beyond its end is taken; readable whatever the process
    // allows of its memory.
    static int DescriptorTableSize(pid_t process)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(process));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("FDSize:"))
                return line.mid(7).trimmed().toInt();
        }
        return 0;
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

TEST_F(ExportInterruptionTest, ARevealingExportThatCannotHoldItsFilesOpenIsRefusedAndLeavesNothing)
{
    const QString dataFile = LockedNotes(200, 100);
    const QString out = PathOf(QStringLiteral("out"));
    // Too few descriptors to hold 200 revealed files open; a plain export
    // does not need them.
    const auto fewOpenFiles = [] {
        const rlimit limit{48, 48};
        ::setrlimit(RLIMIT_NOFILE, &limit);
    };
    const ToolResult revealing = RunTool(RevealingExport(dataFile, "markdown", out), fewOpenFiles);
    EXPECT_EQ(revealing.exitCode, 1);
    EXPECT_TRUE(revealing.err.ends_with(": Too many open files; a revealed note is written only to a file without a name "
                                        "until the export is complete, and none can be made there\n"))
        << revealing.err;
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_EQ(FilesHolding(m_dir.path(), SECRET), QStringList());

    const ToolResult plain = RunTool({QStringLiteral("export"), dataFile, QStringLiteral("--format"), QStringLiteral("markdown"),
                                      QStringLiteral("--output"), out},
                                     fewOpenFiles);
    EXPECT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 200);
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

TEST_F(ExportInterruptionTest, AKilledExportLeavesNoRevealedTextAndTheNextExportRemovesItsFolder)
{
    const QString dataFile = LockedNotes(3000, 1000);
    const QString out = PathOf(QStringLiteral("out"));
    QProcess process;
    ASSERT_NO_FATAL_FAILURE(StartAndStopWhileStaging(process, RevealingExport(dataFile, "text", out), out));
    process.kill();
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(FilesHolding(m_dir.path(), SECRET), QStringList());
    const QStringList left = QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(left.size(), 1);

    // The next export, without the password, in the same place.
    const ToolResult result = RunTool({QStringLiteral("export"), dataFile, QStringLiteral("--format"), QStringLiteral("text"),
                                       QStringLiteral("--output"), out});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err, Line("kestrin-file: %1: removed, left behind by an export that was cut short\n", out + u'/' + left.first()));
    EXPECT_EQ(FilesHolding(m_dir.path(), SECRET), QStringList());
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 3000);
}

} // namespace
