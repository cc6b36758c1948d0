#pragma once

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QMessageBox;

// Message boxes with no owner window: a message with one OK button, whose
// answer is not looked at, and a question with buttons of its own. Tests
// install a recorder in place of the boxes, so nothing appears and they see
// what would have been shown, and answer questions in advance by playing
// the user on the question's real box.
class CMessageBox
{
public:
    using Recorder = std::function<void(const QString& text, const QString& caption)>;
    // Plays the user on a question's box: clicks a button or presses a key.
    using BoxScript = std::function<void(QMessageBox& box)>;

    static void Show(const QString& text, const QString& caption);
    // A failure the program cannot go on after: the same line goes to
    // standard error, for whoever started the program from a terminal.
    static void ShowError(const QString& text, const QString& caption);
    // The index of the button chosen, left to right. Enter chooses
    // defaultIndex, which must be an answer that loses nothing; Escape,
    // closing the box, or closing the program while it is up, chooses
    // cancelIndex.
    static int Ask(const QString& text, const QString& caption, const QStringList& buttons, int defaultIndex,
                   int cancelIndex);

    // An empty recorder brings the real boxes back.
    static void SetRecorder(Recorder recorder);
    // With a recorder: how the next question is answered, first in, first
    // out. The script is handed the real box, shown without a modal loop,
    // and the button it chooses is the answer.
    static void PushAnswer(BoxScript script);

private:
    static Recorder s_recorder;
    static std::deque<BoxScript> s_answers;
};
