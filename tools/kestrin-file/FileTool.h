#pragma once

#include "kestrin-file/Console.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// kestrin-file's command line: which command, with which arguments and
// options. Run checks the call and hands it to the command's class; it
// gives the exit status (see ExitStatus). A wrong call is one line saying
// what is wrong and one with the command's usage, on standard error.
class FileTool
{
public:
    FileTool();

    // Runs the command line, program name first.
    int Run(const QStringList& arguments);

private:
    struct Command;

    int Check(const QStringList& arguments);
    int Dump(const QStringList& arguments);
    int Import(const QStringList& arguments);
    int Export(const QStringList& arguments);
    int ImportNotes(const QStringList& arguments);

    // The first option given that the command does not take, or nothing.
    QString StrayOption(const Command& command) const;
    int UsageError(const QString& problem);

    Console m_console;
    QCommandLineParser m_parser;
    const QCommandLineOption m_pretty;
    const QCommandLineOption m_utf8;
    const QCommandLineOption m_format;
    const QCommandLineOption m_output;
    const QCommandLineOption m_force;
    const QCommandLineOption m_revealLocked;
    const QCommandLineOption m_passwordFile;
    const QCommandLineOption m_append;
    // The usage of the command being run, or of them all.
    QString m_usage;
};
