/*
 * Starts Kestrin as separate processes through RunningKestrin and checks how a running window, the
 * lock file of its data file and its local hand-over socket behave toward signals, second starts,
 * the kestrin-file tool and misbehaving clients. A second start that finds the file held hands a
 * raise request over to the first and exits with status 0; where the holder cannot answer, or
 * holds the file under another name, or is kestrin-file, it reports the holder and exits with 1
 * once signalled. The RunningProgram fixture writes the two-note example data file before each
 * test, and m_elsewhere gives a scratch folder for settings, runtime folders, links and import
 * files. SecondStart reruns one hand-over test over four ways of reaching the same data file.
 */
#include "support/DataFileFixture.h"
#include "support/KestrinAppFixture.h"
#include "support/LocalSocket.h"
#include "support/OrdinaryUser.h"
#include "support/RunningKestrin.h"

#include "app/CLaunchTokens.h"
#include "core/CProfileFile.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A socket connected to a path, from this process.
class RawClient
{
public:
    // The descriptor is close-on-exec, so Kestrin processes started later in the test do not
    // inherit these connections.
    explicit RawClient(const QString& path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        // Nothing here may hang the test when the program stops reading.
        const timeval timeout{5, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof(timeout));
        ConnectLocalSocket(m_fd, path);
    }
    ~RawClient() { ::close(m_fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Sends up to the bytes given, in blocks, until the other end stops
    // taking them; how many it took.
    qint64 SendUpTo(qint64 bytes) const
    {
        const QByteArray block(64 * 1024, 'x');
        qint64 sent = 0;
        while (sent < bytes) {
            // MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE for the test
            // process.
            const ssize_t count = ::send(m_fd, block.constData(), size_t(block.size()), MSG_NOSIGNAL);
            // Stops when the peer has closed, or when the five-second send timeout expires with
            // nothing taken.
            if (count <= 0)
                break;
            // sent can pass bytes by less than one block when bytes is not a multiple of 64 KiB.
            sent += count;
        }
        return sent;
    }

private:
    int m_fd;
};

// The hand-over socket of a Kestrin from before a later start passed its
// launch tokens on: it knows only the bare request.
class OlderHolder
{
public:
    explicit OlderHolder(const QString& path)
    {
        EXPECT_TRUE(m_server.listen(path)) << qPrintable(m_server.errorString());
        QObject::connect(&m_server, &QLocalServer::newConnection, [this] {
            QLocalSocket* client = m_server.nextPendingConnection();
            QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
                // readyRead can come before a whole line has arrived; the handler waits for the
                // newline.
                if (!client->canReadLine())
                    return;
                // chopped(1) drops the newline that canReadLine made sure of.
                const QByteArray request = client->readLine().chopped(1);
                m_requests += request;
                // Only the bare word raise is known, so a request with anything after it is
                // answered unknown request.
                client->write(request == "raise" ? "ok\n" : "unknown request\n");
                client->disconnectFromServer();
            });
        });
    }
    const QList<QByteArray>& Requests() const { return m_requests; }

private:
    QLocalServer m_server;
    QList<QByteArray> m_requests;
};

class RunningProgram : public KestrinAppFixture
{
protected:
    void SetUp() override
    {
        KestrinAppFixture::SetUp();
        // Every test starts from the two-note example, so ReadDataFile can be compared with it to
        // show the file untouched.
        WriteDataFile(DataFileExamples::TwoNotes());
    }

