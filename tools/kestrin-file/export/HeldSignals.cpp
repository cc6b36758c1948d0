/*
 * Blocks the four ending signals for the calling thread and restores the earlier mask when it
 * ends. Arrived looks for them in the pending set.
 */
#include "kestrin-file/export/HeldSignals.h"

#include <array>

#include <pthread.h>

namespace {

constexpr std::array<int, 4> ENDING_SIGNALS{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

} // namespace

HeldSignals::HeldSignals()
{
    sigemptyset(&m_held);
    for (int signal : ENDING_SIGNALS)
        sigaddset(&m_held, signal);
    ::pthread_sigmask(SIG_BLOCK, &m_held, &m_previous);
}

HeldSignals::~HeldSignals()
{
    ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

bool HeldSignals::Arrived() const
{
    sigset_t pending;
    sigemptyset(&pending);
    // A failed sigpending counts as nothing arrived.
    if (::sigpending(&pending) != 0)
        return false;
    for (int signal : ENDING_SIGNALS) {
        if (sigismember(&pending, signal) == 1)
            return true;
    }
    return false;
}
