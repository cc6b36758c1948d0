/*
 * Turns the command line into one call of a command class. The parser knows every command's
 * options at once; Run picks the command by the first positional argument from a fixed table,
 * rejects options that command does not list, counts its arguments and then calls its handler
 * through a member pointer. Each handler checks what the table cannot, fills in its request and
 * passes the shared console on. m_usage starts as the usage of all commands and is narrowed once
 * the command is known, so a usage error prints the usage that fits.
 */
#include "kestrin-file/FileTool.h"

#include "kestrin-file/CheckCommand.h"
#include "kestrin-file/DumpCommand.h"
#include "kestrin-file/ExitStatus.h"
#include "kestrin-file/JsonImportCommand.h"
#include "kestrin-file/export/ExportCommand.h"
#include "kestrin-file/export/ExportRequest.h"
#include "kestrin-file/import/ImportNotesCommand.h"

#include "KestrinProject.h"

#include <array>

namespace {

const QString PROGRAM = QStringLiteral("kestrin-file");
// The usage shown while no command has been recognised, as for a parse error or an unknown command
// name.
const QString ANY_COMMAND = QStringLiteral("check|dump|import|export|import-notes ARGUMENTS (see --help)");
// The name that stands for standard output, where the output is one stream.
const QString STANDARD_OUTPUT = QStringLiteral("-");
// Shared by import and import-notes, both of which write OUT as a data file.
const QString OUT_IS_A_DATA_FILE = QStringLiteral("OUT is a data file, and - (standard output) cannot be one");

// Qt's help keeps the description's lines as they are.
const QString DESCRIPTION = QStringLiteral(
    "Checks a Kestrin data file, dumps or exports its notes, or writes one from\n"
    "JSON or from the notes of other programs.\n"
    "\n"
    "Commands:\n"
    "  check FILE                 counts notes and categories, or says what is wrong\n"
    "  dump FILE                  writes the notes as JSON, a locked note's text as null\n"
    "  import JSON OUT            writes the data file OUT from JSON of the dump's shape;\n"
    "                             an existing OUT only with --force\n"
    "  export FILE --format markdown|text|json\n"
    "                             writes every note as a Markdown or text file in the\n"
    "                             folder --output names, or all as one JSON file\n"
    "                             (--output; without it, or with -, standard output);\n"
    "                             a locked note's text only with --reveal-locked and\n"
    "                             the password. Other files in the folder are never\n"
    "                             touched\n"
    "  import-notes SOURCE... OUT writes the data file OUT (or adds to it, --append)\n"
    "                             from the notes in the SOURCE files and folders: the\n"
    "                             .note files of Gnote and tomboy-ng, Markdown (.md)\n"
    "                             and text (.txt) files, one note each; what is not a\n"
    "                             regular file, or is over 64 MB, is skipped");

// Only these exact lower-case names are accepted; anything else gives nullopt, which Export
// reports as an unknown format.
std::optional<ExportRequest::Format> ParseFormat(const QString& name)
{
    if (name == u"markdown")
        return ExportRequest::Format::Markdown;
    if (name == u"text")
        return ExportRequest::Format::Text;
    if (name == u"json")
        return ExportRequest::Format::Json;
    return std::nullopt;
}

} // namespace

// One row of Run's table. options holds long names without dashes, compared with what the parser
// reports as given, so an option missing here is refused for that command.
struct FileTool::Command
{
    QString name;
    QString usage;
    qsizetype minArguments;
    qsizetype maxArguments; // -1: any number
    QStringList options;
    // Called on this with the positional arguments left after the command name.
    int (FileTool::*run)(const QStringList& arguments);
};

