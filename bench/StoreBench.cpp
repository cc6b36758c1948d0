// Speed and memory of the note store against the cost of moving the same
// bytes, at 100,000 and 1,000,000 generated notes: loading a data file
// against reading it (in the benchmark loop, where the read fills a new
// buffer each time; in a child process where both go to memory used
// before; and in a fresh process, where both go to new memory),
// saving against writing it durably, and the load's peak memory against
// the file's size, for the generated notebooks and for the valid files that
// cost the most memory for their size. A summary of the ratios against
// their targets follows the usual table.

#include "CHostileDataFile.h"
#include "CNoteGenerator.h"
#include "CResultReporter.h"

#include "store/CKestrinDoc.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <algorithm>
#include <malloc.h>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

constexpr qsizetype SMALL_FILE_NOTES = 100000;
constexpr qsizetype LARGE_FILE_NOTES = 1000000;
// About as many bytes as the large generated file.
constexpr qsizetype LONGEST_TEXT_NOTES = 150000;
constexpr const char* MEASURE_LOAD_OPTION = "--measure-load";
constexpr const char* MEASURE_WARM_OPTION = "--measure-warm";
constexpr int WARM_ROUNDS = 5;

// The targets: the load's peak memory stays under 1.25 times the file's
// size plus 64 MB; loading takes at most twice the time of reading the
// bytes in the loop and 1.5 times in a fresh process; saving at most twice
// the time of writing them durably.
constexpr double MEMORY_PER_FILE_BYTE = 1.25;
constexpr double MEMORY_ALLOWANCE = 64.0 * 1024 * 1024;
constexpr double LOAD_TARGET = 2;
constexpr double FRESH_LOAD_TARGET = 1.5;
constexpr double SAVE_TARGET = 2;
constexpr double LINEAR_TARGET = 1.25;

// ---- the data files ----

struct DataFile
{
    std::string name;
    bool generated;
    CHostileDataFile::Shape shape;
    qsizetype notes;
};

DataFile Generated(qsizetype notes)
{
    return {"generated-" + std::to_string(notes), true, CHostileDataFile::EmptyNotes, notes};
}

DataFile Hostile(CHostileDataFile::Shape shape, qsizetype notes = 0)
{
    return {CHostileDataFile::Name(shape), false, shape, notes};
}

QTemporaryDir& BenchFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kestrin-bench-XXXXXX"));
    return folder;
}

