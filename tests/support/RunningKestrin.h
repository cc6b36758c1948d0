#pragma once

#include "core/CDataFileLock.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

inline constexpr int START_TIMEOUT_MS = 30000;
// How each line begins that a first start writes when a later one brings
// it forward, with the logging rule below; the rest of the line says which
// of the later start's tokens came with it.
inline const QString RAISED = QStringLiteral("kestrin.handover: brought to the front by a later start");

// The real program (KESTRIN_PATH) in a process of its own, on the fixture's
// folders.
class RunningKestrin
{
public:
    explicit RunningKestrin(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(),
                            const QStringList& arguments = {}, const std::function<void()>& childSetup = {})
    {
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("kestrin.handover.info=true"));
        m_process.setProcessEnvironment(environment);
        if (childSetup)
            m_process.setChildProcessModifier(childSetup);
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

    // Waits until the program holds its data file and a connection to the
    // socket its lock names is taken: a socket file left by a killed run
    // takes none.
    bool WaitUntilListening(const QString& dataFile)
    {
        const CDataFileLock lock(dataFile);
        const QDeadlineTimer deadline(START_TIMEOUT_MS);
        for (;;) {
            const std::optional<CDataFileLock::Holder> holder = lock.ReadHolder();
            if (holder && holder->pid == Pid() && !holder->serverPath.isEmpty()) {
                QLocalSocket socket;
                socket.connectToServer(holder->serverPath);
                if (socket.waitForConnected(1000))
                    return true;
            }
            if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(20);
        }
    }

    qint64 Pid() const { return m_process.processId(); }
    void Send(int signal) const { ::kill(pid_t(Pid()), signal); }

    // The exit status once it has ended, or -1 when it did not end in time
    // or crashed.
    int WaitForExit(int timeoutMs = START_TIMEOUT_MS)
    {
        // Qt's wait fails on a process it has already seen end.
        const bool ended = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(timeoutMs);
        if (!ended || m_process.exitStatus() != QProcess::NormalExit)
            return -1;
        return m_process.exitCode();
    }
    bool IsRunning() const { return m_process.state() == QProcess::Running; }
    // Everything it has written to standard error so far.
    QString Errors()
    {
        m_errors += QString::fromLocal8Bit(m_process.readAllStandardError());
        return m_errors;
    }
    // The lines it wrote each time a later start brought its window forward.
    QStringList RaiseLines()
    {
        QStringList raises = Errors().split(u'\n');
        raises.removeIf([](const QString& line) { return !line.startsWith(RAISED); });
        return raises;
    }
    int Raises() { return int(RaiseLines().size()); }
    // Waits until the count of raises reaches the number, and is no more.
    bool WaitForRaises(int count)
    {
        const bool reached = QTest::qWaitFor(
            [&] {
                m_process.waitForReadyRead(50);
                return Raises() >= count;
            },
            START_TIMEOUT_MS);
        return reached && Raises() == count;
    }
    // Its resident memory.
    qint64 ResidentKilobytes() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(Pid()));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').front().toLongLong();
        }
        return -1;
    }

private:
    QProcess m_process;
    QString m_errors;
};