// Every option is registered on the one parser, whatever command it belongs to; which command may
// use which is checked only later, by StrayOption.
FileTool::FileTool()
    : m_pretty(QStringLiteral("pretty"), QStringLiteral("dump: one member or element a line, indented."))
    , m_utf8(QStringLiteral("utf8"), QStringLiteral("dump: letters outside ASCII as UTF-8, not \\u escapes."))
    , m_format(QStringLiteral("format"), QStringLiteral("export: markdown, text or json."), QStringLiteral("FORMAT"))
    , m_output(QStringLiteral("output"), QStringLiteral("export: the folder (markdown, text) or file (json) to write."),
               QStringLiteral("PATH"))
    , m_force(QStringLiteral("force"),
              QStringLiteral("export: replace existing files of the names the export writes, and no others; "
                             "import: replace an existing OUT."))
    , m_revealLocked(QStringLiteral("reveal-locked"),
                     QStringLiteral("export: locked notes' text in plain form, after the password."))
    , m_passwordFile(QStringLiteral("password-file"),
                     QStringLiteral("export: read the password from the first line of FILE, not the terminal."),
                     QStringLiteral("FILE"))
    , m_append(QStringLiteral("append"), QStringLiteral("import-notes: add the notes at the end of the existing OUT."))
    , m_usage(ANY_COMMAND)
{
    m_parser.setApplicationDescription(DESCRIPTION);
    m_parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("One of the commands above."),
                                   QStringLiteral("COMMAND ARGUMENTS"));
    m_parser.addOptions({m_pretty, m_utf8, m_format, m_output, m_force, m_revealLocked, m_passwordFile, m_append});
}

int FileTool::Run(const QStringList& arguments)
{
    // Built once. The argument range is checked inclusively: import takes exactly 2, while
    // import-notes takes 2 or more because -1 lifts the upper bound.
    static const std::array<Command, 5> commands{{
        {QStringLiteral("check"), QStringLiteral("check FILE"), 1, 1, {}, &FileTool::Check},
        {QStringLiteral("dump"), QStringLiteral("dump FILE [--pretty] [--utf8]"), 1, 1,
         {QStringLiteral("pretty"), QStringLiteral("utf8")}, &FileTool::Dump},
        {QStringLiteral("import"), QStringLiteral("import JSON OUT [--force]"), 2, 2, {QStringLiteral("force")},
         &FileTool::Import},
        {QStringLiteral("export"),
         QStringLiteral("export FILE --format markdown|text|json [--output PATH] [--force] "
                        "[--reveal-locked [--password-file FILE]]"),
         1, 1,
         {QStringLiteral("format"), QStringLiteral("output"), QStringLiteral("force"), QStringLiteral("reveal-locked"),
          QStringLiteral("password-file")},
         &FileTool::Export},
        {QStringLiteral("import-notes"), QStringLiteral("import-notes SOURCE... OUT [--append]"), 2, -1,
         {QStringLiteral("append")}, &FileTool::ImportNotes},
    }};

    const QCommandLineOption help = m_parser.addHelpOption();
    const QCommandLineOption version = m_parser.addVersionOption();
    // parse, unlike process, neither exits nor prints; an unknown option or a missing value comes
    // back as errorText, shown with the all-commands usage.
    if (!m_parser.parse(arguments))
        return UsageError(m_parser.errorText());
    // Help and version return here, before the command table, so these two options never count as
    // stray.
    if (m_parser.isSet(help))
        return m_console.Print(m_parser.helpText().toLocal8Bit()) ? EXIT_DONE : EXIT_FAILED;
    if (m_parser.isSet(version)) {
        const QString line = QStringLiteral("%1 %2\n").arg(PROGRAM, QStringLiteral(KESTRIN_VERSION));
        return m_console.Print(line.toLocal8Bit()) ? EXIT_DONE : EXIT_FAILED;
    }

    // parse has already skipped the program name, so the first positional argument is the command
    // name.
    QStringList positional = m_parser.positionalArguments();
    if (positional.isEmpty())
        return UsageError(QStringLiteral("no command given"));
    const QString name = positional.takeFirst();
    for (const Command& command : commands) {
        if (command.name != name)
            continue;
        // Set before any further check, so the errors below show this command's usage and not the
        // general one.
        m_usage = command.usage;
        const QString stray = StrayOption(command);
        if (!stray.isEmpty())
            return UsageError(QStringLiteral("--%1 is not an option of %2").arg(stray, name));
        // For example, import with three positionals fails since 3 > 2, and import-notes with only
        // one fails its minimum of 2.
        if (positional.size() < command.minArguments
            || (command.maxArguments >= 0 && positional.size() > command.maxArguments))
            return UsageError(QStringLiteral("wrong number of arguments for %1").arg(name));
        return (this->*command.run)(positional);
    }
    // Reached only when no row matched; m_usage is still ANY_COMMAND here.
    return UsageError(QStringLiteral("unknown command \"%1\"").arg(name));
}

