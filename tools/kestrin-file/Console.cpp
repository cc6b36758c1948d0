/*
 * Wraps the process's standard output and standard error in QFile objects; every problem line
 * passes through Error and ErrorLine, which encode it in the local 8-bit encoding and flush at
 * once.
 */
#include "kestrin-file/Console.h"

#include "kestrin-file/ExitStatus.h"

#include <cstdio>

Console::Console()
{
    m_out.open(stdout, QIODevice::WriteOnly);
    m_err.open(stderr, QIODevice::WriteOnly);
}

bool Console::Print(const QByteArray& output)
{
    // A short write counts as a failure too, so partial output is reported rather than passed over
    // silently.
    if (m_out.write(output) == output.size() && m_out.flush())
        return true;
    Fail(QStringLiteral("standard output"), m_out.errorString());
    return false;
}

int Console::Fail(const QString& subject, const QString& problem)
{
    Error(QStringLiteral("%1: %2").arg(subject, problem));
    return EXIT_FAILED;
}

void Console::Error(const QString& line)
{
    ErrorLine(QStringLiteral("kestrin-file: %1").arg(line));
}

void Console::ErrorLine(const QString& line)
{
    m_err.write((line + u'\n').toLocal8Bit());
    m_err.flush();
}
