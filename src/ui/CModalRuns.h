#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

class QDialog;

// Every modal window of the program comes up here: dialogs, messages and
// questions. The runs under way are known, innermost last, so that closing
// the program can end them all as cancelled before anything they work on
// goes away.
//
// A test takes the place of the user: each dialog or question takes the
// next script, first in, first out, and the script drives the real window
// (fills its boxes, presses OK, the close box, Enter or Escape) instead of
// a modal loop. A recorder takes the place of messages, so nothing appears
// and the test sees what would have been shown. In strict mode a dialog,
// question or message that finds nothing to answer it counts as unanswered
// and returns at once rather than waiting for a user.
class CModalRuns : public QObject
{
    Q_OBJECT

public:
    using Script = std::function<void(QDialog& window)>;
    using Recorder = std::function<void(const QString& text, const QString& caption)>;

    // Registers a run for as long as it lives, with how to cancel it; a
    // run that cannot be cancelled is long work (a save, a sort).
    class Scope
    {
    public:
        Scope(CModalRuns& runs, std::function<void()> cancel);
        explicit Scope(CModalRuns& runs);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        CModalRuns& m_runs;
        const bool m_work;
    };

    // Runs the dialog modally: its end code (QDialog::Accepted when
    // confirmed), or -1 when a strict test left it unanswered.
    int Run(QDialog& dialog);
    // A message with one OK button, whose answer is not looked at.
    void Show(const QString& text, const QString& caption);
    // The index of the button chosen, left to right. Enter chooses
    // defaultIndex, which must be an answer that loses nothing; Escape,
    // closing the box, or closing the program while it is up, chooses
    // cancelIndex.
    int Ask(const QString& text, const QString& caption, const QStringList& buttons, int defaultIndex,
            int cancelIndex);

    bool Any() const { return !m_cancels.empty(); }
    // Whether long work is under way: nothing that reads or writes the
    // notes may start until it ends.
    bool Working() const { return m_works > 0; }
    // Cancels every run, innermost first. A run ends when control returns
    // to its loop; until CloseFinished, new runs end at once as cancelled,
    // so no handler that is unwinding can start another.
    void CancelAll();
    bool IsClosing() const { return m_bClosing; }
    void CloseFinished() { m_bClosing = false; }

    // Tests: the next dialog's or question's user.
    void Push(Script script);
    qsizetype PendingCount() const { return static_cast<qsizetype>(m_scripts.size()); }
    void SetStrict(bool strict) { m_bStrict = strict; }
    // How many dialogs, questions and messages found no answer.
    int UnansweredCount() const { return m_nUnanswered; }
    // An empty recorder brings the real message boxes back.
    void SetRecorder(Recorder recorder) { m_recorder = std::move(recorder); }

    // How long work runs before the busy cursor and the progress window
    // come (CBusyIndicator); tests shorten them.
    struct BusyDelays
    {
        int busyMs = 100;
        int progressMs = 500;
    };
    const BusyDelays& GetBusyDelays() const { return m_busyDelays; }
    void SetBusyDelays(const BusyDelays& delays) { m_busyDelays = delays; }

signals:
    // The last run under way has ended; its caller has not yet returned.
    void runsEnded();

private:
    Script TakeNext();
    void ReportUnanswered(const QString& what);
    // Shows the window without a modal loop and lets the script be its user.
    static void RunScript(QDialog& window, const Script& script);

    std::vector<std::function<void()>> m_cancels;
    int m_works = 0;
    bool m_bClosing = false;
    std::deque<Script> m_scripts;
    Recorder m_recorder;
    bool m_bStrict = false;
    int m_nUnanswered = 0;
    BusyDelays m_busyDelays;
};
