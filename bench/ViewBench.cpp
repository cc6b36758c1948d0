// Speed of the note list with many notes: the fill against loading the
// document, sorts by Title and by Time against a plain sort of the same
// texts with the same comparison (and for Time, of keys made beforehand),
// repainting with 1,000 and 100,000 rows, and
// start-up to the shown, filled window with 10,000, 100,000 and 1,000,000
// notes. The ratios against their targets follow the usual table.

#include "CNoteGenerator.h"
#include "CResultReporter.h"

#include "app/CKestrinApp.h"
#include "core/CLocalTime.h"
#include "core/CProfileFile.h"
#include "core/TextCompare.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "ui/CModalRuns.h"
#include "view/CKestrinView.h"
#include "view/CNoteListView.h"
#include "view/CNoteTimeKey.h"
#include "view/ViewColumns.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>
#include <unistd.h>

namespace {

constexpr qsizetype SMALL = 10000;
constexpr qsizetype LARGE = 100000;
constexpr qsizetype HUGE = 1000000;

QTemporaryDir& BenchFolder()
{
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/kestrin-view-bench-XXXXXX"));
    return folder;
}

// The folder holding a data file of count generated notes, made once.
QString DataFolder(qsizetype count)
{
    static std::map<qsizetype, QString> folders;
    if (const auto known = folders.find(count); known != folders.end())
        return known->second;
    const QString folder = BenchFolder().filePath(QString::number(count));
    QDir().mkpath(folder);
    QString error;
    if (!CNoteGenerator::WriteDataFile(folder + QStringLiteral("/kestrin.dat"), count, &error))
        qFatal("cannot write the benchmark's data file: %s", qPrintable(error));
    folders[count] = folder;
    return folder;
}

QString DataFile(qsizetype count)
{
    return DataFolder(count) + QStringLiteral("/kestrin.dat");
}

// The program's document read from a file, and its list of notes.
struct OpenList
{
    CKestrinDoc doc;
    CProfileFile settings;
    CModalRuns runs;
    CLocalTime clock;
    // Holds the list, as the main window does.
    std::unique_ptr<QWidget> window;
    std::unique_ptr<CKestrinView> view;

