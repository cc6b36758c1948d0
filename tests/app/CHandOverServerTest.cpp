#include "support/LocalSocket.h"
#include "support/QStringPrinter.h"

#include "app/CHandOverServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

constexpr int WAIT_MS = 5000;

// A client in the same thread as the server: it never blocks, and waits
// by running the event loop.
class Client
{
public:
    explicit Client(const QString& path)
        : m_fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
        , m_connected(ConnectLocalSocket(m_fd, path))
    {
    }
    ~Client() { ::close(m_fd); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool IsConnected() const { return m_connected; }
    void Send(const QByteArray& bytes) const
    {
        ASSERT_EQ(::send(m_fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL), bytes.size());
    }
    // Everything the server sent until it closed the connection; nothing
    // when it did not close it in time.
    std::optional<QByteArray> ReadUntilClosed(int timeoutMs = WAIT_MS)
    {
        QByteArray received;
        const bool closed = QTest::qWaitFor(
            [&] {
                char buffer[256];
                const ssize_t count = ::recv(m_fd, buffer, sizeof(buffer), 0);
                if (count > 0)
                    received.append(buffer, count);
                return count == 0 || (count < 0 && errno != EAGAIN);
            },
            timeoutMs);
        return closed ? std::optional(received) : std::nullopt;
    }
    // Whether the server has closed the connection at this moment.
    bool IsOpen()
    {
        QCoreApplication::processEvents();
        char byte = 0;
        return ::recv(m_fd, &byte, 1, MSG_PEEK) < 0 && errno == EAGAIN;
    }

private:
    int m_fd;
    bool m_connected;
};

// While it lives, the process has no file descriptor free: their limit is
// lowered to the one given, when that is lower, and every descriptor under
// it is taken.
class NoDescriptorFree
{
public:
    explicit NoDescriptorFree(rlim_t limit)
    {
        if (::getrlimit(RLIMIT_NOFILE, &m_saved) != 0)
            return;
        rlimit low = m_saved;
        low.rlim_cur = std::min(m_saved.rlim_cur, limit);
        m_limited = ::setrlimit(RLIMIT_NOFILE, &low) == 0;
        for (int fd; m_limited && (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_taken.push_back(fd);
    }
    ~NoDescriptorFree()
    {
        for (int fd : m_taken)
            ::close(fd);
        if (m_limited)
            ::setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    NoDescriptorFree(const NoDescriptorFree&) = delete;
    NoDescriptorFree& operator=(const NoDescriptorFree&) = delete;

    bool IsLimited() const { return m_limited; }

private:
    rlimit m_saved{};
    bool m_limited = false;
    std::vector<int> m_taken;
};

class HandOverServer : public testing::Test
{
protected:
    void SetUp() override
    {
        m_path = m_folder.filePath(QStringLiteral("kestrin.socket"));
        ASSERT_TRUE(m_server.Listen(m_path)) << qPrintable(m_server.ErrorString());
    }

    QTemporaryDir m_folder;
    QString m_path;
    // The activation token and the startup id of each raise.
    using Raise = std::pair<QByteArray, QByteArray>;
    QList<Raise> m_raises;
    CHandOverServer m_server{[this](const CLaunchTokens& tokens) { m_raises += {tokens.activationToken, tokens.startupId}; }};
};

TEST_F(HandOverServer, AnswersARequestLineAndDropsOneTooLong)
{
    EXPECT_EQ(QFileInfo(m_path).permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFile::Permissions()) << "only the user may connect";
    Client asking(m_path);
    asking.Send("raise\n");
    EXPECT_EQ(asking.ReadUntilClosed(), QByteArray("ok\n"));

    Client flooding(m_path);
    ASSERT_TRUE(flooding.IsConnected());
    const QByteArray noBreak(CHandOverServer::MAX_LINE, 'x');
    flooding.Send(noBreak);
    EXPECT_EQ(flooding.ReadUntilClosed(CHandOverServer::IDLE_MS / 2), QByteArray()) << "dropped at once, without an answer";
    EXPECT_EQ(m_raises, QList<Raise>({{}}));
    EXPECT_EQ(m_server.ClientCount(), 0);
}

// A token is 1 to 255 visible ASCII characters; a request with anything
// else is answered as unknown and raises nothing.
TEST_F(HandOverServer, RaisesWithTheTokensARequestCarriesAndDropsARequestWithAMalformedOne)
{
    const QByteArray longest(CLaunchTokens::MAX_LENGTH, 'a');
    struct Case
    {
        const char* name;
        QByteArray line;
        std::optional<Raise> raise;
    };
    const Case cases[] = {
        {"no token", "raise", Raise{}},
        {"an activation token", "raise activation-token=4b2f-Qx_9", Raise{"4b2f-Qx_9", {}}},
        {"a startup id", "raise startup-id=panel/kestrin/12-0-host_TIME4711", Raise{{}, "panel/kestrin/12-0-host_TIME4711"}},
        {"both", "raise activation-token=a=b startup-id=\"c\\d\"", Raise{"a=b", "\"c\\d\""}},
        {"both, the other way round", "raise startup-id=s activation-token=t", Raise{"t", "s"}},
        {"the longest token", "raise activation-token=" + longest, Raise{longest, {}}},
        {"a token too long", "raise activation-token=" + longest + 'a', std::nullopt},
        {"an empty token", "raise startup-id=", std::nullopt},
        {"a control character", "raise activation-token=ab\x01" "cd", std::nullopt},
        {"a carriage return", "raise activation-token=abcd\r", std::nullopt},
        {"a tab", "raise startup-id=ab\tcd", std::nullopt},
        {"a delete", "raise startup-id=ab\x7f", std::nullopt},
        {"a byte beyond ASCII", "raise activation-token=caf\xc3\xa9", std::nullopt},
        {"a token given twice", "raise activation-token=a activation-token=b", std::nullopt},
        {"an unknown word", "raise colour=red", std::nullopt},
        {"two spaces", "raise  activation-token=a", std::nullopt},
        {"a space at the end", "raise ", std::nullopt},
        {"another request", "quit", std::nullopt},
        {"the word in capitals", "RAISE", std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        m_raises.clear();
        Client client(m_path);
        client.Send(test.line + '\n');
        EXPECT_EQ(client.ReadUntilClosed(), test.raise ? QByteArray("ok\n") : QByteArray("unknown request\n"));
        EXPECT_EQ(m_raises, test.raise ? QList<Raise>{*test.raise} : QList<Raise>());
    }
}

// Moving the socket into its place would replace whatever is there: only
// a socket, which a run that ended leaves behind, may be replaced.
TEST_F(HandOverServer, RefusesAPlaceThatHoldsSomethingOtherThanASocket)
{
    const QString file = m_folder.filePath(QStringLiteral("notes.txt"));
    QFile notes(file);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("mine");
    notes.close();
    const QString link = m_folder.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(file, link));
    const QString folder = m_folder.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {file, link, folder}) {
        SCOPED_TRACE(qPrintable(path));
        CHandOverServer other([](const CLaunchTokens&) {});
        EXPECT_FALSE(other.Listen(path));
        EXPECT_EQ(other.ErrorString(), path + QStringLiteral(": something other than a socket is in its place"));
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    ASSERT_TRUE(notes.open(QIODevice::ReadOnly));
    EXPECT_EQ(notes.readAll(), QByteArray("mine"));
}

TEST_F(HandOverServer, ALaterStartAsksWithItsTokensInOneLine)
{
    EXPECT_EQ(CHandOverServer::RaiseRequest({}), QByteArray("raise"));
    EXPECT_EQ(CHandOverServer::RaiseRequest({"t0k", "id_TIME1"}), QByteArray("raise activation-token=t0k startup-id=id_TIME1"));
    const QByteArray longest(CLaunchTokens::MAX_LENGTH, '~');
    EXPECT_LT(CHandOverServer::RaiseRequest({longest, longest}).size(), CHandOverServer::MAX_LINE);
}

TEST_F(HandOverServer, TakesNoMoreThanItsClientsAndDropsTheIdle)
{
    std::vector<std::unique_ptr<Client>> idle;
    for (int i = 0; i < CHandOverServer::MAX_CLIENTS; ++i) {
        idle.push_back(std::make_unique<Client>(m_path));
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_server.ClientCount() == i + 1; }, WAIT_MS));
    }
    Client extra(m_path);
    ASSERT_TRUE(extra.IsConnected());
    EXPECT_TRUE(extra.ReadUntilClosed(CHandOverServer::IDLE_MS / 2)) << "one too many is dropped at once";
    EXPECT_TRUE(idle.front()->IsOpen());
    EXPECT_EQ(m_server.ClientCount(), CHandOverServer::MAX_CLIENTS);
    for (const auto& client : idle)
        EXPECT_TRUE(client->ReadUntilClosed(CHandOverServer::IDLE_MS * 2)) << "an idle client is dropped";
    EXPECT_EQ(m_server.ClientCount(), 0);
    Client later(m_path);
    later.Send("raise\n");
    EXPECT_EQ(later.ReadUntilClosed(), QByteArray("ok\n"));
}

TEST_F(HandOverServer, KeepsListeningWhenFileDescriptorsRunOut)
{
    Client waiting(m_path);
    std::optional<QByteArray> dropped;
    {
        const NoDescriptorFree outOfFiles(1024);
        ASSERT_TRUE(outOfFiles.IsLimited());
        // The connection waiting is taken and closed even now.
        dropped = waiting.ReadUntilClosed();
    }
    EXPECT_EQ(dropped, QByteArray());

    EXPECT_TRUE(QFileInfo::exists(m_path));
    Client later(m_path);
    later.Send("raise\n");
    EXPECT_EQ(later.ReadUntilClosed(), QByteArray("ok\n"));
}

// How long this thread has run or waited to run, in ms: all the time that
// a loop that never rests takes, however busy the machine is.
qint64 BusyMs()
{
    QFile schedule(QStringLiteral("/proc/thread-self/schedstat"));
    if (!schedule.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> nanoseconds = schedule.readAll().split(' ');
    return (nanoseconds.value(0).toLongLong() + nanoseconds.value(1).toLongLong()) / 1000000;
}

// With the limit below the socket's own descriptor, even the one freed by
// giving the socket up cannot be had for a new one.
TEST_F(HandOverServer, ListensAgainOnceDescriptorsAreFreeAndRestsUntilThen)
{
    Client waiting(m_path);
    ASSERT_TRUE(waiting.IsConnected());
    constexpr int OUT_OF_FILES_MS = 1500;
    const qint64 busyBefore = BusyMs();
    ASSERT_GE(busyBefore, 0);
    std::optional<QByteArray> dropped;
    bool gone = false;
    {
        const NoDescriptorFree outOfFiles(rlim_t(m_server.socketDescriptor()));
        ASSERT_TRUE(outOfFiles.IsLimited());
        dropped = waiting.ReadUntilClosed();
        gone = !QFileInfo::exists(m_path);
        // Events as they come, without the rests that QTest::qWait takes
        // between them, which would hide a loop that never rests.
        const QDeadlineTimer end(OUT_OF_FILES_MS);
        QTimer::singleShot(OUT_OF_FILES_MS, Qt::PreciseTimer, [] {});
        while (!end.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const qint64 busy = BusyMs() - busyBefore;
    EXPECT_EQ(dropped, QByteArray());
    ASSERT_TRUE(gone) << "no socket can be made while no descriptor is free";
    EXPECT_LT(busy, OUT_OF_FILES_MS / 5) << "it waits for descriptors without spinning";

    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(m_path); }, WAIT_MS)) << "listening again";
    Client later(m_path);
    later.Send("raise\n");
    EXPECT_EQ(later.ReadUntilClosed(), QByteArray("ok\n"));
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(m_path).fileName()})
        << "nothing is left of the tries that failed";
}

} // namespace
