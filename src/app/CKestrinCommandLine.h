#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The two questions the command line can ask, --help and --version, answered
// before the window system starts so that they need no display. Every other
// argument is left alone: Qt takes its own options (-platform, -style, ...)
// when the application starts, and the rest have no effect.
class CKestrinCommandLine
{
public:
    // The text to print when the arguments (the program's name first) ask
    // for help or the version; nothing when the program should start.
    static std::optional<QString> Answer(const QStringList& arguments);

    // The same for the process's own arguments, read through a core
    // application object that is gone again when this returns.
    static std::optional<QString> Answer(int& argc, char** argv);
};
