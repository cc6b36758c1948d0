/*
 * Reports messages and tells the program's stage. Tell chooses between a message box and standard
 * error by whether anybody is attending, Warn always writes one line to standard error, and Fail
 * does both.
 */
#include "app/CProgramLife.h"

#include "ui/CModalRuns.h"

#include <cstdio>

namespace {
const QString CAPTION = QStringLiteral("Kestrin");
} // namespace

CProgramLife::CProgramLife(CModalRuns& runs)
    : m_runs(runs)
{
}

bool CProgramLife::IsUnattended() const
{
    // Closing is not in this list: a close the user asked for still has someone to answer its
    // questions.
    switch (m_stage) {
    case Stage::StartingCloseAsked:
    case Stage::ClosingUnattended:
    case Stage::SavingForSession:
    case Stage::Ending:
        return true;
    default:
        return false;
    }
}

bool CProgramLife::IsRunning() const
{
    // This counts as running from Running through Ending, the closing and saving stages included.
    return m_stage != Stage::Starting && m_stage != Stage::StartingCloseAsked && m_stage != Stage::Stopped;
}

void CProgramLife::Tell(const QString& text) const
{
    if (IsUnattended())
        Warn(text);
    else
        m_runs.Show(text, CAPTION);
}

void CProgramLife::Warn(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

void CProgramLife::Fail(const QString& text) const
{
    Warn(text);
    m_runs.Show(text, CAPTION);
}
