#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QString>

class CModalRuns;

// Where the program is in its life, and so how it reports: with a message
// box while somebody is there to answer, on standard error while nobody is
// (a close a signal asked for, the session's save, the end of the
// program), and both for a failure the program cannot go on after. The
// application owns the one life; the main window reads it and asks it for
// a close.
class CProgramLife : public QObject
{
    Q_OBJECT

public:
    enum class Stage {
        // The data file is read and the window made.
        Starting,
        // A close was asked for while starting; it comes once the window
        // is up.
        StartingCloseAsked,
        // The event loop runs and a user is there to answer.
        Running,
        // A close the user asked for waits for the dialogs to end.
        Closing,
        // A close a signal asked for waits for the dialogs to end.
        ClosingUnattended,
        // The session manager waits for the notes to be saved.
        SavingForSession,
        // The program ends now, whether or not its notes could be saved.
        Ending,
        // The event loop has returned.
        Stopped,
    };

    explicit CProgramLife(CModalRuns& runs);

    Stage GetStage() const { return m_stage; }
    void SetStage(Stage stage) { m_stage = stage; }
    // Whether nobody is there to answer: no box comes up, and a file
    // another program changed is kept beside.
    bool IsUnattended() const;
    bool IsEnding() const { return m_stage == Stage::Ending; }
    // Whether the event loop runs: the notes are the user's to lose.
    bool IsRunning() const;

    // Asks for the program's one close; the application carries it out.
    void RequestClose(bool unattended) { emit closeRequested(unattended); }

    // What the user should know: a message box, or standard error while
    // nobody is there to answer.
    void Tell(const QString& text) const;
    // A notice for whoever started the program from a terminal only.
    static void Warn(const QString& text);
    // A failure the program cannot go on after: a message box, and the
    // same line on standard error.
    void Fail(const QString& text) const;

signals:
    void closeRequested(bool unattended);

private:
    CModalRuns& m_runs;
    Stage m_stage = Stage::Starting;
};
