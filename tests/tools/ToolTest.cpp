#include "tools/ToolTest.h"

#include "platform/core/CProfileFile.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "store/CUserPassword.h"
#include "store/ScrambleText.h"

#include <QDir>
#include <QFile>
#include <QProcess>

ToolTest::ToolTest()
    : m_environment(QProcessEnvironment::systemEnvironment())
{
    m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    m_environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    m_environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
}

QString ToolTest::WriteFile(const QString& name, const QByteArray& contents) const
{
    const QString path = PathOf(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(contents);
    return path;
}

QByteArray ToolTest::ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QString ToolTest::WriteDataFile(const QString& name, const QList<PlainNote>& notes) const
{
    const QString path = PathOf(name);
    WritePlainNotes(path, notes);
    return path;
}

QList<PlainNote> ToolTest::ReadDataFile(const QString& path, QStringList* categories)
{
    CKestrinDoc doc;
    EXPECT_TRUE(doc.OpenDocument(path)) << doc.GetLastError().toStdString();
    QList<PlainNote> notes;
    for (qsizetype i = 0; i < doc.GetNoteCount(); ++i) {
        const CNoteInfo& note = *doc.GetNoteAt(i);
        PlainNote read{note.m_strTime, note.m_strTitle, note.m_strCategory, note.m_strText, note.m_nLockState};
        if (note.IsLocked())
            ScrambleText(read.text);
        notes += read;
    }
    if (categories) {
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
    ASSERT_TRUE(CUserPassword::Store(settings, password)) << settings.ErrorString().toStdString();
}

ToolResult ToolTest::RunTool(const QStringList& arguments, const std::function<void()>& childSetup) const
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(KESTRIN_FILE_PATH), arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << process.errorString().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

std::string ToolTest::Line(const char* format, const QString& path)
{
    return QString::fromUtf8(format).replace(QStringLiteral("%1"), path).toLocal8Bit().toStdString();
}
