#include "ui/CModalRuns.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

// A question's box: its buttons left to right, Enter on the default one,
// Escape and the close box on the cancel one.
class QuestionBox
{
public:
    QuestionBox(const QString& text, const QString& caption, const QStringList& buttons, int defaultIndex,
                int cancelIndex)
        : m_box(QMessageBox::Question, caption, text)
        , m_cancelIndex(cancelIndex)
    {
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const auto role = i == cancelIndex ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
            m_buttons.append(m_box.addButton(buttons[i], role));
        }
        // Left to Qt, the default would be the first button.
        m_box.setDefaultButton(m_buttons.value(defaultIndex));
        m_box.setEscapeButton(m_buttons.value(cancelIndex));
    }

    QMessageBox& Box() { return m_box; }

    int Answer() const
    {
        const qsizetype chosen = m_buttons.indexOf(qobject_cast<QPushButton*>(m_box.clickedButton()));
        return chosen < 0 ? m_cancelIndex : int(chosen);
    }

private:
    QMessageBox m_box;
    QList<QPushButton*> m_buttons;
    int m_cancelIndex;
};

} // namespace

CModalRuns::Scope::Scope(CModalRuns& runs, std::function<void()> cancel)
    : m_runs(runs)
    , m_work(false)
{
    m_runs.m_cancels.push_back(std::move(cancel));
}

CModalRuns::Scope::Scope(CModalRuns& runs)
    : m_runs(runs)
    , m_work(true)
{
    m_runs.m_cancels.push_back([] {});
    ++m_runs.m_works;
}

CModalRuns::Scope::~Scope()
{
    m_runs.m_cancels.pop_back();
    if (m_work)
        --m_runs.m_works;
    if (m_runs.m_cancels.empty())
        emit m_runs.runsEnded();
}

int CModalRuns::Run(QDialog& dialog)
{
    // While the program closes, a handler that is still unwinding must
    // not start another run.
    if (m_bClosing)
        return QDialog::Rejected;
    const Script script = TakeNext();
    if (!script && m_bStrict) {
        ReportUnanswered(QStringLiteral("dialog \"%1\"").arg(dialog.windowTitle()));
        return -1;
    }
    const Scope run(*this, [&dialog] { dialog.reject(); });
    if (!script)
        return dialog.exec();
    RunScript(dialog, script);
    // A dialog the script leaves open ends as cancelled.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

void CModalRuns::Show(const QString& text, const QString& caption)
{
    if (m_recorder) {
        m_recorder(text, caption);
        return;
    }
    // A test that forgot its recorder must fail, not wait for a click.
    if (m_bStrict) {
        ReportUnanswered(QStringLiteral("message box \"%1\"").arg(text));
        return;
    }
    // While the program closes no box comes up; what it would say still
    // reaches the user.
    if (m_bClosing) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    const Scope run(*this, [&box] { box.reject(); });
    box.exec();
}

int CModalRuns::Ask(const QString& text, const QString& caption, const QStringList& buttons, int defaultIndex,
                    int cancelIndex)
{
    if (m_recorder)
        m_recorder(text, caption);
    QuestionBox question(text, caption, buttons, defaultIndex, cancelIndex);
    if (const Script script = TakeNext()) {
        RunScript(question.Box(), script);
        return question.Answer();
    }
    if (m_recorder || m_bStrict) {
        ReportUnanswered(QStringLiteral("question \"%1\"").arg(text));
        return cancelIndex;
    }
    if (m_bClosing)
        return cancelIndex;
    const Scope run(*this, [&question] { question.Box().reject(); });
    question.Box().exec();
    return question.Answer();
}

void CModalRuns::CancelAll()
{
    m_bClosing = true;
    // A copy: a cancel may end its run at once.
    const std::vector<std::function<void()>> cancels = m_cancels;
    for (auto cancel = cancels.rbegin(); cancel != cancels.rend(); ++cancel)
        (*cancel)();
}

void CModalRuns::Push(Script script)
{
    m_scripts.push_back(std::move(script));
}

CModalRuns::Script CModalRuns::TakeNext()
{
    if (m_scripts.empty())
        return {};
    Script script = std::move(m_scripts.front());
    m_scripts.pop_front();
    return script;
}

void CModalRuns::ReportUnanswered(const QString& what)
{
    ++m_nUnanswered;
    qWarning().noquote() << "No test answer for" << what;
}

void CModalRuns::RunScript(QDialog& window, const Script& script)
{
    window.show();
    window.activateWindow();
    // Activation arrives as an event; the script types where the focus is.
    QCoreApplication::processEvents();
    script(window);
}