    // This test's environment, with a settings file of its own that names
    // the folder of the data file.
    QProcessEnvironment EnvironmentWithDataFolder(const QString& folder) const
    {
        const QString config = m_elsewhere.filePath(QStringLiteral("config"));
        // Writes Settings/InstlDir into Wrenfield/Kestrin.conf under a config folder in
        // m_elsewhere, which XDG_CONFIG_HOME then names.
        CProfileFile(config + QStringLiteral("/Wrenfield/Kestrin.conf"))
            .Write(QStringLiteral("Settings"), QStringLiteral("InstlDir"), folder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        return environment;
    }

    // A private runtime folder other than the test's.
    QString OtherRuntimeFolder() const
    {
        const QString folder = m_elsewhere.filePath(QStringLiteral("runtime"));
        EXPECT_TRUE(QDir().mkpath(folder));
        // Owner-only access, 0700, as the XDG base directory rules ask of a runtime folder.
        EXPECT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        return folder;
    }

    QString DataFolder() const { return QFileInfo(DefaultDataPath()).absolutePath(); }

    // kestrin-file's import of a small JSON file over the data file at
    // path, which it replaces on request only: its exit status and what it
    // wrote to standard error.
    std::pair<int, QString> ImportOver(const QString& path,
                                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) const
    {
        const QString json = m_elsewhere.filePath(QStringLiteral("notes.json"));
        QFile file(json);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // An empty note list with one category differs from the two-note example, so a successful
        // import shows in the file.
        file.write(R"({"notes":[],"categories":["Only"]})");
        file.close();
        QProcess tool;
        tool.setProcessEnvironment(environment);
        // --force asks for the existing file at path to be replaced.
        tool.start(QStringLiteral(KESTRIN_FILE_PATH), {QStringLiteral("import"), json, path, QStringLiteral("--force")});
        EXPECT_TRUE(tool.waitForFinished(START_TIMEOUT_MS));
        return {tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError())};
    }

    // A scratch folder apart from the data folder, for settings, runtime folders, links, mounts
    // and the import file.
    QTemporaryDir m_elsewhere;
};

TEST_F(RunningProgram, SignalsCloseItWithStatusZeroAndLeaveTheFileAsItWas)
{
    // A new process for each signal; each must end with status 0, leave the data file byte for
    // byte as written and remove its lock file.
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        RunningKestrin kestrin;
        ASSERT_TRUE(kestrin.WaitUntilListening(DefaultDataPath())) << qPrintable(kestrin.Errors());
        kestrin.Send(signal);
        EXPECT_EQ(kestrin.WaitForExit(), 0) << qPrintable(kestrin.Errors());
        EXPECT_EQ(ReadDataFile(), DataFileExamples::TwoNotes());
        EXPECT_FALSE(QFileInfo::exists(CDataFileLock(DefaultDataPath()).LockPath())) << "the lock file is removed";
    }
}

TEST_F(RunningProgram, TheFoldersItMakesArePrivateWhateverTheUmask)
{
    // The first start makes the per-user data folder and those above it;
    // under a umask of 000 they must not be open to every local user. As
    // root it runs as an ordinary user too, whose permissions count.
    std::vector<OrdinaryUser> users{{::geteuid(), ::getegid(), {}}};
    // The first entry is the current effective user with no extra groups; the user from
    // OrdinaryUser::Get is added only when CanChangeUser holds.
    if (OrdinaryUser::CanChangeUser())
        users.push_back(OrdinaryUser::Get());
    for (const OrdinaryUser& user : users) {
        SCOPED_TRACE(testing::Message() << "uid " << user.uid);
        QTemporaryDir home;
        const QString runtime = home.filePath(QStringLiteral("runtime"));
        ASSERT_TRUE(QDir().mkdir(runtime));
        // Home and runtime folders belong to the user the program will run as, so it can create
        // folders under them.
        for (const QString& folder : {home.path(), runtime})
            ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), user.uid, user.gid), 0);
        const QString data = home.filePath(QStringLiteral("data"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);

        // Runs in the started process, which leaves with status 99 through _exit when it cannot
        // become the user; umask 0 leaves the folders' modes to what the program asks for.
        RunningKestrin kestrin(environment, {}, [user] {
            if (!user.Become())
                ::_exit(99);
            ::umask(0);
        });
        // The data file lies at Wrenfield/Kestrin/kestrin.dat under XDG_DATA_HOME; listening there
        // shows the folders were made.
        ASSERT_TRUE(kestrin.WaitUntilListening(data + QStringLiteral("/Wrenfield/Kestrin/kestrin.dat")))
            << qPrintable(kestrin.Errors());
        kestrin.Send(SIGTERM);
        EXPECT_EQ(kestrin.WaitForExit(), 0) << qPrintable(kestrin.Errors());
        for (const QString& folder : {data, data + QStringLiteral("/Wrenfield"), data + QStringLiteral("/Wrenfield/Kestrin")}) {
            struct stat status{};
            ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &status), 0) << qPrintable(folder);
            // Masking with 07777 keeps the setuid, setgid and sticky bits along with the
            // permissions, so 0700 rules those out too.
            EXPECT_EQ(status.st_mode & 07777, 0700u) << qPrintable(folder);
            EXPECT_EQ(status.st_uid, user.uid) << qPrintable(folder);
        }
    }
}

