#pragma once

#include "core/CDataFileLock.h"

#include <QDeadlineTimer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CHandOverServer;
class CLaunchTokens;

// One Kestrin per data file. The first start on a file holds its lock and
// listens on a socket in the user's runtime folder, whose path it writes
// into the lock file beside the data file; a later start on the same file,
// by any path and from any environment, finds the socket there, asks the
// first to bring its window to the front, with the tokens its launcher gave
// it for that, and opens nothing itself. Should that lock file be gone, a
// later start looks for the socket where it would listen itself.
class CSingleInstance
{
public:
    explicit CSingleInstance(const QString& dataFilePath);
    ~CSingleInstance();

    enum class Claim {
        First,        // the file is ours
        HandedOver,   // another Kestrin has it and came to the front
        HolderSilent, // another Kestrin has it and did not answer
        HolderUnseen, // another Kestrin has it; where it listens is not known
        Held,         // another program has it; Holder says which
        Unlocked,     // no lock could be made; ErrorString says why
    };
    Claim ClaimFile();
    // After HolderSilent, HolderUnseen and Held: who has the file, when
    // that is known.
    const std::optional<CDataFileLock::Holder>& Holder() const { return m_lock.GetHolder(); }
    // After Unlocked, or a Listen that failed: why.
    const QString& ErrorString() const { return m_error; }
    // After First: what the user should know of where this start listens
    // (no private runtime folder); empty when all is as it should be.
    const QString& Notice() const { return m_notice; }
    // After First: why no lock file beside the data file names this start
    // (a folder that takes no new file); empty when one does.
    const QString& UnnamedReason() const { return m_lock.ErrorString(); }
    // The lock, which saves of the file carry over to the new file.
    CDataFileLock& Lock() { return m_lock; }

    // The first start listens: each later start on the file calls raise,
    // with that start's tokens, where the window system takes them (see
    // CLaunchTokens::Use). False, with ErrorString, when later starts cannot
    // reach it.
    bool Listen(std::function<void(const CLaunchTokens& tokens)> raise);

private:
    // One attempt to reach the holder and have it come forward, within the
    // deadline's time.
    bool AskHolderToRaise(const QString& serverPath, int timeoutMs) const;
    // A holder that the lock file does not name: one that listens where
    // this start would is asked to come forward.
    Claim ClaimFromUnnamedHolder(const QDeadlineTimer& deadline) const;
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
