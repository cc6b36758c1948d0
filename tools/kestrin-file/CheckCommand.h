#pragma once

#include <QString>

class Console;

// kestrin-file check: reads a data file as Kestrin would and counts its
// notes and categories, or says what is wrong and at which byte. Bytes
// after the category list fail the check, after the counts.
class CheckCommand
{
public:
    explicit CheckCommand(Console& console);
    int Run(const QString& dataFile);

private:
    Console& m_console;
};
