#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <map>

class QSocketNotifier;

// Listens on a local socket, private to the user, for one-line requests
// of later starts. What a client can make it hold is bounded, whatever it
// sends and however many connect: a line longer than MAX_LINE, a client
// beyond MAX_CLIENTS and a client silent for IDLE_MS are dropped; and when
// the process runs out of file descriptors, the connection waiting is
// dropped and the socket keeps listening.
class CHandOverServer : public QObject
{
public:
    // A request is a word and, later, a short token.
    static constexpr qsizetype MAX_LINE = 1024;
    static constexpr int MAX_CLIENTS = 8;
    static constexpr int IDLE_MS = 2000;

    // Each request line, without its line feed, goes to answer, whose reply
    // goes back as a line before the connection is closed.
    using Answer = std::function<QByteArray(const QByteArray& request)>;
    explicit CHandOverServer(Answer answer);
    ~CHandOverServer() override;

    // Listens at path, replacing a socket left there by a run that ended
    // (the caller makes sure none is alive). False, with the reason, when
    // it cannot.
    bool Listen(const QString& path);
    const QString& ErrorString() const { return m_error; }
    int ClientCount() const { return int(m_clients.size()); }

private:
    struct Client
    {
        int fd = -1;
        QSocketNotifier* notifier = nullptr;
        QByteArray line;
    };

    enum class Dropped { One, NoneWaiting, Impossible };

    void Accept();
    // Out of descriptors: gives up the spare one to accept the connection
    // waiting and close it at once.
    Dropped DropWaiting();
    void Read(quint64 id);
    void Drop(quint64 id);
    void Fail(int error);

    Answer m_answer;
    QString m_path;
    QString m_error;
    int m_fd = -1;
    // Kept to be given up when descriptors run out, so that the
    // connection waiting can still be taken and closed.
    int m_spareFd = -1;
    QSocketNotifier* m_acceptNotifier = nullptr;
    std::map<quint64, Client> m_clients;
    quint64 m_nextId = 0;
};