// Ways a second start can reach the first start's data file under another path or with another
// runtime folder.
enum class Way { LinkedFolder, SecondMount, NoRuntimeVariable, OtherRuntimeVariable };

class SecondStart : public RunningProgram, public testing::WithParamInterface<Way>
{
protected:
    void TearDown() override
    {
        // The bind mount lies in m_elsewhere; MNT_DETACH takes it away even while something still
        // uses it, before the folder is deleted.
        if (!m_mountPoint.isEmpty())
            ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
        RunningProgram::TearDown();
    }

    // The environment of a second start that reaches the data file the
    // given way; nothing when this system cannot take that way.
    std::optional<QProcessEnvironment> EnvironmentFor(Way way)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        switch (way) {
        case Way::LinkedFolder: {
            const QString link = m_elsewhere.filePath(QStringLiteral("linked"));
            // A symbolic link to the data folder, named in the settings as the folder of the data
            // file.
            EXPECT_TRUE(QFile::link(DataFolder(), link));
            return EnvironmentWithDataFolder(link);
        }
        case Way::SecondMount: {
            const QString mountPoint = m_elsewhere.filePath(QStringLiteral("mounted"));
            EXPECT_TRUE(QDir().mkpath(mountPoint));
            // A bind mount shows the same folder at a second path; it fails without the privilege
            // to mount, and the test is then skipped.
            if (::mount(QFile::encodeName(DataFolder()).constData(), QFile::encodeName(mountPoint).constData(), nullptr,
                        MS_BIND, nullptr)
                != 0) {
                m_unavailable = QStringLiteral("a second mount of a folder needs root (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
                return std::nullopt;
            }
            m_mountPoint = mountPoint;
            return EnvironmentWithDataFolder(mountPoint);
        }
        // The two runtime ways keep the data path and change only XDG_RUNTIME_DIR: removed, or
        // pointed at a private folder of its own.
        case Way::NoRuntimeVariable:
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            return environment;
        case Way::OtherRuntimeVariable:
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), OtherRuntimeFolder());
            return environment;
        }
        // Reached only by a value outside the four named.
        return std::nullopt;
    }

    QString m_mountPoint;
    QString m_unavailable;
};

TEST_P(SecondStart, BringsTheFirstForwardAndOpensNothing)
{
    const std::optional<QProcessEnvironment> environment = EnvironmentFor(GetParam());
    // m_unavailable holds the reason given when the mount failed.
    if (!environment)
        GTEST_SKIP() << qPrintable(m_unavailable);
    RunningKestrin first;
    ASSERT_TRUE(first.WaitUntilListening(DefaultDataPath())) << qPrintable(first.Errors());

    RunningKestrin second(*environment);
    // Status 0 from the second start, one raise counted by the first and the first still running
    // together show the hand-over.
    EXPECT_EQ(second.WaitForExit(), 0) << qPrintable(second.Errors());
    EXPECT_TRUE(first.WaitForRaises(1)) << qPrintable(first.Errors());
    EXPECT_TRUE(first.IsRunning());
    first.Send(SIGTERM);
    EXPECT_EQ(first.WaitForExit(), 0);
}

