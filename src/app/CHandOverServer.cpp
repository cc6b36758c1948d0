#include "app/CHandOverServer.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// How long the server waits to listen again when not even one file
// descriptor is free: out of descriptors, trying without a pause would
// only spin.
constexpr int LISTEN_AGAIN_MS = 500;

const QByteArray RAISE = QByteArrayLiteral("raise");
const QByteArray ACTIVATION_TOKEN = QByteArrayLiteral("activation-token=");
const QByteArray STARTUP_ID = QByteArrayLiteral("startup-id=");

} // namespace

QByteArray CHandOverServer::RaiseRequest(const CLaunchTokens& tokens)
{
    QByteArray request = RAISE;
    if (!tokens.activationToken.isEmpty())
        request += ' ' + ACTIVATION_TOKEN + tokens.activationToken;
    if (!tokens.startupId.isEmpty())
        request += ' ' + STARTUP_ID + tokens.startupId;
    return request;
}

std::optional<CLaunchTokens> CHandOverServer::ParseRaise(const QByteArray& line)
{
    const QList<QByteArray> words = line.split(' ');
    if (words.front() != RAISE)
        return std::nullopt;
    CLaunchTokens tokens;
    for (const QByteArray& word : words.mid(1)) {
        QByteArray* token = word.startsWith(ACTIVATION_TOKEN) ? &tokens.activationToken
                            : word.startsWith(STARTUP_ID)     ? &tokens.startupId
                                                              : nullptr;
        if (!token || !token->isEmpty())
            return std::nullopt;
        *token = word.mid(word.indexOf('=') + 1);
        if (!CLaunchTokens::IsToken(*token))
            return std::nullopt;
    }
    return tokens;
}

CHandOverServer::CHandOverServer(Raise raise)
    : m_raise(std::move(raise))
{
    // Qt binds the socket in a new folder that only the user may enter,
    // makes it the user's alone and only then moves it into its place:
    // nobody else may connect, not even for a moment.
    setSocketOptions(UserAccessOption);
    setListenBacklogSize(MAX_CLIENTS);
    connect(this, &QLocalServer::newConnection, this, &CHandOverServer::Take);
}

bool CHandOverServer::Listen(const QString& path)
{
    m_path = path;
    const QByteArray name = QFile::encodeName(path);
    if (size_t(name.size()) >= sizeof(sockaddr_un::sun_path)) {
        m_error = tr("%1: the path is too long for a socket").arg(path);
        return false;
    }
    // Moving the socket into its place would replace anything there.
    struct stat info{};
    if (::lstat(name.constData(), &info) == 0 && !S_ISSOCK(info.st_mode)) {
        m_error = tr("%1: something other than a socket is in its place").arg(path);
        return false;
    }
    if (StartListening())
        return true;
    m_error = QStringLiteral("%1: %2").arg(path, errorString());
    return false;
}

bool CHandOverServer::StartListening()
{
    if (!listen(m_path))
        return false;
    // The user may read and write it; an execute bit means nothing here.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    // A connection that Qt cannot take (out of file descriptors) makes it
    // close the socket, remove its file and let go of the notifier it
    // listened through, which is the one sign of it.
    const auto* notifier = findChild<QSocketNotifier*>(QString(), Qt::FindDirectChildrenOnly);
    connect(notifier, &QObject::destroyed, this, &CHandOverServer::ListenAgain);
    return true;
}

void CHandOverServer::ListenAgain()
{
    // The descriptor of the socket given up is free for the new one, unless
    // something else has taken it meanwhile.
    if (!StartListening())
        QTimer::singleShot(LISTEN_AGAIN_MS, this, &CHandOverServer::ListenAgain);
}

void CHandOverServer::incomingConnection(quintptr descriptor)
{
    if (m_clients.size() >= MAX_CLIENTS)
        ::close(int(descriptor));
    else
        QLocalServer::incomingConnection(descriptor);
}

void CHandOverServer::Take()
{
    while (QLocalSocket* client = nextPendingConnection()) {
        m_clients.insert(client);
        // A line's room, and never more, so that a line too long is met
        // as a full buffer without a line break.
        client->setReadBufferSize(MAX_LINE);
        connect(client, &QLocalSocket::readyRead, this, [this, client] { Read(client); });
        connect(client, &QLocalSocket::disconnected, this, [this, client] { Drop(client); });
        QTimer::singleShot(IDLE_MS, client, [this, client] { Drop(client); });
    }
}

void CHandOverServer::Read(QLocalSocket* client)
{
    if (!client->canReadLine()) {
        if (client->bytesAvailable() >= MAX_LINE)
            Drop(client);
        return;
    }
    const std::optional<CLaunchTokens> raise = ParseRaise(client->readLine().chopped(1));
    if (raise)
        m_raise(*raise);
    // A client that has gone, or does not read, misses its answer.
    client->write((raise ? DONE : UNKNOWN) + '\n');
    client->flush();
    Drop(client);
}

void CHandOverServer::Drop(QLocalSocket* client)
{
    if (!m_clients.remove(client))
        return;
    client->abort();
    // Not deleted here: this may run inside the client's own signal.
    client->deleteLater();
}
