/*
 * Relays SIGTERM, SIGHUP and SIGINT from the signal handler to the event loop through a
 * nonblocking socket pair. The handler writes one byte holding the signal's number to one end, and
 * a read notifier on the other end calls Deliver, which passes every waiting byte to the callback.
 * The pair lives in a static array, so only one relay works at a time.
 */
#include "ui/CSignalRelay.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr std::array<int, 3> RELAYED = {SIGTERM, SIGHUP, SIGINT};
} // namespace

int CSignalRelay::s_fds[2] = {-1, -1};

CSignalRelay::CSignalRelay(std::function<void(int)> onSignal)
    : m_onSignal(std::move(onSignal))
{
    // If the pair cannot be made, no notifier or handler is installed and the signals keep their
    // current action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_fds) != 0)
        return;
    // A full pipe must never block the handler; a signal that finds it
    // full is one of many already on their way.
    ::fcntl(s_fds[0], F_SETFL, O_NONBLOCK);
    ::fcntl(s_fds[1], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(s_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CSignalRelay::Deliver);

    struct sigaction action{};
    action.sa_handler = &CSignalRelay::Handle;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls that the signal interrupts resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : RELAYED)
        ::sigaction(signal, &action, nullptr);
}

CSignalRelay::~CSignalRelay()
{
    for (int signal : RELAYED)
        ::signal(signal, SIG_DFL);
    for (int& fd : s_fds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void CSignalRelay::Handle(int signal)
{
    // write may change errno inside code the signal interrupted, so it is put back.
    const int savedErrno = errno;
    const char number = char(signal);
    [[maybe_unused]] const ssize_t written = ::write(s_fds[0], &number, 1);
    errno = savedErrno;
}

void CSignalRelay::Deliver()
{
    char number = 0;
    // Several signals may be waiting by the time the notifier fires; the nonblocking read ends the
    // loop once the pair is empty.
    while (::read(s_fds[1], &number, 1) == 1)
        m_onSignal(number);
}
