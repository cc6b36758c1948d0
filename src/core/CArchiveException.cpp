#include "core/CArchiveException.h"

CArchiveException::CArchiveException(QString reason, qint64 offset)
    : m_reason(std::move(reason))
    , m_offset(offset)
    , m_what(Describe().toStdString())
{
}

QString CArchiveException::Describe() const
{
    if (m_offset < 0)
        return m_reason;
    // One pass: a reason may quote the file, "%1" included.
    return QStringLiteral("%1 at byte %2").arg(m_reason, QString::number(m_offset));
}
