#include "kestrin-file/export/TerminalPasswordPrompt.h"

#include <QByteArray>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 4> RESTORING_SIGNALS{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// No password is longer; the rest of a longer line is not read.
constexpr qsizetype MAX_LINE = 4096;

// What a signal handler needs to give the terminal its settings back.
int s_echoOffFd = -1;
termios s_savedSettings;

extern "C" void RestoreAndReraise(int signal)
{
    ::tcsetattr(s_echoOffFd, TCSAFLUSH, &s_savedSettings);
    std::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Echo off for its lifetime, with signals that would end the program
// restoring it first.
class EchoOff
{
public:
    explicit EchoOff(int fd)
    {
        if (::tcgetattr(fd, &s_savedSettings) != 0)
            return;
        termios quiet = s_savedSettings;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL; // Enter still moves to the next line
        s_echoOffFd = fd;
        struct sigaction restoring = {};
        restoring.sa_handler = RestoreAndReraise;
        sigemptyset(&restoring.sa_mask);
        for (std::size_t i = 0; i < RESTORING_SIGNALS.size(); ++i)
            ::sigaction(RESTORING_SIGNALS[i], &restoring, &m_previous[i]);
        m_active = ::tcsetattr(fd, TCSAFLUSH, &quiet) == 0;
        if (!m_active)
            RestoreSignals();
    }
    ~EchoOff()
    {
        if (!m_active)
            return;
        ::tcsetattr(s_echoOffFd, TCSAFLUSH, &s_savedSettings);
        RestoreSignals();
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

    bool Active() const { return m_active; }

private:
    void RestoreSignals()
    {
        for (std::size_t i = 0; i < RESTORING_SIGNALS.size(); ++i)
            ::sigaction(RESTORING_SIGNALS[i], &m_previous[i], nullptr);
        s_echoOffFd = -1;
    }

    std::array<struct sigaction, RESTORING_SIGNALS.size()> m_previous{};
    bool m_active = false;
};

void WriteAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, std::size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += written;
    }
}

} // namespace

std::optional<QString> TerminalPasswordPrompt::Ask(const QString& prompt)
{
    int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    const bool ownFd = fd >= 0;
    if (!ownFd && ::isatty(STDIN_FILENO))
        fd = STDIN_FILENO;
    if (fd < 0) {
        m_error = QStringLiteral("there is no terminal to ask for the password on; give --password-file");
        return std::nullopt;
    }
    std::optional<QString> password;
    {
        // Echo goes off before the prompt shows, so nothing typed after it
        // is ever shown or thrown away.
        EchoOff echoOff(fd);
        if (echoOff.Active()) {
            // The prompt goes where the answer is typed; on standard input
            // that is standard error, which shares its terminal.
            WriteAll(ownFd ? fd : STDERR_FILENO, prompt.toLocal8Bit());
            password = ReadLine(fd);
        } else {
            m_error = QStringLiteral("cannot turn off the terminal's echo: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
    }
    if (ownFd)
        ::close(fd);
    return password;
}

std::optional<QString> TerminalPasswordPrompt::ReadLine(int fd)
{
    QByteArray line;
    for (;;) {
        char c = 0;
        const ssize_t got = ::read(fd, &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            m_error = QStringLiteral("cannot read the password: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            return std::nullopt;
        }
        if (got == 0 || c == '\n')
            break;
        if (line.size() < MAX_LINE)
            line += c;
    }
    if (line.endsWith('\r'))
        line.chop(1);
    const QString password = QString::fromLocal8Bit(line);
    // The typed bytes do not stay in memory longer than needed.
    ::explicit_bzero(line.data(), std::size_t(line.size()));
    return password;
}