// Names each instance after its way, so a failing way shows in the test name.
INSTANTIATE_TEST_SUITE_P(ByAnyWay, SecondStart,
                         testing::Values(Way::LinkedFolder, Way::SecondMount, Way::NoRuntimeVariable,
                                         Way::OtherRuntimeVariable),
                         [](const testing::TestParamInfo<Way>& info) {
                             switch (info.param) {
                             case Way::LinkedFolder: return "ThroughALinkedFolder";
                             case Way::SecondMount: return "ThroughASecondMountOfTheFolder";
                             case Way::NoRuntimeVariable: return "WithoutXdgRuntimeDir";
                             case Way::OtherRuntimeVariable: return "WithAnotherXdgRuntimeDir";
                             }
                             return "";
                         });

TEST_F(RunningProgram, ASecondStartLeavesOutWhatIsNoTokenAndStillBringsTheFirstForward)
{
    RunningKestrin first;
    ASSERT_TRUE(first.WaitUntilListening(DefaultDataPath())) << qPrintable(first.Errors());
    QProcessEnvironment launched = QProcessEnvironment::systemEnvironment();
    // One character longer than CLaunchTokens::MAX_LENGTH, and a startup id holding a tab: neither
    // may go into the request.
    launched.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QString(CLaunchTokens::MAX_LENGTH + 1, u'x'));
    launched.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("launcher/kestrin\t3_TIME9"));
    RunningKestrin second(launched);
    EXPECT_EQ(second.WaitForExit(), 0) << qPrintable(second.Errors());
    EXPECT_TRUE(first.WaitForRaises(1)) << qPrintable(first.Errors());
    // The first heard only the bare raise, RAISED, with nothing of either variable.
    EXPECT_EQ(first.RaiseLines(), QStringList{RAISED});
    first.Send(SIGTERM);
    EXPECT_EQ(first.WaitForExit(), 0);
}

TEST_F(RunningProgram, ASecondStartWithATokenIsHandedOverToAnOlderKestrinThatKnowsOnlyTheBareRequest)
{
    // What a running Kestrin takes and writes into its lock file.
    const QString socketPath = m_elsewhere.filePath(QStringLiteral("older.socket"));
    OlderHolder older(socketPath);
    CDataFileLock lock(DefaultDataPath());
    // The lock names kestrin and the older holder's socket, so the second start turns to that
    // socket.
    ASSERT_EQ(lock.TryLock(QStringLiteral("kestrin"), socketPath), CDataFileLock::Result::Locked);

    QProcessEnvironment launched = QProcessEnvironment::systemEnvironment();
    launched.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("t0ken"));
    RunningKestrin second(launched);
    // The older holder answers only while this process runs its events.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !second.IsRunning(); }, START_TIMEOUT_MS));
    EXPECT_EQ(second.WaitForExit(), 0) << qPrintable(second.Errors());
    // The token request comes first; on unknown request the second start sends the bare raise, and
    // exits with 0 once it is answered ok.
    EXPECT_EQ(older.Requests(), QList<QByteArray>({"raise activation-token=t0ken", "raise"}));
}

TEST_F(RunningProgram, AFirstStartThatDoesNotAnswerIsNamedAndTheSecondEndsWithStatusOne)
{
    RunningKestrin first;
    ASSERT_TRUE(first.WaitUntilListening(DefaultDataPath())) << qPrintable(first.Errors());
    // SIGSTOP keeps the first alive and holding its lock while it answers nothing.
    first.Send(SIGSTOP);
    RunningKestrin second;
    // The message stays up until the user closes it, or a signal ends it.
    const QString message = QStringLiteral("Kestrin (process %1) already has %2 open but does not answer")
                                .arg(first.Pid())
                                .arg(DefaultDataPath());
    // The message, naming the first's process id and the data file, is awaited in what the second
    // reports through Errors.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.Errors().contains(message); }, START_TIMEOUT_MS))
        << qPrintable(second.Errors());
    second.Send(SIGTERM);
    // Ended by a signal while the message is up, the second leaves with status 1.
    EXPECT_EQ(second.WaitForExit(), 1);
    // SIGCONT first, so the stopped first can act on SIGTERM and end with 0.
    first.Send(SIGCONT);
    first.Send(SIGTERM);
    EXPECT_EQ(first.WaitForExit(), 0);
}

