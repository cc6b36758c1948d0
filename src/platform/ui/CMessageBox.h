#pragma once

#include <QString>

#include <functional>

// A message box with no owner window and one OK button; what the user
// answers is not looked at. Tests install a recorder in place of the box,
// so nothing appears and they see what would have been shown.
class CMessageBox
{
public:
    using Recorder = std::function<void(const QString& text, const QString& caption)>;

    static void Show(const QString& text, const QString& caption);
    // An empty recorder brings the real box back.
    static void SetRecorder(Recorder recorder);

private:
    static Recorder s_recorder;
};
