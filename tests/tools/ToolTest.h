#pragma once

#include "support/PlainNote.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>

class CKestrinDoc;

// What the real kestrin-file gave, outputs as std::string so that a
// failure shows them as text.
struct ToolResult
{
    int exitCode;
    std::string out;
    std::string err;
};

// A temporary folder for the files of one test, and the real executable
// run on them. The program sees a settings folder of the test's own, the
// time zone UTC and a UTF-8 locale; a data file's lock lives beside it, so
// a lock the test takes is one the program meets.
class ToolTest : public testing::Test
{
protected:
    ToolTest();

    QString PathOf(const QString& name) const { return m_dir.filePath(name); }
    QString WriteFile(const QString& name, const QByteArray& contents) const;
    // A file readable by its owner only, as a password file should be.
    QString WritePrivateFile(const QString& name, const QByteArray& contents) const;
    static QByteArray ReadFile(const QString& path);
    // The folder and every entry under it, hidden ones too, by its path
    // from there ("." for the folder): its mode, and a file's bytes or a
    // link's target. Symbolic links are not followed.
    static std::map<std::string, std::string> Tree(const QString& folder);
    // The files under the folder whose bytes hold the text as UTF-8.
    static QStringList FilesHolding(const QString& folder, const QString& text);
    // A data file holding the notes, the default categories after them.
    QString WriteDataFile(const QString& name, const QList<PlainNote>& notes) const;
    // The notes of a data file, locked ones in plain text, and its
    // categories.
    static QList<PlainNote> ReadDataFile(const QString& path, QStringList* categories = nullptr);
    // Stores the user password's hash in the program's settings.
    void SetPassword(const QString& password) const;

    // childSetup runs in the child before the program starts.
    ToolResult RunTool(const QStringList& arguments, const std::function<void()>& childSetup = {}) const;

    // The line the tool gives, with the path put in for %1.
    static std::string Line(const char* format, const QString& path);

    QTemporaryDir m_dir;
    QTemporaryDir m_config;
    QProcessEnvironment m_environment;
};
