#pragma once

#include "platform/core/CDataFileLock.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

inline constexpr int START_TIMEOUT_MS = 30000;

// The real program (KESTRIN_PATH) in a process of its own, on the fixture's
// folders.
class RunningKestrin
{
public:
    explicit RunningKestrin(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
                            const QStringList& arguments = {})
    {
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral(KESTRIN_PATH), arguments);
        EXPECT_TRUE(m_process.waitForStarted()) << qPrintable(m_process.errorString());
    }
    ~RunningKestrin()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    // Waits until the program holds its data file and listens for a second
    // start on it (a socket left by a killed run does not count).
    bool WaitUntilListening(const QString& dataFile)
    {
        const CDataFileLock lock(dataFile);
        const QDeadlineTimer deadline(START_TIMEOUT_MS);
        while (lock.HolderProcess() != Pid() || !QFileInfo::exists(lock.ServerPath())) {
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    qint64 Pid() const { return m_process.processId(); }
    void Send(int signal) const { ::kill(pid_t(Pid()), signal); }

    // The exit status once it has ended, or -1 when it did not end in time
    // or crashed.
    int WaitForExit(int timeoutMs = START_TIMEOUT_MS)
    {
        if (!m_process.waitForFinished(timeoutMs) || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    bool IsRunning() const { return m_process.state() == QProcess::Running; }
    QString Errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    QProcess m_process;
};
