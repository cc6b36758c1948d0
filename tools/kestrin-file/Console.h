#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Standard output for results and standard error for problems, each
// problem one line that starts with the program's name and names the file
// it concerns.
class Console
{
public:
    Console();

    // Writes the bytes to standard output; false, after saying so, when
    // they could not all be written.
    bool Print(const QByteArray& output);
    // "kestrin-file: SUBJECT: PROBLEM"; gives EXIT_FAILED.
    int Fail(const QString& subject, const QString& problem);
    // "kestrin-file: LINE".
    void Error(const QString& line);
    // The line as it is.
    void ErrorLine(const QString& line);

private:
    QFile m_out;
    QFile m_err;
};
