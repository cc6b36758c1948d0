// Speed and memory of the note store against the cost of moving the same
// bytes: loading a data file against reading it, saving against writing it
// durably, the loaded document's memory against the file's size, and
// loading 10,000 notes against 100,000. A summary of the ratios follows the
// usual table.

#include "CNoteGenerator.h"
#include "CResultReporter.h"

#include "store/CKestrinDoc.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <map>
#include <memory>
#include <unistd.h>

namespace {

constexpr qsizetype SMALL_FILE_NOTES = 10000;
constexpr qsizetype LARGE_FILE_NOTES = 100000;
constexpr const char* MEASURE_LOAD_OPTION = "--measure-load";

// ---- the data files ----

QTemporaryDir& BenchFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kestrin-bench-XXXXXX"));
    return folder;
}

// Sets path to the data file of count generated notes, written once per
// count (and so in the page cache when the benchmarks read it).
bool PrepareDataFile(benchmark::State& state, qsizetype count, QString* path)
{
    static std::map<qsizetype, QString> files;
    if (const auto known = files.find(count); known != files.end()) {
        *path = known->second;
        return true;
    }
    if (!BenchFolder().isValid()) {
        state.SkipWithError(qPrintable(QStringLiteral("cannot make a temporary folder: %1").arg(BenchFolder().errorString())));
        return false;
    }
    const QString file = BenchFolder().filePath(QStringLiteral("notes-%1.dat").arg(count));
    QString error;
    if (!CNoteGenerator::WriteDataFile(file, count, &error)) {
        state.SkipWithError(qPrintable(error));
        return false;
    }
    files.emplace(count, file);
    *path = file;
    return true;
}

bool ReadWhole(const QString& path, QByteArray* bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return false;
    }
    *bytes = file.readAll();
    if (bytes->size() != file.size()) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

QString SystemError(const char* what, const QString& path)
{
    return QStringLiteral("cannot %1 %2: %3").arg(QLatin1StringView(what), path, QString::fromLocal8Bit(std::strerror(errno)));
}

bool SyncFolder(const QString& folder, QString* error)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (!synced)
        *error = SystemError("flush the folder", folder);
    if (fd >= 0)
        ::close(fd);
    return synced;
}

// What a durable save of these bytes costs at the least: write them to a
// new file, flush it, rename it over the target and flush the folder.
bool WriteDurably(const QByteArray& bytes, const QString& target, QString* error)
{
    const QString temporary = target + QStringLiteral(".new");
    const QByteArray temporaryName = QFile::encodeName(temporary);
    const int fd = ::open(temporaryName.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = SystemError("create", temporary);
        return false;
    }
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            *error = SystemError("write", temporary);
            ::close(fd);
            return false;
        }
        data += written;
        left -= written;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        *error = SystemError("flush", temporary);
        return false;
    }
    if (::rename(temporaryName.constData(), QFile::encodeName(target).constData()) != 0) {
        *error = SystemError("rename", temporary);
        return false;
    }
    return SyncFolder(QFileInfo(target).absolutePath(), error);
}

// ---- the load's memory, measured in a fresh process ----

// A field of /proc/self/status given in kB, in bytes; -1 if missing.
qint64 StatusBytes(QByteArrayView field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field) && line.size() > field.size() && line[field.size()] == ':')
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// Lowers the peak (VmHWM) to what the process holds now.
bool ResetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