TEST_F(RunningProgram, TheLockOfAKilledProgramIsTakenOver)
{
    {
        RunningKestrin killed;
        ASSERT_TRUE(killed.WaitUntilListening(DefaultDataPath())) << qPrintable(killed.Errors());
        // SIGKILL leaves the process no chance to remove its lock file.
        killed.Send(SIGKILL);
        EXPECT_EQ(killed.WaitForExit(), -1);
    }
    // The next start must take the stale lock over and listen.
    RunningKestrin next;
    ASSERT_TRUE(next.WaitUntilListening(DefaultDataPath())) << qPrintable(next.Errors());
    next.Send(SIGTERM);
    EXPECT_EQ(next.WaitForExit(), 0);
}

TEST_F(RunningProgram, KestrinFileIsRefusedWhileTheWindowHoldsTheFileFromAnyEnvironment)
{
    QProcessEnvironment noRuntime = QProcessEnvironment::systemEnvironment();
    noRuntime.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    QProcessEnvironment otherRuntime = QProcessEnvironment::systemEnvironment();
    otherRuntime.insert(QStringLiteral("XDG_RUNTIME_DIR"), OtherRuntimeFolder());

    RunningKestrin kestrin;
    ASSERT_TRUE(kestrin.WaitUntilListening(DefaultDataPath())) << qPrintable(kestrin.Errors());
    // Neither a missing nor a different runtime folder lets the import through: exit status 1, the
    // message naming the window's process, and the file unchanged.
    for (const QProcessEnvironment& environment : {noRuntime, otherRuntime}) {
        const auto [refused, message] = ImportOver(DefaultDataPath(), environment);
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(message, QStringLiteral("kestrin-file: %1: Kestrin (process %2) has this file open; close it there first\n")
                               .arg(DefaultDataPath())
                               .arg(kestrin.Pid()));
        EXPECT_EQ(ReadDataFile(), DataFileExamples::TwoNotes());
    }

    kestrin.Send(SIGTERM);
    ASSERT_EQ(kestrin.WaitForExit(), 0);
    // Once the window has gone, the same import succeeds and changes the file.
    EXPECT_EQ(ImportOver(DefaultDataPath(), noRuntime).first, 0);
    EXPECT_NE(ReadDataFile(), DataFileExamples::TwoNotes());
}

