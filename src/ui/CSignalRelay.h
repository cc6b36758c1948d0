#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT into a call on the event loop. The
// handler does nothing but write the signal's number into a socket pair;
// a notifier on the other end makes the call once the loop runs, where
// any work is safe. One relay at a time; destroying it gives the signals
// back their default action.
class CSignalRelay : public QObject
{
public:
    explicit CSignalRelay(std::function<void(int signal)> onSignal);
    ~CSignalRelay() override;

private:
    static void Handle(int signal);
    void Deliver();

    std::function<void(int)> m_onSignal;
    QSocketNotifier* m_notifier = nullptr;
    // Static: the signal handler has no object to reach, only this pair.
    static int s_fds[2];
};
