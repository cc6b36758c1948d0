/*
 * Reads the data file into a fresh document, with a read failure reported through DataFileAccess,
 * then prints the JSON writer's bytes; a failed print also gives EXIT_FAILED.
 */
#include "kestrin-file/DumpCommand.h"

#include "kestrin-file/Console.h"
#include "kestrin-file/DataFileAccess.h"
#include "kestrin-file/ExitStatus.h"

#include "store/CKestrinDoc.h"

DumpCommand::DumpCommand(Console& console)
    : m_console(console)
{
}

int DumpCommand::Run(const QString& dataFile, const JsonDocumentWriter::Options& options)
{
    CKestrinDoc doc;
    if (!DataFileAccess(m_console).Open(doc, dataFile))
        return EXIT_FAILED;
    return m_console.Print(JsonDocumentWriter::Write(doc, options)) ? EXIT_DONE : EXIT_FAILED;
}