    // Takes the list down with its rows.
    void CloseView()
    {
        view.reset();
        window.reset();
    }
};

// The list over the open document in a new window, filled with its notes
// as it is made.
void MakeView(OpenList& list)
{
    list.window = std::make_unique<QWidget>();
    list.view = std::make_unique<CKestrinView>(list.doc, list.settings, list.runs, list.clock, *list.window);
    list.view->OnInitialUpdate();
}

// The list filled with the file's notes, as start-up shows it; nullptr when
// the file cannot be read.
std::unique_ptr<OpenList> OpenWithList(const QString& path)
{
    auto list = std::make_unique<OpenList>();
    if (!list->doc.OpenDocument(path))
        return nullptr;
    MakeView(*list);
    return list;
}

// A click on the column's heading, as the list reports it to the view.
void ClickHeading(CKestrinView& view, int column)
{
    emit view.GetList().columnClicked(column);
}

void Load(benchmark::State& state)
{
    const QString path = DataFile(state.range(0));
    for (auto _ : state) {
        auto doc = std::make_unique<CKestrinDoc>();
        if (!doc->OpenDocument(path))
            state.SkipWithError(qPrintable(doc->ErrorString()));
        // Taking the notes down is not part of the load, as in OpenWithList.
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Load)->Arg(LARGE)->Arg(HUGE)->Unit(benchmark::kMillisecond);

// Every row put in a new list, as start-up puts them: the list made over
// the open document fills itself with one reset, a row per note.
void Fill(benchmark::State& state)
{
    auto list = OpenWithList(DataFile(state.range(0)));
    if (!list) {
        state.SkipWithError("open failed");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        list->CloseView();
        state.ResumeTiming();
        MakeView(*list);
    }
}
BENCHMARK(Fill)->Arg(LARGE)->Arg(HUGE)->Unit(benchmark::kMillisecond);

// One retitle through the document, with the list following it: the row of
// the document's last note is looked for among all rows, the longest look
// there is, and its cell drawn afresh.
void RetitleOneNote(benchmark::State& state)
{
    const auto list = OpenWithList(DataFile(state.range(0)));
    if (!list) {
        state.SkipWithError("open failed");
        return;
    }
    CNoteInfo* note = list->doc.GetNoteAt(list->doc.GetNoteCount() - 1);
    const QString titles[] = {QStringLiteral("renamed"), QStringLiteral("renamed again")};
    int next = 0;
    for (auto _ : state)
        list->doc.RetitleNote(note, titles[next++ % 2]);
}
BENCHMARK(RetitleOneNote)->Arg(LARGE)->Arg(HUGE)->Unit(benchmark::kMicrosecond);

// Sorts the list by the column through the view, starting each time from
// the order of the other column. The order is found on a worker thread:
// the time counted is the processor time of every thread of the program.
void SortInList(benchmark::State& state, int column, int startColumn)
{
    const auto list = OpenWithList(DataFile(state.range(0)));
    if (!list) {
        state.SkipWithError("open failed");
        return;
    }
    CKestrinView& view = *list->view;
    for (auto _ : state) {
        state.PauseTiming();
        ClickHeading(view, startColumn);
        state.ResumeTiming();
        ClickHeading(view, column);
    }
}

void SortTitlesInList(benchmark::State& state)
{
    SortInList(state, COLUMN_TITLE, COLUMN_TIME);
}
BENCHMARK(SortTitlesInList)->Arg(LARGE)->Arg(HUGE)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void SortTimesInList(benchmark::State& state)
{
    SortInList(state, COLUMN_TIME, COLUMN_TITLE);
}
BENCHMARK(SortTimesInList)->Arg(LARGE)->Arg(HUGE)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The notes of the file in the order of the other column, as the sorts in
// the list start.
std::vector<const CNoteInfo*> NotesSortedBy(const CKestrinDoc& doc, int column)
{
    std::vector<const CNoteInfo*> notes;
    for (qsizetype i = 0; i < doc.GetNoteCount(); ++i)
        notes.push_back(doc.GetNoteAt(i));
    std::sort(notes.begin(), notes.end(), [column](const CNoteInfo* a, const CNoteInfo* b) {
        return column == COLUMN_TIME ? CompareNoCase(a->m_strTime, b->m_strTime) < 0
                                     : CompareNoCase(a->m_strTitle, b->m_strTitle) < 0;
    });
    return notes;
}

// The same titles in the same starting order, sorted as plain texts with
// the same comparison.
void SortTitlesPlain(benchmark::State& state)
{
    CKestrinDoc doc;
    doc.OpenDocument(DataFile(state.range(0)));
    std::vector<QString> start;
    for (const CNoteInfo* note : NotesSortedBy(doc, COLUMN_TIME))
        start.push_back(note->m_strTitle);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> titles = start;
        state.ResumeTiming();
        std::sort(titles.begin(), titles.end(), [](const QString& a, const QString& b) { return CompareNoCase(a, b) < 0; });
        benchmark::DoNotOptimize(titles.data());
    }
}
BENCHMARK(SortTitlesPlain)->Arg(LARGE)->Arg(HUGE)->Unit(benchmark::kMillisecond);

// The time texts in the order a Title sort leaves them.
std::vector<QString> TimesInTitleOrder(qsizetype notes)
{
    CKestrinDoc doc;
    doc.OpenDocument(DataFile(notes));
    std::vector<QString> times;
    for (const CNoteInfo* note : NotesSortedBy(doc, COLUMN_TITLE))
        times.push_back(note->m_strTime);
    return times;
}

CNoteTimeKey::DayHalves LocaleHalves()
{
    const QLocale locale = CLocalTime().Locale();
    return {locale.amText(), locale.pmText()};
}

// The same time texts sorted plainly with the same comparison: each
// comparison reads both texts as moments.
void SortTimeTextsPlain(benchmark::State& state)
{
    const std::vector<QString> start = TimesInTitleOrder(state.range(0));
    const CNoteTimeKey::DayHalves halves = LocaleHalves();
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> times = start;
        state.ResumeTiming();
        std::sort(times.begin(), times.end(), [&halves](const QString& a, const QString& b) {
            return CNoteTimeKey(a, halves) < CNoteTimeKey(b, halves);
        });
        benchmark::DoNotOptimize(times.data());
    }
}
BENCHMARK(SortTimeTextsPlain)->Arg(LARGE)->Arg(HUGE)->Unit(benchmark::kMillisecond);

// The same time keys, made once, sorted plainly with the same comparison:
// the stricter measure, since the list makes its keys as part of the sort.
void SortTimesPlain(benchmark::State& state)
{
    const std::vector<QString> times = TimesInTitleOrder(state.range(0));
    const CNoteTimeKey::DayHalves halves = LocaleHalves();
    std::vector<CNoteTimeKey> start;
    for (const QString& time : times)
        start.emplace_back(time, halves);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CNoteTimeKey> keys = start;
        state.ResumeTiming();
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}
BENCHMARK(SortTimesPlain)->Arg(LARGE)->Arg(HUGE)->Unit(benchmark::kMillisecond);

// Paints the visible rows, at the top and in the middle of the list.
void Repaint(benchmark::State& state)
{
    const auto opened = OpenWithList(DataFile(state.range(0)));
    if (!opened) {
        state.SkipWithError("open failed");
        return;
    }
    CNoteListView& list = opened->view->GetList();
    list.resize(640, 480);
    list.show();
    int pass = 0;
    for (auto _ : state) {
        const int row = (pass++ % 2) ? list.model()->rowCount() / 2 : 0;
        list.scrollTo(list.model()->index(row, 0), QAbstractItemView::PositionAtTop);
        benchmark::DoNotOptimize(list.viewport()->grab());
    }
}
BENCHMARK(Repaint)->Arg(1000)->Arg(LARGE)->Unit(benchmark::kMillisecond);

