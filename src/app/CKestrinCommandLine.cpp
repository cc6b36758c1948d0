#include "app/CKestrinCommandLine.h"

#include "KestrinProject.h"

#include <QCommandLineParser>
#include <QCoreApplication>

std::optional<QString> CKestrinCommandLine::Answer(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's own options are words after one dash: -reverse is an option of
    // its own, not -r -e -v ..., and so never asks for the version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Kestrin keeps short notes by title and category in one data file,\n"
                       "$XDG_DATA_HOME/Wrenfield/Kestrin/kestrin.dat. Qt's own options\n"
                       "(-platform, -style, ...) are accepted; other arguments have no effect."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();

    // Options the parser does not know belong to Qt or mean nothing; they
    // are no error here.
    parser.parse(arguments);
    if (parser.isSet(help))
        return parser.helpText();
    if (parser.isSet(version))
        return QStringLiteral("kestrin %1\n").arg(QStringLiteral(KESTRIN_VERSION));
    return std::nullopt;
}

std::optional<QString> CKestrinCommandLine::Answer(int& argc, char** argv)
{
    // A core application only: it decodes the arguments and names the
    // program in the help text without touching any window system.
    const QCoreApplication application(argc, argv);
    return Answer(QCoreApplication::arguments());
}
