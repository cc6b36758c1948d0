// Peak memory of kestrin-file import-notes against the size of its source,
// for sources just under the size it reads (64 MB) that cost the most for
// their size: a long text of words, nothing but line breaks, NUL bytes
// (a sparse file), one line without a break, and a .note of lists nested
// as deep as it takes. Each runs the real program, built for release, as a
// child of its own, whose peak resident memory the system reports. A
// summary of the ratios against their target follows the usual table.

#include "CResultReporter.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Just under the most import-notes reads of one file.
constexpr qint64 SOURCE_BYTES = qint64(60) * 1024 * 1024;
// The target: the peak stays under five times the source's size plus a
// fixed 32 MB for the program itself.
constexpr double MEMORY_PER_SOURCE_BYTE = 5;
constexpr double MEMORY_ALLOWANCE = 32.0 * 1024 * 1024;

struct Source
{
    std::string name;
    QString fileName;
    // Writes the source's bytes, about SOURCE_BYTES of them.
    std::function<bool(QFile&)> write;
};

// Writes the piece again and again until the file holds SOURCE_BYTES.
bool WriteRepeated(QFile& file, const QByteArray& piece)
{
    const QByteArray block = piece.repeated(qMax(qsizetype(1), (1 << 20) / piece.size()));
    while (file.size() + block.size() <= SOURCE_BYTES) {
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

const std::vector<Source>& Sources()
{
    static const std::vector<Source> sources{
        {"words", QStringLiteral("words.txt"),
         [](QFile& file) { return WriteRepeated(file, "milk bread garden plan meeting about the leak under the sink\n"); }},
        {"line-breaks", QStringLiteral("breaks.md"), [](QFile& file) { return WriteRepeated(file, "\n"); }},
        {"nul-bytes", QStringLiteral("nul.txt"), [](QFile& file) { return file.resize(SOURCE_BYTES); }},
        {"one-line", QStringLiteral("line.txt"), [](QFile& file) { return WriteRepeated(file, "x"); }},
        {"nested-lists", QStringLiteral("lists.note"), [](QFile& file) {
             // As deep as a note may nest elements: a list and its item are two.
             const QByteArray nested = QByteArray("<list><list-item>x").repeated(499) + QByteArray("</list-item></list>").repeated(499);
             return file.write("<?xml version=\"1.0\"?><note version=\"0.3\" xmlns=\"http://beatniksoftware.com/tomboy\">"
                               "<title>Lists</title><text><note-content version=\"0.1\">Lists\n")
                        > 0
                    && WriteRepeated(file, nested) && file.write("</note-content></text></note>") > 0;
         }},
    };
    return sources;
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// The source's path, written the first time it is asked for.
QString SourcePath(const Source& source)
{
    const QString path = Folder().filePath(source.fileName);
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !source.write(file)) {
        file.remove();
        return QString();
    }
    return path;
}

// Runs import-notes on the source into a new data file; the child's peak
// resident memory in bytes, or -1 when it did not end well.
qint64 ImportPeak(const QString& sourcePath)
{
    const QString out = Folder().filePath(QStringLiteral("out.dat"));
    QFile::remove(out);
    const QByteArray program = QByteArrayLiteral(KESTRIN_FILE_PATH);
    const QByteArray source = QFile::encodeName(sourcePath);
    const QByteArray target = QFile::encodeName(out);
    char* const argv[] = {const_cast<char*>(program.constData()), const_cast<char*>("import-notes"),
                          const_cast<char*>(source.constData()), const_cast<char*>(target.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return qint64(usage.ru_maxrss) * 1024;
}

void ImportNotes(benchmark::State& state, const Source& source)
{
    const QString path = SourcePath(source);
    if (path.isEmpty()) {
        state.SkipWithError("the source could not be written");
        return;
    }
    qint64 peak = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        peak = ImportPeak(path);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (peak < 0) {
            state.SkipWithError("import-notes failed");
            return;
        }
    }
    state.counters["peak_rss"] = double(peak);
    state.counters["source_bytes"] = double(QFile(path).size());
}

void PrintSummary(const CResultReporter& results)
{
    std::printf("\nRatios against their targets (medians; sources in %s):\n", qPrintable(Folder().path()));
    for (const Source& source : Sources()) {
        const std::string name = "ImportNotes/" + source.name;
        const std::optional<double> bytes = results.Counter(name, "source_bytes");
        const double target = bytes && *bytes > 0 ? MEMORY_PER_SOURCE_BYTE + MEMORY_ALLOWANCE / *bytes : 0;
        CResultReporter::PrintRatio("peak memory of import-notes / source size, " + source.name,
                                    results.Counter(name, "peak_rss"), bytes, target, "  (5 + 32 MB / source)");
    }
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);
    for (const Source& source : Sources()) {
        benchmark::RegisterBenchmark(("ImportNotes/" + source.name).c_str(), ImportNotes, source)
            ->UseManualTime()
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    // Colours only on a terminal, so that a saved run reads cleanly.
    CResultReporter results(::isatty(STDOUT_FILENO) ? CResultReporter::OO_ColorTabular : CResultReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&results);
    PrintSummary(results);
    benchmark::Shutdown();
    return 0;
}
