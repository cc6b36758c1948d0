#include "app/CHandOverServer.h"

#include <QCoreApplication>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Connections taken at one time, so that a flood cannot hold the program
// in this loop.
constexpr int MAX_ACCEPTS_AT_ONCE = 64;
// How long the socket rests when descriptors run out and not even the
// waiting connection can be dropped.
constexpr int OUT_OF_FILES_PAUSE_MS = 100;

const QByteArray RAISE = QByteArrayLiteral("raise");
const QByteArray ACTIVATION_TOKEN = QByteArrayLiteral("activation-token=");
const QByteArray STARTUP_ID = QByteArrayLiteral("startup-id=");

int OpenSpare()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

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
}

CHandOverServer::~CHandOverServer()
{
    for (auto& [id, client] : m_clients) {
        delete client.notifier;
        ::close(client.fd);
    }
    if (m_fd >= 0) {
        delete m_acceptNotifier;
        ::close(m_fd);
        ::unlink(QFile::encodeName(m_path).constData());
    }
    if (m_spareFd >= 0)
        ::close(m_spareFd);
}

bool CHandOverServer::Listen(const QString& path)
{
    m_path = path;
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (size_t(name.size()) >= sizeof(address.sun_path)) {
        m_error = tr("%1: the path is too long for a socket").arg(path);
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    struct stat info{};
    if (::lstat(name.constData(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            m_error = tr("%1: something other than a socket is in its place").arg(path);
            return false;
        }
        ::unlink(name.constData());
    }
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        Fail(errno);
        return false;
    }
    // The socket's mode before it is bound becomes its file's: nobody else
    // may connect, not even for a moment.
    ::fchmod(m_fd, S_IRUSR | S_IWUSR);
    if (::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        Fail(errno);
        return false;
    }
    if (::listen(m_fd, MAX_CLIENTS) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        Fail(error);
        return false;
    }
    ::chmod(name.constData(), S_IRUSR | S_IWUSR);
    m_spareFd = OpenSpare();
    m_acceptNotifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_acceptNotifier, &QSocketNotifier::activated, this, &CHandOverServer::Accept);
    return true;
}

void CHandOverServer::Accept()
{
    if (m_spareFd < 0)
        m_spareFd = OpenSpare();
    for (int taken = 0; taken < MAX_ACCEPTS_AT_ONCE; ++taken) {
        const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno != EMFILE && errno != ENFILE)
                return;
            switch (DropWaiting()) {
            case Dropped::One:
                continue;
            case Dropped::NoneWaiting:
                return;
            case Dropped::Impossible:
                // Nothing can be taken now; listening on would only spin.
                m_acceptNotifier->setEnabled(false);
                QTimer::singleShot(OUT_OF_FILES_PAUSE_MS, this, [this] { m_acceptNotifier->setEnabled(true); });
                return;
            }
        }
        if (m_clients.size() >= size_t(MAX_CLIENTS)) {
            ::close(fd);
            continue;
        }
        const quint64 id = m_nextId++;
        Client& client = m_clients[id];
        client.fd = fd;
        client.notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connect(client.notifier, &QSocketNotifier::activated, this, [this, id] { Read(id); });
        QTimer::singleShot(IDLE_MS, client.notifier, [this, id] { Drop(id); });
    }
}

CHandOverServer::Dropped CHandOverServer::DropWaiting()
{
    if (m_spareFd < 0)
        return Dropped::Impossible;
    ::close(m_spareFd);
    const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    m_spareFd = OpenSpare();
    if (fd >= 0)
        return Dropped::One;
    return error == EAGAIN ? Dropped::NoneWaiting : Dropped::Impossible;
}

void CHandOverServer::Read(quint64 id)
{
    const auto found = m_clients.find(id);
    if (found == m_clients.end())
        return;
    Client& client = found->second;
    // Never more than the rest of a line's room.
    char buffer[MAX_LINE];
    const ssize_t count = ::read(client.fd, buffer, size_t(MAX_LINE - client.line.size()));
    if (count < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (count <= 0)
        return Drop(id);
    client.line.append(buffer, count);
    const qsizetype end = client.line.indexOf('\n');
    if (end < 0) {
        if (client.line.size() >= MAX_LINE)
            Drop(id);
        return;
    }
    const std::optional<CLaunchTokens> raise = ParseRaise(client.line.left(end));
    if (raise)
        m_raise(*raise);
    const QByteArray reply = (raise ? DONE : UNKNOWN) + '\n';
    // A client that has gone, or does not read, misses its reply.
    ::send(client.fd, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    Drop(id);
}

void CHandOverServer::Drop(quint64 id)
{
    const auto found = m_clients.find(id);
    if (found == m_clients.end())
        return;
    // Not deleted here: this may run inside the notifier's own signal.
    found->second.notifier->setEnabled(false);
    found->second.notifier->deleteLater();
    ::close(found->second.fd);
    m_clients.erase(found);
}

void CHandOverServer::Fail(int error)
{
    m_error = QStringLiteral("%1: %2").arg(m_path, QString::fromLocal8Bit(std::strerror(error)));
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