TEST_F(RunningProgram, WhateverBecomesOfTheLockFileTheWindowKeepsItsFile)
{
    RunningKestrin first;
    ASSERT_TRUE(first.WaitUntilListening(DefaultDataPath())) << qPrintable(first.Errors());
    const QByteArray lock = QFile::encodeName(CDataFileLock(DefaultDataPath()).LockPath());
    // What a second start meets in the lock file's place.
    struct Case
    {
        const char* name;
        std::function<bool()> make;
        // Whether the window makes its lock file again once found: only
        // where nothing else has taken its place.
        bool remade;
    };
    // Each row puts something else in the lock file's place while the first keeps running.
    const Case cases[] = {
        {"nothing", [] { return true; }, true},
        {"a FIFO", [&] { return ::mkfifo(lock, 0600) == 0; }, false},
        {"a folder", [&] { return ::mkdir(lock, 0700) == 0; }, false},
        {"a symbolic link", [&] { return ::symlink("kestrin.dat", lock) == 0; }, false},
        // Root may write to it; it names a process that holds nothing.
        {"a read-only file",
         [&] {
             QFile file(QFile::decodeName(lock));
             return file.open(QIODevice::WriteOnly) && file.write("kestrin 1\n/run/other.socket\n") > 0
                    && file.setPermissions(QFileDevice::ReadOwner);
         },
         false},
    };
    // Raises add up across the rows, as the first serves every second start.
    int raises = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Whatever the row before left there goes.
        ASSERT_TRUE(::unlink(lock) == 0 || ::rmdir(lock) == 0 || errno == ENOENT) << std::strerror(errno);
        ASSERT_TRUE(c.make()) << std::strerror(errno);
        // Handed over to the window, which listens where this start would.
        RunningKestrin second;
        // Each second start still hands over and exits with 0 within ten seconds.
        EXPECT_EQ(second.WaitForExit(10000), 0) << qPrintable(second.Errors());
        EXPECT_TRUE(first.WaitForRaises(++raises)) << qPrintable(first.Errors());
        const std::optional<CDataFileLock::Holder> named = CDataFileLock(DefaultDataPath()).ReadHolder();
        // The lock file names the first only where it was remade.
        EXPECT_EQ(named && named->pid == first.Pid(), c.remade);
        // kestrin-file is refused and names the first in every row, even where the lock file is
        // missing, another kind of file or names another process.
        const auto [refused, message] = ImportOver(DefaultDataPath());
        EXPECT_EQ(refused, 1);
        EXPECT_EQ(message, QStringLiteral("kestrin-file: %1: Kestrin (process %2) has this file open; close it there first\n")
                               .arg(DefaultDataPath())
                               .arg(first.Pid()));
        EXPECT_EQ(ReadDataFile(), DataFileExamples::TwoNotes());
    }
    EXPECT_TRUE(first.IsRunning());
    first.Send(SIGTERM);
    EXPECT_EQ(first.WaitForExit(), 0) << qPrintable(first.Errors());
}

TEST_F(RunningProgram, AHardLinkInAnotherFolderIsRefusedWithTheWindowNamed)
{
    RunningKestrin first;
    ASSERT_TRUE(first.WaitUntilListening(DefaultDataPath())) << qPrintable(first.Errors());
    const QString folder = m_elsewhere.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // A second name for the same file in another folder, reached through the settings of the
    // second start.
    const QString link = folder + QStringLiteral("/kestrin.dat");
    ASSERT_EQ(::link(QFile::encodeName(DefaultDataPath()).constData(), QFile::encodeName(link).constData()), 0);

    RunningKestrin second(EnvironmentWithDataFolder(folder));
    // The message stays up until the user closes it, or a signal ends it.
    const QString message = QStringLiteral("Kestrin (process %1) already has %2 open. Switch to its window, or close it and start again.")
                                .arg(first.Pid())
                                .arg(link);
    // The message names the first's process id and the link path, not the path the first opened.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.Errors().contains(message); }, START_TIMEOUT_MS))
        << qPrintable(second.Errors());
    second.Send(SIGTERM);
    EXPECT_EQ(second.WaitForExit(), 1);

    // kestrin-file through the link is refused as well, naming the link and the first.
    EXPECT_EQ(ImportOver(link),
              std::make_pair(1, QStringLiteral("kestrin-file: %1: Kestrin (process %2) has this file open; close it there first\n")
                                    .arg(link)
                                    .arg(first.Pid())));
    QFile linked(link);
    ASSERT_TRUE(linked.open(QIODevice::ReadOnly));
    EXPECT_EQ(linked.readAll(), DataFileExamples::TwoNotes());
    first.Send(SIGTERM);
    EXPECT_EQ(first.WaitForExit(), 0) << qPrintable(first.Errors());
}

