/*
 * Helpers for tests that run the built tool as a separate process on files in a temporary folder,
 * then check what it left behind. The constructor sets the child's environment once: its settings
 * folder is the second temporary folder, its time zone is UTC and its locale is UTF-8. SetPassword
 * writes into that same settings folder, so it has to be called before RunTool for the program to
 * find the password. Files are put under m_dir through PathOf, and Tree, FilesHolding, ReadFile
 * and ReadDataFile read the results back. The helpers report failures through gtest's EXPECT and
 * ASSERT macros, not through their return values, so a failing helper still returns a value.
 */
#include "tools/ToolTest.h"

#include "core/CProfileFile.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/CUserPassword.h"
#include "store/ScrambleText.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <sys/stat.h>

ToolTest::ToolTest()
    : m_environment(QProcessEnvironment::systemEnvironment())
{
    // SetPassword writes under m_config, so pointing XDG_CONFIG_HOME there makes the child read
    // the test's settings and not the user's.
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    // A fixed zone and locale keep times and encoded text the same on every machine the tests run
    // on.
    m_environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    m_environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
}

QString ToolTest::WriteFile(const QString& name, const QByteArray& contents) const
{
    const QString path = PathOf(name);
    // Creates any missing parent folders, so a name such as "sub/notes" works; the result is
    // ignored because a failed open below is reported anyway.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // On failure the error is recorded, the write goes nowhere and the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(contents);
    return path;
}

QString ToolTest::WritePrivateFile(const QString& name, const QByteArray& contents) const
{
    const QString path = WriteFile(name, contents);
    // Leaves only the owner's read and write bits, which is 0600 on Unix.
    EXPECT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    return path;
}

QByteArray ToolTest::ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

std::map<std::string, std::string> ToolTest::Tree(const QString& folder)
{
    std::map<std::string, std::string> tree;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    // The first pass takes the folder itself, whose key becomes "."; after that each pass takes
    // one entry from the iterator, and an empty path ends the loop.
    for (QString path = folder; !path.isEmpty(); path = entries.hasNext() ? entries.next() : QString()) {
        struct stat status{};
        // lstat and not stat, so a symbolic link is described as itself and never followed.
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
        // The mode is printed in octal with its type bits, for example "mode 100644" for a regular
        // file, so a file that turns into a link shows up as a difference.
        std::string entry = QStringLiteral("mode %1").arg(status.st_mode, 0, 8).toStdString();
        if (S_ISLNK(status.st_mode))
            entry += " -> " + QFile::symLinkTarget(path).toStdString();
        else if (S_ISREG(status.st_mode))
            entry += ": " + ReadFile(path).toStdString();
        // Keys are relative paths in a sorted map, so two trees compare equal whatever order the
        // iterator visits their entries in.
        tree[QDir(folder).relativeFilePath(path).toStdString()] = entry;
    }
    return tree;
}

QStringList ToolTest::FilesHolding(const QString& folder, const QString& text)
{
    QStringList holding;
    // NoSymLinks keeps a link's target from being read; Hidden takes in dot files.
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // A plain byte search for the UTF-8 encoding of the text.
        if (ReadFile(path).contains(text.toUtf8()))
            holding += path;
    }
    return holding;
}

QString ToolTest::WriteDataFile(const QString& name, const QList<PlainNote>& notes) const
{
    const QString path = PathOf(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    WritePlainNotes(path, notes);
    return path;
}

QList<PlainNote> ToolTest::ReadDataFile(const QString& path, QStringList* categories)
{
    CKestrinDoc doc;
    // If the open fails, the document is empty and an empty list comes back.
    EXPECT_TRUE(doc.OpenDocument(path)) << doc.ErrorString().toStdString();
    QList<PlainNote> notes;
    for (qsizetype i = 0; i < doc.GetNoteCount(); ++i) {
        const CNoteInfo& note = *doc.GetNoteAt(i);
        PlainNote read{note.m_strTime, note.m_strTitle, note.m_strCategory, note.m_strText, note.m_nLockState};
        // A locked note's text is stored scrambled; passing it through ScrambleText gives the
        // plain text the tests compare against.
        if (note.IsLocked())
            ScrambleText(read.text);
        notes += read;
    }
    if (categories) {
        // Cleared first, so nothing the caller's list already held is mixed in.
        categories->clear();
        for (qsizetype i = 0; i < doc.GetCategoryCount(); ++i)
            *categories += doc.GetCategoryAt(i);
    }
    return notes;
}

void ToolTest::SetPassword(const QString& password) const
{
    const QString folder = m_config.filePath(QStringLiteral("Wrenfield"));
    ASSERT_TRUE(QDir().mkpath(folder));
    CProfileFile settings(folder + QStringLiteral("/Kestrin.conf"));
    // ASSERT in a void helper only returns from the helper; the test itself goes on running.
    ASSERT_TRUE(CUserPassword::Store(settings, password)) << settings.ErrorString().toStdString();
}

ToolResult ToolTest::RunTool(const QStringList& arguments, const std::function<void()>& childSetup) const
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    // The modifier runs in the child after the fork and before the program starts, and only when
    // one was given.
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(KESTRIN_FILE_PATH), arguments);
    // Waits up to 60 seconds; after a timeout the failure is recorded and the outputs are still
    // read.
    EXPECT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

std::string ToolTest::Line(const char* format, const QString& path)
{
    // Every "%1" is replaced literally, then the result is encoded in the local 8-bit encoding so
    // it compares with the bytes the tool writes.
    return QString::fromUtf8(format).replace(QStringLiteral("%1"), path).toLocal8Bit().toStdString();
}
