/*
 * Runs the built kestrin-file export with --reveal-locked on a locked note and checks how it asks
 * for the password. On a pseudo-terminal, the prompt turns echo off, the typed password does not
 * show, and echo is back afterwards, even when the program is interrupted at the prompt. Without a
 * controlling terminal, the program fails and names --password-file. Terminal opens the
 * pseudo-terminal pair, gives its slave side to the child and reads what the program shows through
 * the master side. SetUp needs the terminal open before it writes the password and the data file
 * each test starts the program with.
 */
#include "tools/ToolTest.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal that becomes the program's controlling terminal, as
// the terminal a user types in.
class Terminal
{
public:
    Terminal()
    {
        // O_NOCTTY keeps the test process from taking this terminal as its own, so only the child
        // claims it.
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        // ptsname is only asked once every step has succeeded; otherwise the path stays empty, no
        // slave is opened and IsOpen is false.
        if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
            m_slavePath = ::ptsname(m_master);
        // Kept open here to look at the terminal's settings afterwards.
        if (!m_slavePath.empty())
            m_slave = ::open(m_slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    ~Terminal()
    {
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool IsOpen() const { return m_slave >= 0; }

    // Runs in the child: a new session whose terminal this is.
    void BecomeControllingTerminal() const
    {
        ::setsid();
        // Opened after setsid and without O_NOCTTY, so on Linux it becomes the new session's
        // controlling terminal; it is also placed on standard input.
        const int fd = ::open(m_slavePath.c_str(), O_RDWR);
        if (fd >= 0)
            ::dup2(fd, STDIN_FILENO);
    }

    // What the terminal shows until the text appears or 30 seconds pass.
    std::string ReadUntil(const std::string& text)
    {
        // 300 rounds of at most 100 ms give the 30 seconds. A round with nothing to read still
        // counts, and the text is searched for in everything shown so far.
        for (int waited = 0; m_shown.find(text) == std::string::npos && waited < 300; ++waited)
            ReadAvailable(100);
        return m_shown;
    }
    // The rest of what it shows, once the program has ended.
    std::string ReadRest()
    {
        // Reads until 100 ms pass with nothing new, or a read fails.
        while (ReadAvailable(100)) {
        }
        return m_shown;
    }

    // The keys reach the program as if typed, and a short write fails the test.
    void Type(const std::string& keys) const { ASSERT_EQ(::write(m_master, keys.data(), keys.size()), ssize_t(keys.size())); }

    bool Echoes() const
    {
        termios settings;
        // Read through the test's own slave descriptor, which is the same terminal, so it sees the
        // settings the program changes.
        return ::tcgetattr(m_slave, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    }

private:
    bool ReadAvailable(int milliseconds)
    {
        pollfd ready{m_master, POLLIN, 0};
        // A timeout, a poll error, or an event other than readable input all count as nothing to
        // read.
        if (::poll(&ready, 1, milliseconds) <= 0 || (ready.revents & POLLIN) == 0)
            return false;
        char buffer[256];
        const ssize_t got = ::read(m_master, buffer, sizeof buffer);
        if (got <= 0)
            return false;
        m_shown.append(buffer, std::size_t(got));
        return true;
    }

    int m_master = -1;
    int m_slave = -1;
    std::string m_slavePath;
    // Holds everything read so far, so ReadUntil and ReadRest return the whole transcript, not
    // only the newest part.
    std::string m_shown;
};

class TerminalPasswordTest : public ToolTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_terminal.IsOpen());
        SetPassword(QStringLiteral("right"));
        m_dataFile = WriteDataFile(QStringLiteral("locked.dat"),
                                   {{QStringLiteral("t"), QStringLiteral("Diary"), QString(), QStringLiteral("secret"), 234}});
    }

    void Start(QProcess& process)
    {
        process.setProcessEnvironment(m_environment);
        // Qt runs the modifier in the child before the program is executed, so the program starts
        // as leader of a new session on this terminal.
        process.setChildProcessModifier([this] { m_terminal.BecomeControllingTerminal(); });
        process.start(QStringLiteral(KESTRIN_FILE_PATH),
                      {QStringLiteral("export"), m_dataFile, QStringLiteral("--format"), QStringLiteral("json"),
                       QStringLiteral("--reveal-locked")});
        ASSERT_TRUE(process.waitForStarted());
    }

    Terminal m_terminal;
    QString m_dataFile;
};

TEST_F(TerminalPasswordTest, PasswordIsTypedWithoutEchoAndTheTerminalComesBack)
{
    // Echo is on before the program starts, so echo being off at the prompt and on again at the
    // end is the program's doing.
    ASSERT_TRUE(m_terminal.Echoes());
    QProcess process;
    Start(process);
    ASSERT_NE(m_terminal.ReadUntil("Kestrin password: ").find("Kestrin password: "), std::string::npos);
    EXPECT_FALSE(m_terminal.Echoes());
    m_terminal.Type("right\n");
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_TRUE(process.readAllStandardOutput().contains("\"text\": \"secret\""));
    // Only the line end shows, not the password.
    EXPECT_EQ(m_terminal.ReadRest(), "Kestrin password: \r\n");
    EXPECT_TRUE(m_terminal.Echoes());
}

TEST_F(TerminalPasswordTest, InterruptedPromptGivesTheTerminalBack)
{
    QProcess process;
    Start(process);
    ASSERT_NE(m_terminal.ReadUntil("Kestrin password: ").find("Kestrin password: "), std::string::npos);
    EXPECT_FALSE(m_terminal.Echoes());
    ::kill(pid_t(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(60000));
    // SIGINT ends the program by a signal, which QProcess reports as a crash exit; the terminal
    // must still have echo back, and no note reached standard output.
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    EXPECT_TRUE(m_terminal.Echoes());
    EXPECT_EQ(process.readAllStandardOutput(), "");
}

TEST_F(TerminalPasswordTest, WithoutTerminalThePasswordFileIsNamed)
{
    const ToolResult result = RunTool({QStringLiteral("export"), m_dataFile, QStringLiteral("--format"), QStringLiteral("json"),
                                       QStringLiteral("--reveal-locked")},
                                      [] { ::setsid(); });
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "kestrin-file: the terminal: there is no terminal to ask for the password on; give --password-file\n");
}

} // namespace
