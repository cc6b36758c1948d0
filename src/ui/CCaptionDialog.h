#pragma once

#include <QCoreApplication>
#include <QDialog>

class CModalRuns;
class QLabel;
class QToolButton;

// What every dialog of the program shares: a caption strip across the top
// with the caption and a small OK button, the dialog's own form below it,
// and the keys. The caption's OK and Enter confirm, the close box and
// Escape cancel; Enter presses a push button that has the focus, or the
// form's default button where it has one. The OK is the last tab stop;
// a form without tab stops opens with the focus on it. Confirming
// validates first, and a dialog whose entries fail stays open with the
// focus on the failing box.
// The form is laid out on Body() by its Designer file, whose window title
// becomes the caption.
class CCaptionDialog : public QDialog
{
    Q_DECLARE_TR_FUNCTIONS(CCaptionDialog)

public:
    CCaptionDialog(CModalRuns& runs, QWidget* parent);

    // Validates, and ends the dialog as confirmed only when that succeeds.
    void accept() override;
    // The first end counts: a close of the program that cancels every
    // dialog must not undo an OK that came just before it.
    void done(int result) override;

protected:
    QWidget* Body() const { return m_pBody; }
    CModalRuns& Runs() const { return m_runs; }

    // Checks the entries in the dialog's own order, saying what is wrong;
    // true lets the dialog end as confirmed.
    virtual bool Validate() { return true; }
    // Whether a text of this length fits the box's limit; when it does not,
    // says so and puts the focus on the box.
    bool FitsLimit(QWidget& box, qsizetype length, int limit);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* MakeCaptionStrip();
    void FocusFirstTabStop();
    void PressEnter();

    CModalRuns& m_runs;
    QLabel* m_pCaption = nullptr;
    QToolButton* m_pOk = nullptr;
    QWidget* m_pBody = nullptr;
    bool m_bEnded = false;
};
