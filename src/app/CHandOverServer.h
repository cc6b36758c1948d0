#pragma once

#include "app/CLaunchTokens.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocalServer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QLocalSocket;

// Listens on a local socket, private to the user, for the one-line request
// of a later start to bring the window forward. What a client can make it
// hold is bounded, whatever it sends and however many connect: a line
// longer than MAX_LINE, a client beyond MAX_CLIENTS and a client silent for
// IDLE_MS are dropped. When the process runs out of file descriptors, Qt
// gives the socket up with the connections waiting on it; the server
// listens again at once, on the descriptor that frees, or, should even that
// be taken, after a rest, until a descriptor is free.
class CHandOverServer : public QLocalServer
{
    Q_DECLARE_TR_FUNCTIONS(CHandOverServer)

public:
    // A request is a word and up to two short tokens.
    static constexpr qsizetype MAX_LINE = 1024;
    static constexpr int MAX_CLIENTS = 8;
    static constexpr int IDLE_MS = 2000;

    // The request: "raise", then the later start's tokens that it has, as
    // "activation-token=TOKEN" and "startup-id=ID", each after a space.
    static QByteArray RaiseRequest(const CLaunchTokens& tokens);
    // The answer, as a line, to a request carried out, and to any other line
    // (a request with something that is no token among them too), which
    // changes nothing.
    static inline const QByteArray DONE = QByteArrayLiteral("ok");
    static inline const QByteArray UNKNOWN = QByteArrayLiteral("unknown request");

    // Each request to raise the window goes to raise, with the tokens it
    // carried, before the answer goes back and the connection is closed.
    using Raise = std::function<void(const CLaunchTokens& tokens)>;
    explicit CHandOverServer(Raise raise);

    // Listens at path, replacing a socket left there by a run that ended
    // (the caller makes sure none is alive). False, with the reason, when
    // it cannot.
    bool Listen(const QString& path);
    const QString& ErrorString() const { return m_error; }
    int ClientCount() const { return int(m_clients.size()); }

protected:
    // One too many is closed before anything is made of it.
    void incomingConnection(quintptr descriptor) override;

private:
    bool StartListening();
    void ListenAgain();
    void Take();
    void Read(QLocalSocket* client);
    // The tokens of a request to raise; nothing for any other line.
    static std::optional<CLaunchTokens> ParseRaise(const QByteArray& line);
    void Drop(QLocalSocket* client);

    Raise m_raise;
    QString m_path;
    QString m_error;
    QSet<QLocalSocket*> m_clients;
};