// Sets path to the data file, written once (and so in the page cache when
// the benchmarks read it).
bool PrepareDataFile(benchmark::State& state, const DataFile& data, QString* path)
{
    static std::map<std::string, QString> files;
    if (const auto known = files.find(data.name); known != files.end()) {
        *path = known->second;
        return true;
    }
    if (!BenchFolder().isValid()) {
        state.SkipWithError(qPrintable(QStringLiteral("cannot make a temporary folder: %1").arg(BenchFolder().errorString())));
        return false;
    }
    const QString file = BenchFolder().filePath(QString::fromStdString(data.name) + QStringLiteral(".dat"));
    QString error;
    const bool written = data.generated ? CNoteGenerator::WriteDataFile(file, data.notes, &error)
                                        : CHostileDataFile::Write(file, data.shape, data.notes, &error);
    if (!written) {
        state.SkipWithError(qPrintable(error));
        return false;
    }
    files.emplace(data.name, file);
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

qint64 CpuNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The child's side: reads the file's bytes once and loads it once, timing
// both in CPU time, and prints how much the peak resident memory and the
// heap grew with the load, in bytes, the two times in nanoseconds and the
// number of notes.
int MeasureLoad(const char* path)
{
    const QString file = QFile::decodeName(path);
    QString error;
    qint64 start = CpuNanoseconds();
    {
        QByteArray bytes;
        if (!ReadWhole(file, &bytes, &error)) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
    const qint64 readNanoseconds = CpuNanoseconds() - start;

    if (!ResetPeakMemory())
        std::fprintf(stderr, "cannot reset the peak memory; it includes start-up and the read\n");
    const qint64 residentBefore = StatusBytes("VmRSS");
    const qint64 heapBefore = HeapInUse();
    CKestrinDoc doc;
    start = CpuNanoseconds();
    if (!doc.OpenDocument(file)) {
        std::fprintf(stderr, "cannot open %s: %s\n", path, qPrintable(doc.ErrorString()));
        return 1;
    }
    const qint64 loadNanoseconds = CpuNanoseconds() - start;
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

// Reads the whole file into the buffer, which has its size, in pieces of a
// size the system reads ahead well.
bool ReadInto(const QString& path, QByteArray& buffer)
{
    constexpr qsizetype PIECE = 1 << 20;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    qsizetype done = 0;
    while (done < buffer.size()) {
        const ssize_t got = ::read(fd, buffer.data() + done, size_t(std::min(PIECE, buffer.size() - done)));
        if (got <= 0)
            break;
        done += got;
    }
    ::close(fd);
    return done == buffer.size();
}

qint64 Median(std::vector<qint64> values)
{
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// The child's side of the warm comparison: the heap keeps what is freed,
// and one read and one load go first untimed, so that neither the read's
// buffer nor the load's memory is new to the process when timed; the page
// faults of fresh memory, which dominate on some machines, are then out of
// both. Prints the medians of the reads and of the loads in CPU
// nanoseconds.
int MeasureWarm(const char* path)
{
    ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, INT_MAX);
    const QString file = QFile::decodeName(path);
    QByteArray buffer(QFileInfo(file).size(), '\0');
    std::vector<qint64> reads;
    std::vector<qint64> loads;
    for (int round = 0; round <= WARM_ROUNDS; ++round) {
        qint64 start = CpuNanoseconds();
        if (!ReadInto(file, buffer)) {
            std::fprintf(stderr, "cannot read %s\n", path);
            return 1;
        }
        const qint64 read = CpuNanoseconds() - start;
        auto doc = std::make_unique<CKestrinDoc>();
        start = CpuNanoseconds();
        if (!doc->OpenDocument(file)) {
            std::fprintf(stderr, "cannot open %s: %s\n", path, qPrintable(doc->ErrorString()));
            return 1;
        }
        const qint64 load = CpuNanoseconds() - start;
        if (round > 0) {
            reads.push_back(read);
            loads.push_back(load);
        }
    }
    std::printf("%lld %lld\n", static_cast<long long>(Median(reads)), static_cast<long long>(Median(loads)));
    return 0;
}

// ---- benchmarks ----

void SetFileCounters(benchmark::State& state, qint64 fileBytes)
{
    state.counters["file_bytes"] = double(fileBytes);
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

void ReadBytes(benchmark::State& state, const DataFile& data)
{
    QString path;
    if (!PrepareDataFile(state, data, &path))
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

void Load(benchmark::State& state, const DataFile& data)
{
    QString path;
    if (!PrepareDataFile(state, data, &path))
        return;
    for (auto _ : state) {
        auto doc = std::make_unique<CKestrinDoc>();
        if (!doc->OpenDocument(path)) {
            state.SkipWithError(qPrintable(doc->ErrorString()));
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

void WriteBytes(benchmark::State& state, const DataFile& data)
{
    QString path;
    if (!PrepareDataFile(state, data, &path))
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

void Save(benchmark::State& state, const DataFile& data)
{
    QString path;
    if (!PrepareDataFile(state, data, &path))
        return;
    CKestrinDoc doc;
    if (!doc.OpenDocument(path)) {
        state.SkipWithError(qPrintable(doc.ErrorString()));
        return;
    }
    doc.DataFile().SetPathName(BenchFolder().filePath(QStringLiteral("saved.dat")));
    for (auto _ : state) {
        if (!doc.SaveDocument()) {
            state.SkipWithError(qPrintable(doc.ErrorString()));
            return;
        }
    }
    SetFileCounters(state, QFileInfo(doc.GetPathName()).size());
}

// Runs the read and the load in a child process of its own, so the heap
// that earlier benchmarks left behind can neither hide the load's memory
// growth nor slow its allocations: this is the load at start-up.
// Runs this program again with the option and the data file's path, and
// gives the numbers the child prints; empty, with the benchmark skipped,
// when it fails.
QList<QByteArray> RunChild(benchmark::State& state, const char* option, const QString& path, qsizetype figureCount)
{
    QProcess child;
    child.start(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")), {QString::fromLatin1(option), path});
    const bool finished = child.waitForFinished(-1);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || figures.size() != figureCount) {
        const QByteArray why = child.readAllStandardError().trimmed();
        state.SkipWithError(why.isEmpty() ? qPrintable(child.errorString()) : why.constData());
        return {};
    }
    return figures;
}

// Runs the read and the load in a child process of its own, so the heap
// that earlier benchmarks left behind can neither hide the load's memory
// growth nor slow its allocations: this is the load at start-up.
void FreshLoad(benchmark::State& state, const DataFile& data)
{
    QString path;
    if (!PrepareDataFile(state, data, &path))
        return;
    QList<QByteArray> figures;
    for (auto _ : state) {
        figures = RunChild(state, MEASURE_LOAD_OPTION, path, 5);
        if (figures.isEmpty())
            return;
    }
    state.counters["peak_rss_growth"] = figures[0].toDouble();
    state.counters["heap_growth"] = figures[1].toDouble();
    state.counters["read_ms"] = figures[2].toDouble() / 1e6;
    state.counters["load_ms"] = figures[3].toDouble() / 1e6;
    state.counters["notes"] = figures[4].toDouble();
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}

// The read and the load, each into memory the process has used before.
void WarmLoad(benchmark::State& state, const DataFile& data)
{
    QString path;
    if (!PrepareDataFile(state, data, &path))
        return;
    QList<QByteArray> figures;
    for (auto _ : state) {
        figures = RunChild(state, MEASURE_WARM_OPTION, path, 2);
        if (figures.isEmpty())
            return;
    }
    state.counters["read_ms"] = figures[0].toDouble() / 1e6;
    state.counters["load_ms"] = figures[1].toDouble() / 1e6;
    state.counters["file_bytes"] = double(QFileInfo(path).size());
}

void RegisterBenchmarks()
{
    for (const qsizetype notes : {SMALL_FILE_NOTES, LARGE_FILE_NOTES}) {
        const DataFile data = Generated(notes);
        const std::string suffix = '/' + std::to_string(notes);
        benchmark::RegisterBenchmark(("ReadBytes" + suffix).c_str(), ReadBytes, data)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Load" + suffix).c_str(), Load, data)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("WriteBytes" + suffix).c_str(), WriteBytes, data)
            ->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("Save" + suffix).c_str(), Save, data)->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("WarmLoad" + suffix).c_str(), WarmLoad, data)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
    const DataFile fresh[] = {
        Generated(SMALL_FILE_NOTES),
        Generated(LARGE_FILE_NOTES),
        Hostile(CHostileDataFile::EmptyNotes),
        Hostile(CHostileDataFile::EmptyCategories),
        Hostile(CHostileDataFile::LongestTexts, LONGEST_TEXT_NOTES),
    };
    for (const DataFile& data : fresh) {
        benchmark::RegisterBenchmark(("FreshLoad/" + data.name).c_str(), FreshLoad, data)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
    }
}

// ---- the summary ----

// The warm load's CPU time per byte of the file.
std::optional<double> LoadPerByte(const CResultReporter& results, qsizetype notes)
{
    const std::string name = "WarmLoad/" + std::to_string(notes);
    const auto milliseconds = results.Counter(name, "load_ms");
    const auto bytes = results.Counter(name, "file_bytes");
    if (!milliseconds || !bytes || *bytes <= 0)
        return std::nullopt;
    return *milliseconds / *bytes;
}

std::string Megabytes(std::optional<double> bytes)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", bytes.value_or(0) / 1e6);
    return text;
}

std::string Thousands(qsizetype count)
{
    return QLocale(QLocale::English).toString(count).toStdString();
}

void PrintSpeed(const CResultReporter& results, qsizetype notes)
{
    const std::string size = '/' + std::to_string(notes);
    const std::string what = Thousands(notes) + " notes";
    CResultReporter::PrintRatio("load / read into a new buffer, " + what + ", in the loop (CPU)", results.CpuSeconds("Load" + size),
               results.CpuSeconds("ReadBytes" + size), LOAD_TARGET);
    CResultReporter::PrintRatio("load / read, " + what + ", both into memory used before (CPU)",
               results.Counter("WarmLoad" + size, "load_ms"), results.Counter("WarmLoad" + size, "read_ms"), LOAD_TARGET);
    const std::string fresh = "FreshLoad/generated-" + std::to_string(notes);
    CResultReporter::PrintRatio("load / read, " + what + ", in a fresh process (CPU)", results.Counter(fresh, "load_ms"),
               results.Counter(fresh, "read_ms"), FRESH_LOAD_TARGET);
    CResultReporter::PrintRatio("save / write the bytes with fsync, " + what + " (real time)", results.Seconds("Save" + size),
               results.Seconds("WriteBytes" + size), SAVE_TARGET);
}

// The load's peak memory against the file's size; the target grows for a
// small file by the fixed allowance.
void PrintMemory(const CResultReporter& results, const std::string& file, const std::string& label)
{
    const std::string name = "FreshLoad/" + file;
    const auto bytes = results.Counter(name, "file_bytes");
    const auto heap = results.Counter(name, "heap_growth");
    const double target = bytes && *bytes > 0 ? MEMORY_PER_FILE_BYTE + MEMORY_ALLOWANCE / *bytes : 0;
    std::string note = "  (file " + Megabytes(bytes) + ", 1.25 + 64 MB / file";
    if (heap && bytes && *bytes > 0) {
        char text[48];
        std::snprintf(text, sizeof text, "; heap in use after: %.2f", *heap / *bytes);
        note += text;
    }
    CResultReporter::PrintRatio("peak memory of the load / file size, " + label, results.Counter(name, "peak_rss_growth"), bytes,
               target, note + ')');
}

void PrintSummary(const CResultReporter& results)
{
    std::printf("\nRatios against their targets (medians; data files in %s):\n", qPrintable(QDir::tempPath()));
    for (const qsizetype notes : {SMALL_FILE_NOTES, LARGE_FILE_NOTES})
        PrintSpeed(results, notes);
    for (const qsizetype notes : {SMALL_FILE_NOTES, LARGE_FILE_NOTES})
        PrintMemory(results, Generated(notes).name, Thousands(notes) + " generated notes");
    PrintMemory(results, CHostileDataFile::Name(CHostileDataFile::EmptyNotes),
                Thousands(qsizetype(CKestrinDoc::MAX_NOTES)) + " empty notes");
    PrintMemory(results, CHostileDataFile::Name(CHostileDataFile::EmptyCategories),
                Thousands(qsizetype(CKestrinDoc::MAX_CATEGORIES)) + " empty categories");
    PrintMemory(results, CHostileDataFile::Name(CHostileDataFile::LongestTexts),
                Thousands(LONGEST_TEXT_NOTES) + " notes of longest texts");
    CResultReporter::PrintRatio("warm load per byte, " + Thousands(LARGE_FILE_NOTES) + " / " + Thousands(SMALL_FILE_NOTES) + " notes (CPU)",
               LoadPerByte(results, LARGE_FILE_NOTES), LoadPerByte(results, SMALL_FILE_NOTES), LINEAR_TARGET,
               "  (linear: about 1)");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], MEASURE_LOAD_OPTION) == 0)
        return MeasureLoad(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], MEASURE_WARM_OPTION) == 0)
        return MeasureWarm(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);
    RegisterBenchmarks();
    // Colours only on a terminal, so that a saved run reads cleanly.
    CResultReporter results(::isatty(STDOUT_FILENO) ? CResultReporter::OO_ColorTabular : CResultReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&results);
    PrintSummary(results);
    benchmark::Shutdown();
    return 0;
}