// From the application object to the shown, filled window, as the program
// starts.
void StartUp(benchmark::State& state)
{
    CProfileFile settings = CProfileFile::ForUser(QStringLiteral("Wrenfield"), QStringLiteral("Kestrin"));
    settings.Write(QStringLiteral("Settings"), QStringLiteral("InstlDir"), DataFolder(state.range(0)));
    for (auto _ : state) {
        auto app = std::make_unique<CKestrinApp>();
        if (!app->StartUp())
            state.SkipWithError("start-up failed");
        QCoreApplication::processEvents();
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartUp)->Arg(SMALL)->Arg(LARGE)->Arg(HUGE)->Unit(benchmark::kMillisecond);

// Run in a child process: the milliseconds one load of the file takes, or
// one fill of the list with its notes, each in a fresh process as at
// start-up, where the allocator has not been churned by earlier runs.
constexpr const char* MEASURE_OPTION = "--measure-once";

int MeasureOnce(const QString& what, const QString& path)
{
    QElapsedTimer timer;
    if (what == QStringLiteral("load")) {
        CKestrinDoc doc;
        timer.start();
        if (!doc.OpenDocument(path))
            return 1;
    } else {
        const auto list = OpenWithList(path);
        if (!list)
            return 1;
        list->CloseView();
        timer.start();
        MakeView(*list);
    }
    std::printf("%.3f\n", double(timer.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    // The process ends here; taking the notes down is not measured.
    std::_Exit(0);
}

// The median of five fresh runs of the child, in milliseconds.
std::optional<double> MeasureInChild(const char* program, const QString& what, const QString& path)
{
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        QProcess child;
        child.start(QString::fromLocal8Bit(program), {QString::fromLatin1(MEASURE_OPTION), what, path});
        if (!child.waitForFinished(120000) || child.exitCode() != 0)
            return std::nullopt;
        runs.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

std::string Size(qsizetype notes)
{
    return '/' + std::to_string(notes);
}

void PrintSummary(const CResultReporter& results, const char* program)
{
    std::printf("\nRatios against their targets (medians):\n");
    for (qsizetype notes : {LARGE, HUGE}) {
        const std::string size = Size(notes);
        const std::string count = std::to_string(notes);
        CResultReporter::PrintRatio("fill / load, " + count + " notes, in the loop (CPU)",
                                    results.CpuSeconds("Fill" + size), results.CpuSeconds("Load" + size), 0.25);
        CResultReporter::PrintRatio("fill / load, " + count + " notes, in a fresh process",
                                    MeasureInChild(program, QStringLiteral("fill"), DataFile(notes)),
                                    MeasureInChild(program, QStringLiteral("load"), DataFile(notes)), 0.25);
        CResultReporter::PrintRatio("Title sort in the list / plain sort, " + count + " notes (CPU)",
                                    results.CpuSeconds("SortTitlesInList" + size),
                                    results.CpuSeconds("SortTitlesPlain" + size), 2);
        CResultReporter::PrintRatio("Time sort in the list / plain sort of the texts, " + count + " notes (CPU)",
                                    results.CpuSeconds("SortTimesInList" + size),
                                    results.CpuSeconds("SortTimeTextsPlain" + size), 3);
        CResultReporter::PrintRatio("Time sort in the list / plain sort of the keys, " + count + " notes (CPU)",
                                    results.CpuSeconds("SortTimesInList" + size),
                                    results.CpuSeconds("SortTimesPlain" + size), 3);
    }
    CResultReporter::PrintRatio("repaint with 100,000 rows / with 1,000", results.CpuSeconds("Repaint/100000"),
                                results.CpuSeconds("Repaint/1000"), 1.5);
    // Ten times the notes, ten times the bytes: at most ten times the time,
    // with a little room for the noise.
    CResultReporter::PrintRatio("start-up, 100,000 / 10,000 notes", results.Seconds("StartUp" + Size(LARGE)),
                                results.Seconds("StartUp" + Size(SMALL)), 11);
    CResultReporter::PrintRatio("start-up, 1,000,000 / 100,000 notes", results.Seconds("StartUp" + Size(HUGE)),
                                results.Seconds("StartUp" + Size(LARGE)), 11);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool measuringOnce = argc == 4 && std::strcmp(argv[1], MEASURE_OPTION) == 0;
    if (!measuringOnce) {
        // Settings, lock and socket go to the benchmark's own folders.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(BenchFolder().filePath(QStringLiteral("config"))));
        const QString runtime = BenchFolder().filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    QApplication application(argc, argv);
    if (measuringOnce)
        return MeasureOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The data files are made, and the allocator has seen a large document
    // come and go, before anything is measured: the first benchmark must
    // not pay for memory the later ones find ready.
    for (qsizetype notes : {SMALL, LARGE, HUGE}) {
        CKestrinDoc warmUp;
        warmUp.OpenDocument(DataFile(notes));
    }
    CResultReporter results(::isatty(STDOUT_FILENO) ? CResultReporter::OO_ColorTabular : CResultReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&results);
    PrintSummary(results, argv[0]);
    benchmark::Shutdown();
    return 0;
}