qint64 HeapInUse()
{
    const struct mallinfo2 info = ::mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// The child's side: reads the file's bytes once and loads it once, timing
// both, and prints how much the peak resident memory and the heap grew with
// the load, in bytes, the two times in nanoseconds and the number of notes.
int MeasureLoad(const char* path)
{
    const QString file = QFile::decodeName(path);
    QElapsedTimer timer;
    QString error;
    {
        QByteArray bytes;
        timer.start();
        if (!ReadWhole(file, &bytes, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    const qint64 readNanoseconds = timer.nsecsElapsed();

    if (!ResetPeakMemory())
        std::fprintf(stderr, "cannot reset the peak memory; it includes start-up and the read\n");
    const qint64 residentBefore = StatusBytes("VmRSS");
    const qint64 heapBefore = HeapInUse();
    CKestrinDoc doc;
    timer.start();
    if (!doc.OpenDocument(file)) {
        std::fprintf(stderr, "cannot open %s: %s\n", path, qPrintable(doc.GetLastError()));
        return 1;
    }
    const qint64 loadNanoseconds = timer.nsecsElapsed();
    const qint64 peak = StatusBytes("VmHWM");
    if (residentBefore < 0 || peak < 0) {
        std::fprintf(stderr, "cannot read /proc/self/status\n");
        return 1;
    }
    std::printf("%lld %lld %lld %lld %lld\n", static_cast<long long>(peak - residentBefore),
                static_cast<long long>(HeapInUse() - heapBefore), static_cast<long long>(readNanoseconds),
                static_cast<long long>(loadNanoseconds), static_cast<long long>(doc.GetNoteCount()));
    return 0;
}

// ---- benchmarks ----

void SetFileCounters(benchmark::State& state, qint64 fileBytes)
{
    state.counters["file_bytes"] = double(fileBytes);
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

void ReadBytes(benchmark::State& state)
{
    QString path;
    if (!PrepareDataFile(state, state.range(0), &path))
        return;
    QString error;
    for (auto _ : state) {
        auto bytes = std::make_unique<QByteArray>();
        if (!ReadWhole(path, bytes.get(), &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
        benchmark::DoNotOptimize(bytes->data());
        state.PauseTiming();
        bytes.reset();
        state.ResumeTiming();
    }
    SetFileCounters(state, QFileInfo(path).size());
}

void Load(benchmark::State& state)
{
    QString path;
    if (!PrepareDataFile(state, state.range(0), &path))
        return;
    for (auto _ : state) {
        auto doc = std::make_unique<CKestrinDoc>();
        if (!doc->OpenDocument(path)) {
            state.SkipWithError(qPrintable(doc->GetLastError()));
            return;
        }
        benchmark::DoNotOptimize(doc->GetNoteCount());
        // Only the load is timed, not taking the notes down again.
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    SetFileCounters(state, QFileInfo(path).size());
}

void WriteBytes(benchmark::State& state)
{
    QString path;
    if (!PrepareDataFile(state, state.range(0), &path))
        return;
    QByteArray bytes;
    QString error;
    if (!ReadWhole(path, &bytes, &error)) {
        state.SkipWithError(qPrintable(error));
        return;
    }
    const QString target = BenchFolder().filePath(QStringLiteral("written.dat"));
    for (auto _ : state) {
        if (!WriteDurably(bytes, target, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    SetFileCounters(state, bytes.size());
}

void Save(benchmark::State& state)
{
    QString path;
    if (!PrepareDataFile(state, state.range(0), &path))
        return;
    CKestrinDoc doc;
    if (!doc.OpenDocument(path)) {
        state.SkipWithError(qPrintable(doc.GetLastError()));
        return;
    }
    doc.SetPathName(BenchFolder().filePath(QStringLiteral("saved.dat")));
    for (auto _ : state) {
        if (!doc.SaveDocument()) {
            state.SkipWithError(qPrintable(doc.GetLastError()));
            return;
        }
    }
    SetFileCounters(state, QFileInfo(doc.GetPathName()).size());
}

// Runs the read and the load in a child process of its own, so the heap
// that earlier benchmarks left behind can neither hide the load's memory
// growth nor slow its allocations: this is the load at start-up.
void FreshLoad(benchmark::State& state)
{
    QString path;
    if (!PrepareDataFile(state, state.range(0), &path))
        return;
    QList<QByteArray> figures;
    for (auto _ : state) {
        QProcess child;
        child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")),
                    {QString::fromLatin1(MEASURE_LOAD_OPTION), path});
        const bool finished = child.waitForFinished(-1);
        figures = child.readAllStandardOutput().trimmed().split(' ');
        if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || figures.size() != 5) {
            const QByteArray why = child.readAllStandardError().trimmed();
            state.SkipWithError(why.isEmpty() ? qPrintable(child.errorString()) : why.constData());
            return;
        }
    }
    state.counters["peak_rss_growth"] = figures[0].toDouble();
    state.counters["heap_growth"] = figures[1].toDouble();
    state.counters["read_ms"] = figures[2].toDouble() / 1e6;
    state.counters["load_ms"] = figures[3].toDouble() / 1e6;
    state.counters["notes"] = figures[4].toDouble();
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}

BENCHMARK(ReadBytes)->Arg(SMALL_FILE_NOTES)->Arg(LARGE_FILE_NOTES)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Load)->Arg(SMALL_FILE_NOTES)->Arg(LARGE_FILE_NOTES)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteBytes)->Arg(LARGE_FILE_NOTES)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Save)->Arg(LARGE_FILE_NOTES)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(FreshLoad)->Arg(LARGE_FILE_NOTES)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// ---- the summary ----

std::string Name(const char* benchmark, qsizetype notes)
{
    return std::string(benchmark) + '/' + std::to_string(notes);
}

void PrintRatio(const char* label, std::optional<double> numerator, std::optional<double> denominator,
                double target, const char* note = "")
{
    if (!numerator || !denominator || *denominator <= 0) {
        std::printf("  %-52s not measured\n", label);
        return;
    }
    const double ratio = *numerator / *denominator;
    std::printf("  %-52s %6.2f  (target under %g: %s)%s\n", label, ratio, target,
                ratio < target ? "met" : "MISSED", note);
}

std::optional<double> CpuPerByte(const CResultReporter& results, const std::string& name)
{
    const auto seconds = results.CpuSeconds(name);
    const auto bytes = results.Counter(name, "file_bytes");
    if (!seconds || !bytes || *bytes <= 0)
        return std::nullopt;
    return *seconds / *bytes;
}

void PrintSummary(const CResultReporter& results)
{
    const auto fileBytes = results.Counter(Name("Load", LARGE_FILE_NOTES), "file_bytes");
    std::printf("\nRatios for %lld notes (a %.1f MB data file in %s):\n", static_cast<long long>(LARGE_FILE_NOTES),
                fileBytes.value_or(0) / 1e6, qPrintable(QDir::tempPath()));
    PrintRatio("load / read the bytes (CPU time)", results.CpuSeconds(Name("Load", LARGE_FILE_NOTES)),
               results.CpuSeconds(Name("ReadBytes", LARGE_FILE_NOTES)), 2);
    PrintRatio("save / write the bytes durably (real time)", results.Seconds(Name("Save", LARGE_FILE_NOTES)),
               results.Seconds(Name("WriteBytes", LARGE_FILE_NOTES)), 2);
    const std::string fresh = Name("FreshLoad", LARGE_FILE_NOTES);
    PrintRatio("load / read the bytes, in a fresh process", results.Counter(fresh, "load_ms"),
               results.Counter(fresh, "read_ms"), 2);
    const auto heap = results.Counter(fresh, "heap_growth");
    const auto freshBytes = results.Counter(fresh, "file_bytes");
    char heapNote[64] = "";
    if (heap && freshBytes && *freshBytes > 0)
        std::snprintf(heapNote, sizeof heapNote, "  (heap in use after: %.2f)", *heap / *freshBytes);
    PrintRatio("peak memory growth of the load / file size", results.Counter(fresh, "peak_rss_growth"),
               freshBytes, 2, heapNote);
    const std::string perByte = "load per byte, " + std::to_string(LARGE_FILE_NOTES) + " / "
                                + std::to_string(SMALL_FILE_NOTES) + " notes (CPU time)";
    PrintRatio(perByte.c_str(), CpuPerByte(results, Name("Load", LARGE_FILE_NOTES)),
               CpuPerByte(results, Name("Load", SMALL_FILE_NOTES)), 1.25, "  (linear: about 1)");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], MEASURE_LOAD_OPTION) == 0)
        return MeasureLoad(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);
    // Colours only on a terminal, so that a saved run reads cleanly.
    CResultReporter results(::isatty(STDOUT_FILENO) ? CResultReporter::OO_ColorTabular : CResultReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&results);
    PrintSummary(results);
    benchmark::Shutdown();
    return 0;
}