TEST_F(RunningProgram, TheWindowRefusesAFileKestrinFileIsWritingAndNamesIt)
{
    // What kestrin-file's commands take before they write a data file.
    CDataFileLock tool(DefaultDataPath());
    // Locked with no socket path, as kestrin-file's commands take it; the message names this
    // test's process, which holds the lock.
    ASSERT_EQ(tool.TryLock(QStringLiteral("kestrin-file")), CDataFileLock::Result::Locked);
    RunningKestrin kestrin;
    const QString message = QStringLiteral("kestrin-file (process %1) is using %2. Start Kestrin again once it has finished.")
                                .arg(QCoreApplication::applicationPid())
                                .arg(DefaultDataPath());
    EXPECT_TRUE(QTest::qWaitFor([&] { return kestrin.Errors().contains(message); }, START_TIMEOUT_MS))
        << qPrintable(kestrin.Errors());
    kestrin.Send(SIGTERM);
    EXPECT_EQ(kestrin.WaitForExit(), 1);
    EXPECT_EQ(ReadDataFile(), DataFileExamples::TwoNotes());
}

TEST_F(RunningProgram, ALongLineAndManyIdleConnectionsNeitherGrowTheWindowNorStopTheHandOver)
{
    // Under the usual limit of open files, which this test needs more of.
    constexpr int IDLE_CONNECTIONS = 1060;
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    // The 200 spare leave room for this process's own files beside the idle connections.
    if (files.rlim_max < IDLE_CONNECTIONS + 200)
        GTEST_SKIP() << "this test needs more than " << files.rlim_max << " open files";
    rlimit raised = files;
    // Raises this process's soft limit to its hard one, so it can hold every idle connection.
    raised.rlim_cur = files.rlim_max;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &raised), 0);
    // The started program goes back to the usual 1024, so the idle connections do exceed its
    // limit.
    RunningKestrin first(QProcessEnvironment::systemEnvironment(), {}, [] {
        const rlimit usual{1024, 1024};
        ::setrlimit(RLIMIT_NOFILE, &usual);
    });
    ASSERT_TRUE(first.WaitUntilListening(DefaultDataPath())) << qPrintable(first.Errors());
    // The hand-over socket is the one the lock file names.
    const QString socketPath = CDataFileLock(DefaultDataPath()).ReadHolder()->serverPath;
    // A raise first, so that what it takes is no part of the figures.
    EXPECT_EQ(RunningKestrin().WaitForExit(), 0);
    EXPECT_TRUE(first.WaitForRaises(1)) << qPrintable(first.Errors());
    const qint64 before = first.ResidentKilobytes();

    constexpr qint64 LONG_LINE = 64 * 1024 * 1024;
    // 64 MiB with no newline; fewer taken, because the first closed or the five-second send
    // timeout hit, shows it stopped reading the line.
    EXPECT_LT(RawClient(socketPath).SendUpTo(LONG_LINE), LONG_LINE) << "a line without a break is cut off";
    std::vector<std::unique_ptr<RawClient>> idle;
    // Each idle client holds a connection open and sends nothing.
    for (int i = 0; i < IDLE_CONNECTIONS; ++i)
        idle.push_back(std::make_unique<RawClient>(socketPath));

    RunningKestrin second;
    EXPECT_EQ(second.WaitForExit(), 0) << qPrintable(second.Errors());
    EXPECT_TRUE(first.WaitForRaises(2)) << qPrintable(first.Errors());
    const qint64 after = first.ResidentKilobytes();
    // Growth must stay under 4 MiB, as ResidentKilobytes counts in kilobytes.
    EXPECT_LT(after - before, 4 * 1024) << "from " << before << " kB to " << after << " kB";
    // The idle connections close before this process's own limit is restored.
    idle.clear();
    ::setrlimit(RLIMIT_NOFILE, &files);

    // A third start, once the load is gone, still hands over.
    RunningKestrin third;
    EXPECT_EQ(third.WaitForExit(), 0) << qPrintable(third.Errors());
    EXPECT_TRUE(first.WaitForRaises(3)) << qPrintable(first.Errors());
    first.Send(SIGTERM);
    EXPECT_EQ(first.WaitForExit(), 0) << qPrintable(first.Errors());
}

} // namespace
