#include "platform/core/CDocument.h"

#include "platform/core/CArchive.h"
#include "platform/core/CSaveFile.h"

#include <QFile>

bool CDocument::OpenDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_lastError = file.errorString();
        return false;
    }
    if (file.size() > 0) {
        try {
            CArchive ar(file, CArchive::Load);
            Persist(ar);
        } catch (const CArchiveException& error) {
            m_lastError = error.Describe();
            return false;
        }
    }
    SetPathName(path);
    ClearModified();
    return true;
}

bool CDocument::SaveDocument()
{
    CSaveFile file(m_path);
    if (!file.Open()) {
        m_lastError = file.ErrorString();
        return false;
    }
    try {
        CArchive ar(file.Device(), CArchive::Store);
        Persist(ar);
        ar.Flush();
    } catch (const CArchiveException& error) {
        m_lastError = error.Describe();
        return false;
    }
    if (!file.Commit()) {
        m_lastError = file.ErrorString();
        return false;
    }
    ClearModified();
    return true;
}

bool CDocument::QueryClose()
{
    return !HasChanges();
}

void CDocument::Close()
{
    if (m_closeHandler)
        m_closeHandler();
}
