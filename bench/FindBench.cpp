// Speed of Find and Find Next when nothing matches, the slowest case: every
// title, and unless only titles are searched every body, is read. The real
// commands of the list view, at 100,000 and 1,000,000 notes, "match case"
// clear and set, titles only and titles with bodies, on one core and on two,
// against glibc's memmem over the same texts as stored, on one core. Find
// is timed from the dialog's OK to the no-match message, by the clock on
// the wall, as two cores pay off there only, and by the processor time of
// all the program's threads, which other programs on the machine do not
// blur. Also Find Next from
// the middle of the list against Find Next from the top, which should cost
// in proportion to the rows each passes, and Qt's own case-insensitive
// search of the same texts. The ratios follow the usual table.

#include "CNoteGenerator.h"
#include "CResultReporter.h"

#include "core/CLocalTime.h"
#include "core/CProfileFile.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "ui/CModalRuns.h"
#include "view/CKestrinView.h"
#include "view/CNoteListView.h"

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr qsizetype SMALL = 100000;
constexpr qsizetype LARGE = 1000000;
constexpr int MIDDLE_ROW = int(SMALL / 2);
// Not in any generated note, though its first letters often are.
const QString ABSENT = QStringLiteral("Receipt");
// The most a search that matches nothing may take at a million notes, in
// seconds, and against memmem over the same texts.
constexpr double LARGE_FIND_SECONDS = 0.3;
constexpr double FIND_PER_MEMMEM = 1.5;

// The program's document and list on a generated data file, made once.
class FindSetup
{
public:
    explicit FindSetup(qsizetype notes)
    {
        const QString path = m_folder.filePath(QStringLiteral("kestrin.dat"));
        QString error;
        if (!m_folder.isValid() || !CNoteGenerator::WriteDataFile(path, notes, &error))
            qFatal("cannot write the benchmark's data file in %s: %s", qPrintable(m_folder.path()), qPrintable(error));
        if (!m_doc.OpenDocument(path))
            qFatal("cannot open the benchmark's data file %s: %s", qPrintable(path), qPrintable(m_doc.ErrorString()));
        m_view = std::make_unique<CKestrinView>(m_doc, m_settings, m_runs, m_clock, m_window);
        m_view->OnInitialUpdate();
        m_runs.SetRecorder([this](const QString&, const QString&) { ++m_nNoMatch; });
    }

    CKestrinView& View() const { return *m_view; }
    CNoteListView& List() const { return View().GetList(); }
    const CKestrinDoc& Doc() const { return m_doc; }

    // Find, with the dialog answered by typing the text, setting the two
    // check boxes and confirming.
    void Find(const QString& text, bool matchCase, bool titlesOnly)
    {
        m_runs.Push([text, matchCase, titlesOnly](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("findText"))->setText(text);
            dialog.findChild<QAbstractButton*>(QStringLiteral("matchCase"))->setChecked(matchCase);
            dialog.findChild<QAbstractButton*>(QStringLiteral("titlesOnly"))->setChecked(titlesOnly);
            dialog.findChild<QAbstractButton*>(QStringLiteral("captionOk"))->click();
        });
        View().OnNoteFind();
    }

    void FindNext() const { View().OnNoteFindNext(); }

    // Selects the row, or none with -1.
    void Select(int row) const
    {
        const int target = row == -1 ? List().SelectedRow() : row;
        List().SetRowSelected(target, row != -1);
    }

    int m_nNoMatch = 0;

private:
    // Where the commands' dialogs and messages come up: answered here.
    CModalRuns m_runs;
    QTemporaryDir m_folder{QDir::tempPath() + QStringLiteral("/kestrin-find-bench-XXXXXX")};
    CKestrinDoc m_doc;
    CProfileFile m_settings;
    CLocalTime m_clock;
    // Holds the list, as the main window does.
    QWidget m_window;
    std::unique_ptr<CKestrinView> m_view;
};

