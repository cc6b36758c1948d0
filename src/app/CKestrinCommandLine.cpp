#include "app/CKestrinCommandLine.h"

#include "KestrinProject.h"
#include "ui/CTranslations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLocale>

namespace {

// The options Qt's application objects and its X11 platform take from the
// command line on Linux, with one dash or two: those followed by a value
// (the next word, or the text after '='), and those that stand alone.
constexpr const char* QT_OPTIONS_WITH_VALUE[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowtitle",
    "qwindowicon", "geometry", "title", "icon", "session", "style", "stylesheet", "qmljsdebugger",
    "display", "name", "visual"};
constexpr const char* QT_FLAGS[] = {"reverse", "testability", "widgetcount", "qdevel", "qdebug", "nograb", "dograb"};

// Qt's options, known to the parser so that they and their values are no
// mistake, and left out of the help.
void AddQtOptions(QCommandLineParser& parser)
{
    const auto add = [&](const char* name, const QString& valueName) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), valueName);
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    };
    for (const char* name : QT_OPTIONS_WITH_VALUE)
        add(name, QStringLiteral("value"));
    for (const char* name : QT_FLAGS)
        add(name, QString());
}

// The first argument as it was typed that names the unknown option: the
// parser reports the name only, without its dashes or value.
QString TypedOption(const QStringList& arguments, const QString& name)
{
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QStringLiteral("--"))
            break;
        const qsizetype dashes = argument.startsWith(QStringLiteral("--")) ? 2 : 1;
        if (argument.startsWith(u'-') && argument.mid(dashes).section(u'=', 0, 0) == name)
            return argument;
    }
    return name;
}

} // namespace

std::optional<CKestrinCommandLine::Reply> CKestrinCommandLine::Answer(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Qt's own options are words after one dash: -reverse is an option of
    // its own, not -r -e -v ..., and so never asks for the version.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        tr("Kestrin keeps short notes by title and category in one data file,\n"
           "$XDG_DATA_HOME/Wrenfield/Kestrin/kestrin.dat. Qt's own options\n"
           "(-platform, -style, ...) are accepted; arguments that are not options\n"
           "have no effect."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, tr("Displays this help and exits."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    AddQtOptions(parser);

    const bool understood = parser.parse(arguments);
    // Help and the version answer even beside a mistake, as they always have.
    if (parser.isSet(help))
        return Reply{parser.helpText(), 0};
    if (parser.isSet(version))
        return Reply{QStringLiteral("kestrin %1\n").arg(QStringLiteral(KESTRIN_VERSION)), 0};
    if (understood)
        return std::nullopt;

    const QStringList unknown = parser.unknownOptionNames();
    const QString problem = unknown.isEmpty()
                                ? parser.errorText()
                                : tr("unknown option \"%1\"").arg(TypedOption(arguments, unknown.first()));
    return Reply{QStringLiteral("kestrin: %1\n%2").arg(problem, parser.helpText()), WRONG_CALL};
}

std::optional<CKestrinCommandLine::Reply> CKestrinCommandLine::Answer(int& argc, char** argv)
{
    // A core application only: it decodes the arguments and names the
    // program in the help text without touching any window system.
    const QCoreApplication application(argc, argv);
    // Most starts ask nothing of the command line: only a reply is worth
    // loading the translations for (the window loads its own).
    if (!Answer(QCoreApplication::arguments()))
        return std::nullopt;
    const CTranslations translations(QLocale().uiLanguages());
    return Answer(QCoreApplication::arguments());
}
