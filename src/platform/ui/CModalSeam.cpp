/*
 * Keeps the test scripts for modal runs in one program-wide first-in, first-out queue, with a
 * strict flag and a count of runs left unanswered.
 */
#include "platform/ui/CModalSeam.h"

#include <QDebug>

std::deque<CModalSeam::Script> CModalSeam::s_scripts;
bool CModalSeam::s_bStrict = false;
int CModalSeam::s_nUnanswered = 0;

void CModalSeam::Push(Script script)
{
    s_scripts.push_back(std::move(script));
}

CModalSeam::Script CModalSeam::TakeNext()
{
    // An empty queue gives an empty std::function, which a caller tests as false.
    if (s_scripts.empty())
        return {};
    Script script = std::move(s_scripts.front());
    s_scripts.pop_front();
    return script;
}

qsizetype CModalSeam::PendingCount()
{
    return static_cast<qsizetype>(s_scripts.size());
}

void CModalSeam::SetStrict(bool strict)
{
    s_bStrict = strict;
}

bool CModalSeam::IsStrict()
{
    return s_bStrict;
}

void CModalSeam::ReportUnanswered(const QString& what)
{
    ++s_nUnanswered;
    qWarning().noquote() << "No test answer for" << what;
}

int CModalSeam::UnansweredCount()
{
    return s_nUnanswered;
}

void CModalSeam::Reset()
{
    s_scripts.clear();
    s_bStrict = false;
    // Reset clears all three together, so no queued script, strict flag or count reaches the next
    // test.
    s_nUnanswered = 0;
}
