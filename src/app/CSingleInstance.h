#pragma once

#include "platform/core/CDataFileLock.h"

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

// One Kestrin per data file. The first start on a file holds its lock and
// listens beside it; a later start on the same file asks the first to
// bring its window to the front and opens nothing itself.
class CSingleInstance : public QObject
{
public:
    explicit CSingleInstance(const QString& dataFilePath);

    enum class Claim {
        First,        // the file is ours
        HandedOver,   // another Kestrin has it and came to the front
        HolderSilent, // another Kestrin has it and did not answer
        Unlocked,     // no lock could be made; ErrorString says why
    };
    Claim ClaimFile();
    qint64 HolderProcess() const { return m_lock.HolderProcess(); }
    QString ErrorString() const { return m_lock.ErrorString(); }

    // The first start listens: each later start on the file calls raise.
    void Listen(std::function<void()> raise);

private:
    bool AskHolderToRaise() const;
    void Answer();

    CDataFileLock m_lock;
    QLocalServer* m_server = nullptr;
    std::function<void()> m_raise;
};
