#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

class CDataFileLock;
class CKestrinDoc;

// The commands of kestrin-file: check and dump a data file, and import one
// from JSON. Run gives the exit status: 0 done, 1 a file could not be read
// or written, 2 a wrong call. Results go to standard output, every problem
// to standard error as one line that names the file.
class FileTool
{
public:
    FileTool();

    // Runs the command line, program name first.
    int Run(const QStringList& arguments);

private:
    int Check(const QStringList& arguments);
    int Dump(const QStringList& arguments);
    int Import(const QStringList& arguments);

    bool OpenDocument(CKestrinDoc& doc, const QString& path);
    // Takes the file's lock before it is written, so that a running Kestrin
    // never has its file replaced under it; false, after saying so, when
    // Kestrin holds it.
    bool LockForWriting(CDataFileLock& lock, const QString& path);
    bool ReadFile(const QString& path, QByteArray& contents);
    int PrintOutput(const QByteArray& output);
    int Failed(const QString& subject, const QString& problem);
    int UsageError(const QString& problem);
    void PrintError(const QString& line);

    QFile m_out;
    QFile m_err;
};
