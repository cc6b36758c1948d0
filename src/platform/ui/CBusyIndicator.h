#pragma once

#include "ui/CModalRuns.h"

#include <QElapsedTimer>
#include <QString>

#include <memory>

class QProgressDialog;

// Keeps the program alive through work that may take long on a large
// notebook (opening the file, saving, sorting, Find): a busy cursor once
// the work has taken a tenth of a second, a small progress window naming
// it once it has taken half a second, and every window repainted meanwhile.
// The work calls Step now and then, wherever it is; what the user does
// meanwhile is dropped, as a modal window drops it, and a close of the
// program waits for the work (the indicator is a modal run that cannot be
// cancelled).
class CBusyIndicator
{
public:
    explicit CBusyIndicator(QString what);
    ~CBusyIndicator();
    CBusyIndicator(const CBusyIndicator&) = delete;
    CBusyIndicator& operator=(const CBusyIndicator&) = delete;

    // How far the work of the innermost indicator is: done of total, or
    // (0 of 0) a small step of work that cannot tell; those are cheap
    // enough for every comparison of a sort. Nothing without an indicator.
    static void Step(qint64 done = 0, qint64 total = 0);

    // Tests: how long work runs before the cursor and the window come.
    static void SetThresholds(int busyMs, int progressMs);

private:
    class InputBlocker;

    void Update(qint64 done, qint64 total);

    static CBusyIndicator* s_current;
    static int s_busyMs;
    static int s_progressMs;

    QString m_what;
    CBusyIndicator* m_outer;
    CModalRuns::Scope m_run;
    QElapsedTimer m_clock;
    qint64 m_lastRefreshMs = -1;
    quint32 m_steps = 0;
    bool m_cursorSet = false;
    std::unique_ptr<InputBlocker> m_blocker;
    std::unique_ptr<QProgressDialog> m_window;
};
