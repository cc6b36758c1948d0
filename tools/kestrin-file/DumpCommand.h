#pragma once

#include "kestrin-file/JsonDocumentWriter.h"

#include <QString>

class Console;

// kestrin-file dump: writes a data file's notes and categories as JSON on
// standard output, a locked note's body as null.
class DumpCommand
{
public:
    explicit DumpCommand(Console& console);
    int Run(const QString& dataFile, const JsonDocumentWriter::Options& options);

private:
    Console& m_console;
};
