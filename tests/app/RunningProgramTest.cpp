#include "support/DataFileFixture.h"
#include "support/KestrinAppFixture.h"
#include "support/RunningKestrin.h"

#include "platform/core/CProfileFile.h"

#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <csignal>

namespace {

class RunningProgram : public KestrinAppFixture
{
protected:
    void SetUp() override
    {
        KestrinAppFixture::SetUp();
        WriteDataFile(DataFileExamples::TwoNotes());
    }
};

TEST_F(RunningProgram, SignalsCloseItWithStatusZeroAndLeaveTheFileAsItWas)
{
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signal);
        RunningKestrin kestrin;
        ASSERT_TRUE(kestrin.WaitUntilListening(DefaultDataPath())) << qPrintable(kestrin.Errors());
        kestrin.Send(signal);
        EXPECT_EQ(kestrin.WaitForExit(), 0) << qPrintable(kestrin.Errors());
        EXPECT_EQ(ReadDataFile(), DataFileExamples::TwoNotes());
    }
}

TEST_F(RunningProgram, ASecondStartOnTheSameFileBringsTheFirstForwardAndOpensNothing)
{
    RunningKestrin first;
    ASSERT_TRUE(first.WaitUntilListening(DefaultDataPath())) << qPrintable(first.Errors());
    // The second start reaches the same file through a link to its folder.
    QTemporaryDir elsewhere;
    const QString link = elsewhere.filePath(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(QFileInfo(DefaultDataPath()).absolutePath(), link));
    const QString config = elsewhere.filePath(QStringLiteral("config"));
    CProfileFile(config + QStringLiteral("/Wrenfield/Kestrin.conf")).Write(QStringLiteral("Settings"), QStringLiteral("InstlDir"), link);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);

    RunningKestrin second(environment);
    EXPECT_EQ(second.WaitForExit(), 0) << qPrintable(second.Errors());
    EXPECT_TRUE(first.IsRunning());
    first.Send(SIGTERM);
    EXPECT_EQ(first.WaitForExit(), 0);
}

TEST_F(RunningProgram, AFirstStartThatDoesNotAnswerIsNamedAndTheSecondEndsWithStatusOne)
{
    RunningKestrin first;
    ASSERT_TRUE(first.WaitUntilListening(DefaultDataPath())) << qPrintable(first.Errors());
    first.Send(SIGSTOP);
    RunningKestrin second;
    // The message stays up until the user closes it, or a signal ends it.
    const QString message = QStringLiteral("Kestrin (process %1) already has %2 open but does not answer")
                                .arg(first.Pid())
                                .arg(DefaultDataPath());
    QString errors;
    EXPECT_TRUE(QTest::qWaitFor([&] { return (errors += second.Errors()).contains(message); }, START_TIMEOUT_MS))
        << qPrintable(errors);
    second.Send(SIGTERM);
    EXPECT_EQ(second.WaitForExit(), 1);
    first.Send(SIGCONT);
    first.Send(SIGTERM);
    EXPECT_EQ(first.WaitForExit(), 0);
}

TEST_F(RunningProgram, TheLockOfAKilledProgramIsTakenOver)
{
    {
        RunningKestrin killed;
        ASSERT_TRUE(killed.WaitUntilListening(DefaultDataPath())) << qPrintable(killed.Errors());
        killed.Send(SIGKILL);
        EXPECT_EQ(killed.WaitForExit(), -1);
    }
    RunningKestrin next;
    ASSERT_TRUE(next.WaitUntilListening(DefaultDataPath())) << qPrintable(next.Errors());
    next.Send(SIGTERM);
    EXPECT_EQ(next.WaitForExit(), 0);
}

TEST_F(RunningProgram, ImportRefusesTheFileWhileKestrinHoldsIt)
{
    QTemporaryDir folder;
    const QString json = folder.filePath(QStringLiteral("notes.json"));
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"notes":[],"categories":["Only"]})");
    file.close();
    const auto import = [&] {
        QProcess tool;
        tool.start(QStringLiteral(KESTRIN_FILE_PATH), {QStringLiteral("import"), json, DefaultDataPath()});
        EXPECT_TRUE(tool.waitForFinished(START_TIMEOUT_MS));
        return std::make_pair(tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardError()));
    };

    RunningKestrin kestrin;
    ASSERT_TRUE(kestrin.WaitUntilListening(DefaultDataPath())) << qPrintable(kestrin.Errors());
    const auto [refused, message] = import();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(message, QStringLiteral("kestrin-file: %1: Kestrin (process %2) has this file open; close it there first\n")
                           .arg(DefaultDataPath())
                           .arg(kestrin.Pid()));
    EXPECT_EQ(ReadDataFile(), DataFileExamples::TwoNotes());

    kestrin.Send(SIGTERM);
    ASSERT_EQ(kestrin.WaitForExit(), 0);
    EXPECT_EQ(import().first, 0);
    EXPECT_NE(ReadDataFile(), DataFileExamples::TwoNotes());
}

} // namespace
