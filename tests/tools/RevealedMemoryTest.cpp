#include "tools/ToolTest.h"

#include "kestrin-file/Console.h"
#include "kestrin-file/export/ExportCommand.h"
#include "kestrin-file/export/ExportRequest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <sys/prctl.h>
#include <sys/resource.h>

// The export reveals a locked body by unscrambling it. That is wrapped at
// link time to count the bodies unscrambled, and those unscrambled while
// the process could still leave its memory in a core file.
namespace {
int s_unscrambled = 0;
int s_unscrambledDumpable = 0;
} // namespace

extern "C" void __real__Z12ScrambleTextR7QString(QString& text);

extern "C" void __wrap__Z12ScrambleTextR7QString(QString& text)
{
    rlimit core{};
    ::getrlimit(RLIMIT_CORE, &core);
    ++s_unscrambled;
    if (::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) != 0 || core.rlim_cur != 0)
        ++s_unscrambledDumpable;
    __real__Z12ScrambleTextR7QString(text);
}

namespace {

const QString TIME = QStringLiteral("03/10/1998 02:05:09 PM");

class RevealedMemoryTest : public ToolTest
{
protected:
    // Runs the export in this process, which must be one of its own, and
    // ends it with what the wrapper counted on standard error.
    [[noreturn]] void ExportAndTell(const ExportRequest& request) const
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
        // Dumpable to begin with, with room for a core, as a shell with
        // core dumps on starts a program.
        ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_CORE, &unlimited);
        Console console;
        const int status = ExportCommand(console).Run(request);
        std::fprintf(stderr, "status %d, %d unscrambled, %d of them while dumpable\n", status, s_unscrambled,
                     s_unscrambledDumpable);
        std::_Exit(0);
    }
};

TEST_F(RevealedMemoryTest, LockedNotesAreRevealedOnlyOnceNoCoreCanBeDumped)
{
    SetPassword(QStringLiteral("right"));
    ExportRequest request;
    request.dataFile = WriteDataFile(QStringLiteral("kestrin.dat"),
                                     {PlainNote{TIME, QStringLiteral("One"), QString(), QStringLiteral("first secret"), 234},
                                      PlainNote{TIME, QStringLiteral("Open"), QString(), QStringLiteral("plain"), 174},
                                      PlainNote{TIME, QStringLiteral("Two"), QString(), QStringLiteral("second secret"), 234}});
    request.passwordFile = WritePrivateFile(QStringLiteral("password"), "right\n");
    request.revealLocked = true;
    const struct
    {
        ExportRequest::Format format;
        QString output;
    } cases[] = {{ExportRequest::Format::Markdown, PathOf(QStringLiteral("out"))},
                 {ExportRequest::Format::Json, PathOf(QStringLiteral("notes.json"))}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.output.toStdString());
        request.format = test.format;
        request.output = test.output;
        EXPECT_EXIT(ExportAndTell(request), testing::ExitedWithCode(0), "status 0, 2 unscrambled, 0 of them while dumpable");
    }
}

} // namespace
