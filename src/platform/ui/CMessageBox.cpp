#include "platform/ui/CMessageBox.h"

#include "platform/ui/CModalSeam.h"

#include <QMessageBox>

CMessageBox::Recorder CMessageBox::s_recorder;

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
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.exec();
}

void CMessageBox::SetRecorder(Recorder recorder)
{
    s_recorder = std::move(recorder);
}
