#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A FIFO at a path, guarded against a reader that waits on it. Opening a
// FIFO for reading waits for a writer; should anything still hold it open
// for reading after a few seconds, the guard opens it for writing, so that
// the reader goes on and the test fails instead of hanging.
class FifoGuard
{
public:
    explicit FifoGuard(const QString& path)
        : m_path(QFile::encodeName(path))
        , m_made(::mkfifo(m_path.constData(), 0600) == 0)
        , m_thread([this] { Watch(); })
    {
    }
    ~FifoGuard()
    {
        m_stop = true;
        m_thread.join();
    }
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;

    bool Made() const { return m_made; }
    // Whether a reader was found waiting on the FIFO and let go.
    bool HadToRelease() const { return m_released; }

private:
    void Watch()
    {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (!m_stop) {
            std::this_thread::sleep_for(20ms);
            if (std::chrono::steady_clock::now() < deadline)
                continue;
            // Without a reader this open fails at once and changes nothing.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_released = true;
                ::close(fd);
            }
        }
    }

    const QByteArray m_path;
    const bool m_made;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};
