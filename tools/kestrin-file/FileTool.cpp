#include "kestrin-file/FileTool.h"

#include "kestrin-file/JsonDocumentReader.h"
#include "kestrin-file/JsonDocumentWriter.h"

#include "platform/core/CDataFileLock.h"
#include "store/CKestrinDoc.h"

#include "KestrinProject.h"

#include <QCommandLineParser>

#include <array>
#include <cstdio>

namespace {

const QString PROGRAM = QStringLiteral("kestrin-file");
const QString SYNTAX = QStringLiteral("check FILE | dump FILE | import JSON OUT");

enum ExitStatus { EXIT_DONE = 0, EXIT_FAILED = 1, EXIT_USAGE = 2 };

struct Command
{
    QString name;
    qsizetype argumentCount;
    int (FileTool::*run)(const QStringList& arguments);
};

} // namespace

FileTool::FileTool()
{
    m_out.open(stdout, QIODevice::WriteOnly);
    m_err.open(stderr, QIODevice::WriteOnly);
}

int FileTool::Run(const QStringList& arguments)
{
    static const std::array<Command, 3> commands{{
        {QStringLiteral("check"), 1, &FileTool::Check},
        {QStringLiteral("dump"), 1, &FileTool::Dump},
        {QStringLiteral("import"), 2, &FileTool::Import},
    }};

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Checks a Kestrin data file, dumps it as JSON, or writes one from JSON.\n"
                       "A locked note's body is never shown: the dump gives null."));
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("check FILE: counts notes and categories, or says what is wrong.\n"
                                                "dump FILE: writes the document as JSON.\n"
                                                "import JSON OUT: writes the data file OUT from JSON."),
                                 SYNTAX);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    if (!parser.parse(arguments))
        return UsageError(parser.errorText());
    if (parser.isSet(help))
        return PrintOutput(parser.helpText().toLocal8Bit());
    if (parser.isSet(version))
        return PrintOutput(QStringLiteral("%1 %2\n").arg(PROGRAM, QStringLiteral(KESTRIN_VERSION)).toLocal8Bit());

    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return UsageError(QStringLiteral("no command given"));
    const QString name = positional.takeFirst();
    for (const Command& command : commands) {
        if (command.name != name)
            continue;
        if (positional.size() != command.argumentCount)
            return UsageError(QStringLiteral("wrong number of arguments for %1").arg(name));
        return (this->*command.run)(positional);
    }
    return UsageError(QStringLiteral("unknown command \"%1\"").arg(name));
}

int FileTool::Check(const QStringList& arguments)
{
    CKestrinDoc doc;
    if (!OpenDocument(doc, arguments.at(0)))
        return EXIT_FAILED;
    // One fixed form, so scripts can read it whatever the counts.
    const QString summary = QStringLiteral("%1 notes, %2 categories\n").arg(doc.GetNoteCount()).arg(doc.GetCategoryCount());
    return PrintOutput(summary.toLatin1());
}

int FileTool::Dump(const QStringList& arguments)
{
    CKestrinDoc doc;
    if (!OpenDocument(doc, arguments.at(0)))
        return EXIT_FAILED;
    return PrintOutput(JsonDocumentWriter::Write(doc));
}

int FileTool::Import(const QStringList& arguments)
{
    const QString& jsonPath = arguments.at(0);
    const QString& outPath = arguments.at(1);
    QByteArray json;
    if (!ReadFile(jsonPath, json))
        return EXIT_FAILED;
    CKestrinDoc doc;
    JsonDocumentReader reader;
    if (!reader.Read(json, doc))
        return Failed(jsonPath, reader.ErrorString());
    CDataFileLock lock(outPath);
    if (!LockForWriting(lock, outPath))
        return EXIT_FAILED;
    doc.SetPathName(outPath);
    if (!doc.SaveDocument())
        return Failed(outPath, doc.GetLastError());
    return EXIT_DONE;
}

bool FileTool::LockForWriting(CDataFileLock& lock, const QString& path)
{
    switch (lock.TryLock()) {
    case CDataFileLock::Result::Locked:
        return true;
    case CDataFileLock::Result::HeldByAnother:
        Failed(path, QStringLiteral("Kestrin (process %1) has this file open; close it there first")
                         .arg(lock.HolderProcess()));
        return false;
    case CDataFileLock::Result::Failed:
        break;
    }
    // Nothing else can hold a lock that cannot be made.
    PrintError(QStringLiteral("%1: warning: cannot guard %2 against Kestrin: %3").arg(PROGRAM, path, lock.ErrorString()));
    return true;
}

bool FileTool::OpenDocument(CKestrinDoc& doc, const QString& path)
{
    if (doc.OpenDocument(path))
        return true;
    Failed(path, doc.GetLastError());
    return false;
}

bool FileTool::ReadFile(const QString& path, QByteArray& contents)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Failed(path, file.errorString());
        return false;
    }
    contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        Failed(path, file.errorString());
        return false;
    }
    return true;
}

int FileTool::PrintOutput(const QByteArray& output)
{
    if (m_out.write(output) != output.size() || !m_out.flush())
        return Failed(QStringLiteral("standard output"), m_out.errorString());
    return EXIT_DONE;
}

int FileTool::Failed(const QString& subject, const QString& problem)
{
    PrintError(QStringLiteral("%1: %2: %3").arg(PROGRAM, subject, problem));
    return EXIT_FAILED;
}

int FileTool::UsageError(const QString& problem)
{
    PrintError(QStringLiteral("%1: %2").arg(PROGRAM, problem));
    PrintError(QStringLiteral("usage: %1 %2").arg(PROGRAM, SYNTAX));
    return EXIT_USAGE;
}

void FileTool::PrintError(const QString& line)
{
    m_err.write((line + u'\n').toLocal8Bit());
    m_err.flush();
}