// The setups by their number of notes, each made on first use.
std::map<qsizetype, std::unique_ptr<FindSetup>>* g_pSetups = nullptr;

FindSetup& Setup(qsizetype notes)
{
    std::unique_ptr<FindSetup>& setup = (*g_pSetups)[notes];
    if (!setup)
        setup = std::make_unique<FindSetup>(notes);
    return *setup;
}

// Keeps this thread, and every thread it starts meanwhile (the search's
// workers among them), to the first cores it may run on.
class CoreLimit
{
public:
    explicit CoreLimit(int cores)
    {
        ::sched_getaffinity(0, sizeof(m_all), &m_all);
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cores; ++cpu) {
            if (CPU_ISSET(cpu, &m_all)) {
                CPU_SET(cpu, &some);
                ++taken;
            }
        }
        ::sched_setaffinity(0, sizeof(some), &some);
    }
    ~CoreLimit() { ::sched_setaffinity(0, sizeof(m_all), &m_all); }
    CoreLimit(const CoreLimit&) = delete;
    CoreLimit& operator=(const CoreLimit&) = delete;

private:
    cpu_set_t m_all;
};

// The program's own processor time, in seconds, on all its threads.
double ProcessSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Runs the work once per iteration and times it by the clock on the wall;
// the processor time of the program's threads goes in the counter
// "processor", the steadier measure of the work when other programs keep
// the machine busy.
template <class Work>
void TimeEach(benchmark::State& state, Work work)
{
    double processor = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double processorStart = ProcessSeconds();
        work();
        processor += ProcessSeconds() - processorStart;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["processor"] = benchmark::Counter(processor, benchmark::Counter::kAvgIterations);
}

// Every command must have ended in the no-match message, or the figures
// would measure a search that stopped early.
void CheckNoMatch(benchmark::State& state, const FindSetup& setup, int before)
{
    if (setup.m_nNoMatch - before != int(state.iterations()))
        state.SkipWithError("a search found something or showed no message");
}

// Arguments: notes, match case, titles only, cores.
void FindNoMatch(benchmark::State& state)
{
    FindSetup& setup = Setup(state.range(0));
    const bool matchCase = state.range(1) != 0;
    const bool titlesOnly = state.range(2) != 0;
    const CoreLimit cores(int(state.range(3)));
    const int before = setup.m_nNoMatch;
    TimeEach(state, [&] { setup.Find(ABSENT, matchCase, titlesOnly); });
    CheckNoMatch(state, setup, before);
}

// Find Next from the row after state.range(0) - 1: from the top with 0.
void FindNextNoMatch(benchmark::State& state)
{
    FindSetup& setup = Setup(SMALL);
    setup.Find(ABSENT, false, false);
    setup.Select(int(state.range(0)) - 1);
    const int before = setup.m_nNoMatch;
    TimeEach(state, [&] { setup.FindNext(); });
    CheckNoMatch(state, setup, before);
    state.counters["rows"] = double(SMALL - state.range(0));
}

// Arguments: notes, titles only. The stored units of the same texts, bodies
// of locked notes scrambled as they are, searched for the bytes of the
// search text on one core.
void Memmem(benchmark::State& state)
{
    const CKestrinDoc& doc = Setup(state.range(0)).Doc();
    const bool titlesOnly = state.range(1) != 0;
    const CoreLimit cores(1);
    const void* const needle = ABSENT.utf16();
    const size_t needleBytes = size_t(ABSENT.size()) * sizeof(char16_t);
    const auto holds = [needle, needleBytes](const CCompactText& text) {
        return ::memmem(text.data(), size_t(text.size()) * sizeof(char16_t), needle, needleBytes) != nullptr;
    };
    bool found = false;
    TimeEach(state, [&] {
        for (qsizetype index = 0; index < doc.GetNoteCount() && !found; ++index) {
            const CNoteInfo& note = *doc.GetNoteAt(index);
            found = holds(note.m_strTitle) || (!titlesOnly && holds(note.m_strText));
        }
    });
    if (found)
        state.SkipWithError("memmem found the text");
}

