#include "platform/ui/CMessageBox.h"

#include "platform/ui/CModalRuns.h"
#include "platform/ui/CModalSeam.h"

#include <QCoreApplication>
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

// Shows the box without a modal loop and lets the script be its user.
int AnswerByScript(QuestionBox& question, const CMessageBox::BoxScript& script)
{
    question.Box().show();
    question.Box().activateWindow();
    // Activation arrives as an event; the script presses keys where the
    // focus is.
    QCoreApplication::processEvents();
    script(question.Box());
    return question.Answer();
}

} // namespace

CMessageBox::Recorder CMessageBox::s_recorder;
std::deque<CMessageBox::BoxScript> CMessageBox::s_answers;

void CMessageBox::Show(const QString& text, const QString& caption)
{
    if (s_recorder) {
        s_recorder(text, caption);
        return;
    }
    // A test that forgot its recorder must fail, not wait for a click.
    if (CModalSeam::IsStrict()) {
        CModalSeam::ReportUnanswered(QStringLiteral("message box \"%1\"").arg(text));
        return;
    }
    // While the program closes no box comes up; what it would say still
    // reaches the user.
    if (CModalRuns::IsClosing()) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    const CModalRuns::Scope run([&box] { box.reject(); });
    box.exec();
}

void CMessageBox::ShowError(const QString& text, const QString& caption)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    Show(text, caption);
}

int CMessageBox::Ask(const QString& text, const QString& caption, const QStringList& buttons, int defaultIndex,
                     int cancelIndex)
{
    if (s_recorder) {
        s_recorder(text, caption);
        if (s_answers.empty()) {
            CModalSeam::ReportUnanswered(QStringLiteral("question \"%1\"").arg(text));
            return cancelIndex;
        }
        const BoxScript script = std::move(s_answers.front());
        s_answers.pop_front();
        QuestionBox question(text, caption, buttons, defaultIndex, cancelIndex);
        return AnswerByScript(question, script);
    }
    if (CModalSeam::IsStrict()) {
        CModalSeam::ReportUnanswered(QStringLiteral("question \"%1\"").arg(text));
        return cancelIndex;
    }
    if (CModalRuns::IsClosing())
        return cancelIndex;
    QuestionBox question(text, caption, buttons, defaultIndex, cancelIndex);
    const CModalRuns::Scope run([&question] { question.Box().reject(); });
    question.Box().exec();
    return question.Answer();
}

void CMessageBox::SetRecorder(Recorder recorder)
{
    s_recorder = std::move(recorder);
    if (!s_recorder)
        s_answers.clear();
}

void CMessageBox::PushAnswer(BoxScript script)
{
    s_answers.push_back(std::move(script));
}
