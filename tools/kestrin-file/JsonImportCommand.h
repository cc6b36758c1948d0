#pragma once

#include <QString>

class Console;

// kestrin-file import: writes a data file from JSON of the dump's shape
// with plain bodies. Nothing is written when the JSON is refused.
class JsonImportCommand
{
public:
    explicit JsonImportCommand(Console& console);
    int Run(const QString& jsonFile, const QString& dataFile);

private:
    Console& m_console;
};
