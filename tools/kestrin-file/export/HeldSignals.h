#pragma once

#include <csignal>

// Holds back, for its lifetime, the signals that end a program from a
// terminal or a session (SIGINT, SIGTERM, SIGHUP, SIGQUIT), so that work
// under way can take away what it has begun first. One that arrives
// meanwhile waits, and does what it always does once the hold ends.
class HeldSignals
{
public:
    HeldSignals();
    ~HeldSignals();
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    // Whether one of them has arrived and waits.
    bool Arrived() const;

private:
    sigset_t m_held{};
    sigset_t m_previous{};
};
