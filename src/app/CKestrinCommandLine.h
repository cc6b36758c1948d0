#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks before the window system starts, so that it
// needs no display: --help, --version, or a wrong call. Qt's own options
// (-platform, -style, ...) and their values are taken as Qt takes them and
// left for the application to read when it starts; other words that are
// not options have no effect. The replies are in the user's language, as
// the window is.
class CKestrinCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CKestrinCommandLine)

public:
    // The exit status of a call the program does not understand.
    static constexpr int WRONG_CALL = 2;

    struct Reply
    {
        QString text;
        // 0 with a text for standard output; WRONG_CALL with one for
        // standard error.
        int exitStatus = 0;
    };

    // The reply to print when the arguments (the program's name first) ask
    // for help or the version, or are wrong; nothing when the program
    // should start.
    static std::optional<Reply> Answer(const QStringList& arguments);

    // The same for the process's own arguments, read through a core
    // application object, with the user's translations, that are gone
    // again when this returns.
    static std::optional<Reply> Answer(int& argc, char** argv);
};
