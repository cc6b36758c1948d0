#include "app/CSingleInstance.h"

#include "app/CHandOverServer.h"
#include "app/CLaunchTokens.h"
#include "app/CRuntimeFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLocalSocket>
#include <QThread>

namespace {

// How this program names itself in the lock file.
const QString PROGRAM = QStringLiteral("kestrin");
// A first start still reading a large file answers only once it is done;
// a later start waits this long for it.
constexpr int HANDOVER_TIMEOUT_MS = 5000;
constexpr int CONNECT_RETRY_MS = 100;

// The socket's name comes from the lock's place, so that it is the same
// for every start that holds this lock and no other.
QString SocketName(const QString& lockPath)
{
    return QStringLiteral("kestrin-")
           + QString::fromLatin1(
               QCryptographicHash::hash(QFile::encodeName(lockPath), QCryptographicHash::Sha256).toHex().left(32))
           + QStringLiteral(".socket");
}

} // namespace

CSingleInstance::CSingleInstance(const QString& dataFilePath)
    : m_lock(dataFilePath)
{
}

CSingleInstance::~CSingleInstance() = default;

CSingleInstance::Claim CSingleInstance::ClaimFile()
{
    const CRuntimeFolder runtime = CRuntimeFolder::ForUser();
    m_serverPath = runtime.Path().isEmpty() ? QString() : runtime.Path() + u'/' + SocketName(m_lock.LockPath());
    const QDeadlineTimer deadline(HANDOVER_TIMEOUT_MS);
    for (;;) {
        switch (m_lock.TryLock(PROGRAM, m_serverPath)) {
        case CDataFileLock::Result::Locked:
            m_notice = runtime.Notice();
            return Claim::First;
        case CDataFileLock::Result::Failed:
            m_error = m_lock.ErrorString();
            return Claim::Unlocked;
        case CDataFileLock::Result::HeldByAnother:
            break;
        }
        const std::optional<CDataFileLock::Holder>& holder = m_lock.GetHolder();
        if (!holder || holder->program != PROGRAM)
            return Claim::Held;
        if (!holder->fromLockFile)
            return ClaimFromUnnamedHolder(deadline);
        // A Kestrin without a private folder for a socket cannot be reached.
        if (holder->serverPath.isEmpty())
            return Claim::HolderSilent;
        if (AskHolderToRaise(holder->serverPath, int(deadline.remainingTime())))
            return Claim::HandedOver;
        if (deadline.hasExpired())
            return Claim::HolderSilent;
        // Not listening yet, or gone meanwhile: the lock says which.
        QThread::msleep(CONNECT_RETRY_MS);
    }
}

CSingleInstance::Claim CSingleInstance::ClaimFromUnnamedHolder(const QDeadlineTimer& deadline) const
{
    // Its lock file was removed or replaced, or it has the file under
    // another name, beside which its lock file is.
    if (!m_serverPath.isEmpty() && AskHolderToRaise(m_serverPath, int(deadline.remainingTime())))
        return Claim::HandedOver;
    return Claim::HolderUnseen;
}

bool CSingleInstance::AskHolderToRaise(const QString& serverPath, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    const CLaunchTokens tokens = CLaunchTokens::OfThisStart();
    std::optional<QByteArray> answer = Ask(serverPath, CHandOverServer::RaiseRequest(tokens), deadline);
    // A Kestrin from before tokens were passed on (still running after an
    // upgrade) knows only the bare request.
    if (answer == CHandOverServer::UNKNOWN && !tokens.IsEmpty())
        answer = Ask(serverPath, CHandOverServer::RaiseRequest({}), deadline);
    return answer == CHandOverServer::DONE;
}

std::optional<QByteArray> CSingleInstance::Ask(const QString& serverPath, const QByteArray& request,
                                               const QDeadlineTimer& deadline)
{
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return std::nullopt;
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return std::nullopt;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
    }
    return socket.readLine().chopped(1);
}

bool CSingleInstance::Listen(std::function<void(const CLaunchTokens& tokens)> raise)
{
    if (m_serverPath.isEmpty()) {
        m_error = QCoreApplication::translate("CSingleInstance", "there is no private folder for its socket");
        return false;
    }
    m_server = std::make_unique<CHandOverServer>([this, raise = std::move(raise)](const CLaunchTokens& tokens) {
        // A start that had to look for this window finds its name again.
        m_lock.Renew();
        tokens.Use([&] { raise(tokens); });
    });
    if (m_server->Listen(m_serverPath))
        return true;
    m_error = m_server->ErrorString();
    m_server.reset();
    return false;
}
