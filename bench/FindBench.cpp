// Speed of Find and Find Next over 100,000 notes when nothing matches:
// the real commands of the list view, titles and bodies, "match case"
// clear, against a plain case-insensitive scan of the same texts with
// QStringView::contains; and Find Next from the middle of the list against
// Find Next from the top, which should cost in proportion to the rows each
// passes. Times are the processor time of the program's threads (a search
// runs on a worker thread), so other programs on the machine do not blur
// them. The ratios follow the usual table.

#include "CNoteGenerator.h"
#include "CResultReporter.h"

#include "core/CLocalTime.h"
#include "core/CProfileFile.h"
#include "ui/CResourceLibrary.h"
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

#include <cstdio>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr qsizetype NOTES = 100000;
constexpr int MIDDLE_ROW = int(NOTES / 2);
// Not in any generated note, though its first letters often are.
const QString ABSENT = QStringLiteral("Receipt");

// The program's document and list on a generated data file, made once.
class FindSetup
{
public:
    FindSetup()
    {
        const QString path = m_folder.filePath(QStringLiteral("kestrin.dat"));
        QString error;
        if (!m_folder.isValid() || !CNoteGenerator::WriteDataFile(path, NOTES, &error))
            qFatal("cannot write the benchmark's data file in %s: %s", qPrintable(m_folder.path()), qPrintable(error));
        if (!m_doc.OpenDocument(path))
            qFatal("cannot open the benchmark's data file %s: %s", qPrintable(path), qPrintable(m_doc.GetLastError()));
        m_view = std::make_unique<CKestrinView>(m_doc, m_settings, m_runs, m_clock, m_window);
        m_view->OnInitialUpdate();
        m_runs.SetRecorder([this](const QString&, const QString&) { ++m_nNoMatch; });
    }

    CKestrinView& View() const { return *m_view; }
    CNoteListView& List() const { return View().GetList(); }
    const CKestrinDoc& Doc() const { return m_doc; }

    // Find, with the dialog answered by typing the text and confirming.
    void Find(const QString& text)
    {
        m_runs.Push([text](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("findText"))->setText(text);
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

// Made in main, after the application object and before the benchmarks.
FindSetup* g_pSetup = nullptr;

FindSetup& Setup()
{
    return *g_pSetup;
}

// The program's own processor time, in seconds: the search's worker thread
// and the thread that waits for it. The machine may be shared, and
// wall-clock time would count whatever else it runs.
double ProcessSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Runs the work once per iteration and times it by the program's processor
// time.
template <class Work>
void TimeEach(benchmark::State& state, Work work)
{
    for (auto _ : state) {
        const double start = ProcessSeconds();
        work();
        state.SetIterationTime(ProcessSeconds() - start);
    }
}

// Every command must have ended in the no-match message, or the figures
// would measure a search that stopped early.
void CheckNoMatch(benchmark::State& state, int before)
{
    if (Setup().m_nNoMatch - before != int(state.iterations()))
        state.SkipWithError("a search found something or showed no message");
}

void FindNoMatch(benchmark::State& state)
{
    const int before = Setup().m_nNoMatch;
    TimeEach(state, [] { Setup().Find(ABSENT); });
    CheckNoMatch(state, before);
}

// Find Next from the row after state.range(0) - 1: from the top with 0.
void FindNextNoMatch(benchmark::State& state)
{
    Setup().Find(ABSENT);
    Setup().Select(int(state.range(0)) - 1);
    const int before = Setup().m_nNoMatch;
    TimeEach(state, [] { Setup().FindNext(); });
    CheckNoMatch(state, before);
    state.counters["rows"] = double(NOTES - state.range(0));
}

// The same titles and bodies, as stored, searched with Qt's own
// case-insensitive search.
void PlainScan(benchmark::State& state)
{
    std::vector<const CNoteInfo*> notes;
    for (qsizetype index = 0; index < Setup().Doc().GetNoteCount(); ++index)
        notes.push_back(Setup().Doc().GetNoteAt(index));
    bool found = false;
    TimeEach(state, [&] {
        for (const CNoteInfo* note : notes) {
            found = QStringView(note->m_strTitle).contains(ABSENT, Qt::CaseInsensitive)
                    || QStringView(note->m_strText).contains(ABSENT, Qt::CaseInsensitive);
            if (found)
                break;
        }
    });
    if (found)
        state.SkipWithError("the plain scan found the text");
}

BENCHMARK(PlainScan)->Arg(NOTES)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(FindNoMatch)->Arg(NOTES)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(FindNextNoMatch)->Arg(0)->Arg(MIDDLE_ROW)->Unit(benchmark::kMillisecond)->UseManualTime();

void PrintSummary(const CResultReporter& results)
{
    std::printf("\nRatios for %lld notes, searching for \"%s\":\n", static_cast<long long>(NOTES), qPrintable(ABSENT));
    const std::string plain = "PlainScan/" + std::to_string(NOTES);
    CResultReporter::PrintRatio("Find, no match / plain case-insensitive scan",
                                results.Seconds("FindNoMatch/" + std::to_string(NOTES)), results.Seconds(plain), 3);
    CResultReporter::PrintRatio("Find Next from the top / plain scan", results.Seconds("FindNextNoMatch/0"),
                                results.Seconds(plain), 3);
    const std::string middle = "FindNextNoMatch/" + std::to_string(MIDDLE_ROW);
    // In proportion to the rows passed: about a half.
    CResultReporter::PrintRatio("Find Next from the middle / from the top", results.Seconds(middle),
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
    FindSetup setup;
    g_pSetup = &setup;
    CResultReporter results(::isatty(STDOUT_FILENO) ? CResultReporter::OO_ColorTabular : CResultReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&results);
    PrintSummary(results);
    benchmark::Shutdown();
    return 0;
}
