#pragma once

#include "core/CDataFileLock.h"

#include <QDeadlineTimer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CHandOverServer;
class CLaunchTokens;

// One Kestrin per data file. The first start on a file holds the lock
// beside it and listens on a socket in the user's runtime folder, whose
// path it writes into the lock file; a later start on the same file, by
// any path and from any environment, finds the socket there, asks the
// first to bring its window to the front, with the tokens its launcher gave
// it for that, and opens nothing itself.
class CSingleInstance
{
public:
    explicit CSingleInstance(const QString& dataFilePath);
    ~CSingleInstance();

    enum class Claim {
        First,        // the file is ours
        HandedOver,   // another Kestrin has it and came to the front
        HolderSilent, // another Kestrin has it and did not answer
        Held,         // another program has it; Holder says which
        Unlocked,     // no lock could be made; ErrorString says why
    };
    Claim ClaimFile();
    // After HolderSilent and Held: who has the file, when it said.
    const std::optional<CDataFileLock::Holder>& Holder() const { return m_lock.GetHolder(); }
    // After Unlocked, or a Listen that failed: why.
    const QString& ErrorString() const { return m_error; }
    // After First: what the user should know of where this start listens
    // (no private runtime folder); empty when all is as it should be.
    const QString& Notice() const { return m_notice; }

    // The first start listens: each later start on the file calls raise,
    // with that start's tokens, where the window system takes them (see
    // CLaunchTokens::Use). False, with ErrorString, when later starts cannot
    // reach it.
    bool Listen(std::function<void(const CLaunchTokens& tokens)> raise);

private:
    // One attempt to reach the holder and have it come forward, within the
    // deadline's time.
    bool AskHolderToRaise(const QString& serverPath, int timeoutMs) const;
    // The holder's answer to the request, as a line; nothing when it gave
    // none in time.
    static std::optional<QByteArray> Ask(const QString& serverPath, const QByteArray& request, const QDeadlineTimer& deadline);

    CDataFileLock m_lock;
    QString m_serverPath;
    QString m_error;
    QString m_notice;
    // After the lock, so that the socket goes before the lock that guards
    // its name.
    std::unique_ptr<CHandOverServer> m_server;
};
