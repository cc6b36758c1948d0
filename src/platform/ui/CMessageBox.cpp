#include "platform/ui/CMessageBox.h"

#include "platform/ui/CModalRuns.h"
#include "platform/ui/CModalSeam.h"

#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

CMessageBox::Recorder CMessageBox::s_recorder;
std::deque<int> CMessageBox::s_answers;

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

int CMessageBox::Ask(const QString& text, const QString& caption, const QStringList& buttons, int cancelIndex)
{
    if (s_recorder) {
        s_recorder(text, caption);
        return TakeAnswer(text, cancelIndex);
    }
    if (CModalSeam::IsStrict()) {
        CModalSeam::ReportUnanswered(QStringLiteral("question \"%1\"").arg(text));
        return cancelIndex;
    }
    if (CModalRuns::IsClosing())
        return cancelIndex;
    QMessageBox box(QMessageBox::Question, caption, text);
    QList<QAbstractButton*> added;
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const auto role = i == cancelIndex ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        added.append(box.addButton(buttons[i], role));
    }
    box.setEscapeButton(added.value(cancelIndex));
    const CModalRuns::Scope run([&box] { box.reject(); });
    box.exec();
    const qsizetype chosen = added.indexOf(box.clickedButton());
    return chosen < 0 ? cancelIndex : int(chosen);
}

int CMessageBox::TakeAnswer(const QString& text, int cancelIndex)
{
    if (s_answers.empty()) {
        CModalSeam::ReportUnanswered(QStringLiteral("question \"%1\"").arg(text));
        return cancelIndex;
    }
    const int answer = s_answers.front();
    s_answers.pop_front();
    return answer;
}

void CMessageBox::SetRecorder(Recorder recorder)
{
    s_recorder = std::move(recorder);
    if (!s_recorder)
        s_answers.clear();
}

void CMessageBox::PushAnswer(int index)
{
    s_answers.push_back(index);
}
