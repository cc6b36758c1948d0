#include "kestrin-file/DataFileAccess.h"

#include "kestrin-file/Console.h"

#include "core/CDataFileLock.h"
#include "store/CKestrinDoc.h"

#include <QFileInfo>

DataFileAccess::DataFileAccess(Console& console)
    : m_console(console)
{
}

bool DataFileAccess::Open(CKestrinDoc& doc, const QString& path)
{
    if (doc.OpenDocument(path))
        return true;
    m_console.Fail(path, doc.ErrorString());
    return false;
}

bool DataFileAccess::LockForWriting(CDataFileLock& lock, const QString& path)
{
    switch (lock.TryLock(QStringLiteral("kestrin-file"))) {
    case CDataFileLock::Result::Locked:
        return true;
    case CDataFileLock::Result::HeldByAnother: {
        const std::optional<CDataFileLock::Holder>& holder = lock.GetHolder();
        const bool window = holder && holder->program == QStringLiteral("kestrin");
        m_console.Fail(path, (window ? QStringLiteral("%1 has this file open; close it there first")
                                     : QStringLiteral("%1 has this file open; try again once it has finished"))
                                 .arg(CDataFileLock::Describe(holder)));
        return false;
    }
    case CDataFileLock::Result::Failed:
        break;
    }
    // Nothing else can hold a lock that cannot be made. A folder that does
    // not exist holds no file to guard, and the write will say so.
    if (QFileInfo(QFileInfo(lock.LockPath()).absolutePath()).isDir())
        m_console.Error(QStringLiteral("warning: cannot guard %1 against Kestrin: %2").arg(path, lock.ErrorString()));
    return true;
}

bool DataFileAccess::SaveAs(CKestrinDoc& doc, const QString& path, CDataFileLock& lock)
{
    if (doc.GetPathName() != path)
        doc.DataFile().SetPathName(path);
    doc.DataFile().SetFileLock(&lock);
    if (!doc.SaveDocument()) {
        m_console.Fail(path, doc.ErrorString());
        return false;
    }
    // The notes are written; only the folder's flush may have failed.
    if (!doc.DataFile().GetSaveNotice().isEmpty())
        m_console.Error(QStringLiteral("warning: %1").arg(doc.DataFile().GetSaveNotice()));
    return true;
}
