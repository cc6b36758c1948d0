#pragma once

#include <QString>
#include <QtGlobal>

#include <exception>
#include <string>

// Why an archive could not be read or written, and where. Thrown inside the
// codec and the document base only: the document's open and save catch it
// and turn it into a message, so the program's own code never sees it.
class CArchiveException : public std::exception
{
public:
    // offset is the byte of the file the problem was found at, or -1 when a
    // place in the file means nothing (a failing device, for instance).
    CArchiveException(QString reason, qint64 offset);

    const QString& Reason() const { return m_reason; }
    qint64 Offset() const { return m_offset; }

    // "reason at byte N", or just the reason when there is no offset.
    QString Describe() const;

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    QString m_reason;
    qint64 m_offset;
    std::string m_what;
};
