#include "app/CSingleInstance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <csignal>

namespace {

const QByteArray RAISE = QByteArrayLiteral("raise\n");
const QByteArray DONE = QByteArrayLiteral("ok\n");
// A first start still reading a large file listens only once it is done;
// a later start waits this long for it.
constexpr int HANDOVER_TIMEOUT_MS = 5000;
constexpr int CONNECT_RETRY_MS = 100;

} // namespace

CSingleInstance::CSingleInstance(const QString& dataFilePath)
    : m_lock(dataFilePath)
{
}

CSingleInstance::Claim CSingleInstance::ClaimFile()
{
    switch (m_lock.TryLock()) {
    case CDataFileLock::Result::Locked:
        return Claim::First;
    case CDataFileLock::Result::HeldByAnother:
        return AskHolderToRaise() ? Claim::HandedOver : Claim::HolderSilent;
    case CDataFileLock::Result::Failed:
        break;
    }
    return Claim::Unlocked;
}

bool CSingleInstance::AskHolderToRaise() const
{
    const QDeadlineTimer deadline(HANDOVER_TIMEOUT_MS);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(m_lock.ServerPath());
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(CONNECT_RETRY_MS);
    }
    socket.write(RAISE);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
    return socket.readLine() == DONE;
}

void CSingleInstance::Listen(std::function<void()> raise)
{
    // A later start that gave up waiting is gone when the answer comes; the
    // write to its closed socket must fail, not end this program.
    std::signal(SIGPIPE, SIG_IGN);
    m_raise = std::move(raise);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a run that crashed; the lock says none is alive.
    QLocalServer::removeServer(m_lock.ServerPath());
    connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::Answer);
    m_server->listen(m_lock.ServerPath());
}

void CSingleInstance::Answer()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == RAISE)
                m_raise();
            socket->write(DONE);
            socket->disconnectFromServer();
        });
    }
}