int FileTool::Check(const QStringList& arguments)
{
    // at(0) exists because check's minimum is one argument.
    return CheckCommand(m_console).Run(arguments.at(0));
}

int FileTool::Dump(const QStringList& arguments)
{
    JsonDocumentWriter::Options options;
    options.pretty = m_parser.isSet(m_pretty);
    options.utf8 = m_parser.isSet(m_utf8);
    return DumpCommand(m_console).Run(arguments.at(0), options);
}

int FileTool::Import(const QStringList& arguments)
{
    // OUT must name a real file; the JSON source itself is passed on unchecked.
    if (arguments.at(1) == STANDARD_OUTPUT)
        return UsageError(OUT_IS_A_DATA_FILE);
    return JsonImportCommand(m_console).Run(arguments.at(0), arguments.at(1), m_parser.isSet(m_force));
}

int FileTool::Export(const QStringList& arguments)
{
    if (!m_parser.isSet(m_format))
        return UsageError(QStringLiteral("export needs --format"));
    // A --format given with an unknown value is caught here; a missing --format was caught just
    // above.
    const std::optional<ExportRequest::Format> format = ParseFormat(m_parser.value(m_format));
    if (!format)
        return UsageError(QStringLiteral("unknown format \"%1\"").arg(m_parser.value(m_format)));
    ExportRequest request;
    request.dataFile = arguments.at(0);
    request.format = *format;
    request.output = m_parser.value(m_output);
    request.force = m_parser.isSet(m_force);
    request.revealLocked = m_parser.isSet(m_revealLocked);
    request.passwordFile = m_parser.value(m_passwordFile);
    // --output given with an empty value, as with an empty string, is refused here rather than
    // read as standard output.
    if (m_parser.isSet(m_output) && request.output.isEmpty())
        return UsageError(QStringLiteral("--output needs a path"));
    const bool folderFormat = request.format != ExportRequest::Format::Json;
    // This must come before "-" is cleared below; otherwise a markdown or text export given "-"
    // would be rejected as needing --output instead of with this message.
    if (folderFormat && request.output == STANDARD_OUTPUT)
        return UsageError(QStringLiteral("a %1 export writes a folder, and - (standard output) cannot be one")
                              .arg(m_parser.value(m_format)));
    if (folderFormat && request.output.isEmpty())
        return UsageError(QStringLiteral("a %1 export needs --output FOLDER").arg(m_parser.value(m_format)));
    // A JSON export is one stream: "-" is standard output, as no --output is.
    if (request.output == STANDARD_OUTPUT)
        request.output.clear();
    if (request.output.isEmpty() && request.force)
        return UsageError(QStringLiteral("--force needs --output FILE"));
    // A password file is only read when locked text is revealed, so it is refused on its own or
    // with an empty name.
    if (m_parser.isSet(m_passwordFile) && (!request.revealLocked || request.passwordFile.isEmpty()))
        return UsageError(QStringLiteral("--password-file needs --reveal-locked and a file name"));
    return ExportCommand(m_console).Run(request);
}

int FileTool::ImportNotes(const QStringList& arguments)
{
    // Copied because arguments is const; the last argument is OUT, and the minimum of 2 leaves at
    // least one source.
    QStringList sources = arguments;
    const QString dataFile = sources.takeLast();
    if (dataFile == STANDARD_OUTPUT)
        return UsageError(OUT_IS_A_DATA_FILE);
    return ImportNotesCommand(m_console).Run(sources, dataFile, m_parser.isSet(m_append));
}

QString FileTool::StrayOption(const Command& command) const
{
    // Options are checked in the order the parser reports them, and the first one this command
    // does not list is the one named in the error.
    for (const QString& option : m_parser.optionNames()) {
        if (!command.options.contains(option))
            return option;
    }
    return QString();
}

// Writes two lines: the problem with the program-name prefix, then the usage line through
// ErrorLine, which adds no second prefix.
int FileTool::UsageError(const QString& problem)
{
    m_console.Error(problem);
    m_console.ErrorLine(QStringLiteral("usage: %1 %2").arg(PROGRAM, m_usage));
    return EXIT_USAGE;
}
