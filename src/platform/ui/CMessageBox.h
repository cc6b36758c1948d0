#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

// Message boxes with no owner window: a message with one OK button, whose
// answer is not looked at, and a question with buttons of its own. Tests
// install a recorder in place of the boxes, so nothing appears and they see
// what would have been shown, and answer questions in advance.
class CMessageBox
{
public:
    using Recorder = std::function<void(const QString& text, const QString& caption)>;

    static void Show(const QString& text, const QString& caption);
    // A failure the program cannot go on after: the same line goes to
    // standard error, for whoever started the program from a terminal.
    static void ShowError(const QString& text, const QString& caption);
    // The index of the button chosen, left to right; closing the box, or
    // closing the program while it is up, chooses cancelIndex.
    static int Ask(const QString& text, const QString& caption, const QStringList& buttons, int cancelIndex);

    // An empty recorder brings the real boxes back.
    static void SetRecorder(Recorder recorder);
    // With a recorder: the answer to the next question, first in, first out.
    static void PushAnswer(int index);

private:
    static int TakeAnswer(const QString& text, int cancelIndex);

    static Recorder s_recorder;
    static std::deque<int> s_answers;
};
