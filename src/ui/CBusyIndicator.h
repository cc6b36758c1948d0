#pragma once

#include "ui/CModalRuns.h"

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class QProgressDialog;
class QThread;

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
    // The work is a run among the program's modal runs while it lasts.
    CBusyIndicator(CModalRuns& runs, QString what);
    ~CBusyIndicator();
    CBusyIndicator(const CBusyIndicator&) = delete;
    CBusyIndicator& operator=(const CBusyIndicator&) = delete;

    // How far the work is: done of total, or (0 of 0) a small step of work
    // that cannot tell; those are cheap enough for every comparison of a
    // sort. From the worker thread of Run it only moves the bar.
    void Step(qint64 done = 0, qint64 total = 0);
    // Step, for a file's reads and writes.
    std::function<void(qint64 done, qint64 total)> Progress()
    {
        return [this](qint64 done, qint64 total) { Step(done, total); };
    }

    // Runs the work on a worker thread and gives back its result. This
    // thread meanwhile only keeps the windows painted and drops what the
    // user does, so nothing the work reads changes under it, and a close of
    // the program waits for it. Step, called from the work, moves the bar.
    template <class Work>
    std::invoke_result_t<Work> Run(Work work)
    {
        std::optional<std::invoke_result_t<Work>> result;
        RunOnWorker([&result, &work] { result.emplace(work()); });
        return std::move(*result);
    }

private:
    class InputBlocker;

    void Update(qint64 done, qint64 total);
    // The cursor, the input blocker and the window, as far as the work has
    // taken long enough for each; true once the cursor is up.
    bool Show(qint64 done, qint64 total);
    void RunOnWorker(const std::function<void()>& work);

    QString m_what;
    const CModalRuns::BusyDelays m_delays;
    CModalRuns::Scope m_run;
    // The thread that shows the indicator; any other is Run's worker.
    QThread* const m_owner;
    QElapsedTimer m_clock;
    qint64 m_lastRefreshMs = -1;
    quint32 m_steps = 0;
    // How far the work on the worker thread is.
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    bool m_cursorSet = false;
    std::unique_ptr<InputBlocker> m_blocker;
    std::unique_ptr<QProgressDialog> m_window;
};
