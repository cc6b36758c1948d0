#pragma once

#include <QString>

class Console;

// kestrin-file import: writes a data file from JSON of the dump's shape
// with plain bodies. An existing data file is replaced only when asked
// (force), whole or not at all, and never while Kestrin has it open.
// Nothing is written when the JSON is refused.
class JsonImportCommand
{
public:
    explicit JsonImportCommand(Console& console);
    int Run(const QString& jsonFile, const QString& dataFile, bool force);

private:
    Console& m_console;
};