// The same titles and bodies, as stored, searched with Qt's own
// case-insensitive search.
void PlainScan(benchmark::State& state)
{
    const CKestrinDoc& doc = Setup(SMALL).Doc();
    bool found = false;
    TimeEach(state, [&] {
        for (qsizetype index = 0; index < doc.GetNoteCount() && !found; ++index) {
            const CNoteInfo& note = *doc.GetNoteAt(index);
            found = QStringView(note.m_strTitle).contains(ABSENT, Qt::CaseInsensitive)
                    || QStringView(note.m_strText).contains(ABSENT, Qt::CaseInsensitive);
        }
    });
    if (found)
        state.SkipWithError("the plain scan found the text");
}

BENCHMARK(Memmem)
    ->ArgsProduct({{SMALL, LARGE}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(FindNoMatch)
    ->ArgsProduct({{SMALL, LARGE}, {0, 1}, {1, 0}, {1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(PlainScan)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(FindNextNoMatch)->Arg(0)->Arg(MIDDLE_ROW)->Unit(benchmark::kMillisecond)->UseManualTime();

std::string Name(const char* benchmark, std::initializer_list<qsizetype> arguments)
{
    std::string name = benchmark;
    for (const qsizetype argument : arguments)
        name += "/" + std::to_string(argument);
    return name;
}

void PrintSummary(const CResultReporter& results)
{
    std::printf("\nFind against memmem over the same texts (one core), searching for \"%s\":\n"
                "by the clock on the wall, then by processor time (the work, on all threads)\n",
                qPrintable(ABSENT));
    for (const qsizetype notes : {SMALL, LARGE}) {
        for (const int titlesOnly : {1, 0}) {
            const std::string memmem = Name("Memmem", {notes, titlesOnly});
            for (const int matchCase : {0, 1}) {
                for (const int cores : {1, 2}) {
                    const std::string label = std::to_string(notes) + (titlesOnly ? " titles" : " titles+texts")
                                              + (matchCase ? ", match case" : ", folded") + ", "
                                              + std::to_string(cores) + (cores == 1 ? " core" : " cores");
                    const std::string find = Name("FindNoMatch", {notes, matchCase, titlesOnly, cores});
                    CResultReporter::PrintRatio(label, results.Seconds(find), results.Seconds(memmem),
                                                FIND_PER_MEMMEM);
                    CResultReporter::PrintRatio(label + ", processor", results.Counter(find, "processor"),
                                                results.Counter(memmem, "processor"), FIND_PER_MEMMEM);
                    if (notes == LARGE && cores == 2)
                        CResultReporter::PrintRatio(label + ", seconds", results.Seconds(find), 1.0,
                                                    LARGE_FIND_SECONDS);
                }
            }
        }
    }
    std::printf("\nFind Next over %lld notes:\n", static_cast<long long>(SMALL));
    CResultReporter::PrintRatio("Find, no match / Qt's case-insensitive scan",
                                results.Seconds(Name("FindNoMatch", {SMALL, 0, 0, 2})),
                                results.Seconds("PlainScan"), 3);
    CResultReporter::PrintRatio("Find Next from the top / Qt's scan", results.Seconds("FindNextNoMatch/0"),
                                results.Seconds("PlainScan"), 3);
    // In proportion to the rows passed: about a half.
    CResultReporter::PrintRatio("Find Next from the middle / from the top",
                                results.Seconds(Name("FindNextNoMatch", {MIDDLE_ROW})),
                                results.Seconds("FindNextNoMatch/0"), 0.75);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::map<qsizetype, std::unique_ptr<FindSetup>> setups;
    g_pSetups = &setups;
    CResultReporter results(::isatty(STDOUT_FILENO) ? CResultReporter::OO_ColorTabular : CResultReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&results);
    PrintSummary(results);
    benchmark::Shutdown();
    return 0;
}
