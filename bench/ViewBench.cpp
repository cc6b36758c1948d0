// Speed of the note list with many notes: the initial fill against loading
// the document, a Title sort against a plain sort of the same titles with
// the same comparison, repainting with 1,000 and 100,000 rows, and start-up
// to the shown window with 10,000 and 100,000 notes. The ratios follow the
// usual table.

#include "CNoteGenerator.h"
#include "CResultReporter.h"

#include "app/CKestrinApp.h"
#include "platform/core/TextCompare.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CResourceLibrary.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "resources/KestrinResources.h"
#include "resources/ResourceIds.h"
#include "shell/CMainFrame.h"
#include "store/CKestrinDoc.h"
#include "store/CNoteInfo.h"
#include "view/CKestrinView.h"
#include "view/ViewColumns.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QDir>
#include <QMainWindow>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr qsizetype SMALL = 10000;
constexpr qsizetype LARGE = 100000;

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

std::unique_ptr<CSingleDocTemplate> MakeTemplate()
{
    return std::make_unique<CSingleDocTemplate>(IDR_MAINFRAME, &CKestrinDoc::classCKestrinDoc,
                                                &CMainFrame::classCMainFrame, &CKestrinView::classCKestrinView);
}

void Load(benchmark::State& state)
{
    const QString path = DataFile(state.range(0));
    for (auto _ : state) {
        auto doc = std::make_unique<CKestrinDoc>();
        if (!doc->OpenDocument(path))
            state.SkipWithError(qPrintable(doc->GetLastError()));
        // Taking the notes down is not part of the load, as in OpenWithList.
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Load)->Arg(LARGE)->Unit(benchmark::kMillisecond);

// The document read, the frame made and every row put in the list.
void OpenWithList(benchmark::State& state)
{
    const QString path = DataFile(state.range(0));
    for (auto _ : state) {
        auto docTemplate = MakeTemplate();
        if (!docTemplate->OpenDocumentFile(path))
            state.SkipWithError("open failed");
        state.PauseTiming();
        docTemplate.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenWithList)->Arg(LARGE)->Unit(benchmark::kMillisecond);

// A click on the column's heading, as the list reports it to the view.
void ClickHeading(CKestrinView& view, int column)
{
    NMLISTVIEW click;
    click.code = LVN_COLUMNCLICK;
    click.iSubItem = column;
    LRESULT result = 0;
    view.OnNotify(click, result);
}

// Sorts by Title starting from Time order each time, through the list.
void SortTitlesInList(benchmark::State& state)
{
    auto docTemplate = MakeTemplate();
    docTemplate->OpenDocumentFile(DataFile(LARGE));
    auto& view = static_cast<CKestrinView&>(*docTemplate->GetView());
    for (auto _ : state) {
        state.PauseTiming();
        ClickHeading(view, COLUMN_TIME);
        state.ResumeTiming();
        ClickHeading(view, COLUMN_TITLE);
    }
}
BENCHMARK(SortTitlesInList)->Unit(benchmark::kMillisecond);

// The same titles in the same starting order, sorted as plain texts.
void SortTitlesPlain(benchmark::State& state)
{
    CKestrinDoc doc;
    doc.OpenDocument(DataFile(LARGE));
    std::vector<const CNoteInfo*> byTime;
    for (qsizetype i = 0; i < doc.GetNoteCount(); ++i)
        byTime.push_back(doc.GetNoteAt(i));
    std::sort(byTime.begin(), byTime.end(), [](const CNoteInfo* a, const CNoteInfo* b) {
        return CompareNoCase(a->m_strTime, b->m_strTime) < 0;
    });
    std::vector<QString> start;
    for (const CNoteInfo* note : byTime)
        start.push_back(note->m_strTitle);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<QString> titles = start;
        state.ResumeTiming();
        std::sort(titles.begin(), titles.end(), [](const QString& a, const QString& b) { return CompareNoCase(a, b) < 0; });
        benchmark::DoNotOptimize(titles.data());
    }
}
BENCHMARK(SortTitlesPlain)->Unit(benchmark::kMillisecond);

// Paints the visible rows, at the top and in the middle of the list.
void Repaint(benchmark::State& state)
{
    auto docTemplate = MakeTemplate();
    docTemplate->OpenDocumentFile(DataFile(state.range(0)));
    QMainWindow* window = docTemplate->GetFrame()->GetWindow();
    window->resize(640, 480);
    window->show();
    CListCtrl& list = static_cast<CKestrinView*>(docTemplate->GetView())->GetListCtrl();
    int pass = 0;
    for (auto _ : state) {
        const int row = (pass++ % 2) ? list.GetItemCount() / 2 : 0;
        list.scrollTo(list.model()->index(row, 0), QAbstractItemView::PositionAtTop);
        benchmark::DoNotOptimize(list.viewport()->grab());
    }
}
BENCHMARK(Repaint)->Arg(1000)->Arg(LARGE)->Unit(benchmark::kMillisecond);

// From the application object to the shown window, as the program starts.
void StartUp(benchmark::State& state)
{
    const QString folder = DataFolder(state.range(0));
    QSettings settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                           + QStringLiteral("/Wrenfield/Kestrin.conf"),
                       QSettings::IniFormat);
    settings.setValue(QStringLiteral("Settings/InstlDir"), folder);
    settings.sync();
    for (auto _ : state) {
        auto app = std::make_unique<CKestrinApp>();
        if (!app->StartUp())
            state.SkipWithError("start-up failed");
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartUp)->Arg(SMALL)->Arg(LARGE)->Unit(benchmark::kMillisecond);

// Run in a child process: the milliseconds one load of the file takes, and
// one open with the frame and the filled list, each in a fresh process as
// at start-up, where the allocator has not been churned by earlier runs.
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
        // A first, small window pays the toolkit's one-time costs (fonts,
        // style), which are not the list's.
        auto warmUp = MakeTemplate();
        if (!warmUp->OpenDocumentFile(DataFile(1000)))
            return 1;
        auto docTemplate = MakeTemplate();
        timer.start();
        if (!docTemplate->OpenDocumentFile(path))
            return 1;
    }
    std::printf("%.3f\n", double(timer.nsecsElapsed()) / 1e6);
    std::fflush(stdout);
    // The process ends here; taking the notes down is not measured.
    std::_Exit(0);
}

// The median of five fresh runs of the child, in milliseconds; 0 on failure.
double MeasureInChild(const char* program, const QString& what, const QString& path)
{
    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        QProcess child;
        child.start(QString::fromLocal8Bit(program), {QString::fromLatin1(MEASURE_OPTION), what, path});
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            return 0;
        runs.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

void PrintRatio(const CResultReporter& results, const char* what, const std::string& part, const std::string& whole,
                double scale, const char* target)
{
    const auto a = results.Seconds(part);
    const auto b = results.Seconds(whole);
    if (a && b && *b > 0)
        std::printf("%-52s %6.2f   (%s)\n", what, *a / *b * scale, target);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool measuringOnce = argc == 4 && std::strcmp(argv[1], MEASURE_OPTION) == 0;
    if (!measuringOnce) {
        // Settings go to the benchmark's own folder, never the user's.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(BenchFolder().filePath(QStringLiteral("config"))));
    }
    QApplication application(argc, argv);
    CResourceLibrary::Install(KestrinResources());
    if (measuringOnce)
        return MeasureOnce(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    benchmark::Initialize(&argc, argv);
    CResultReporter results;
    benchmark::RunSpecifiedBenchmarks(&results);

    std::printf("\nRatios\n");
    const auto load = results.Seconds("Load/100000");
    const auto open = results.Seconds("OpenWithList/100000");
    if (load && open)
        std::printf("%-52s %6.2f   (target at most 0.25)\n", "frame and fill / load, 100,000 notes", (*open - *load) / *load);
    const double freshLoad = MeasureInChild(argv[0], QStringLiteral("load"), DataFile(LARGE));
    const double freshOpen = MeasureInChild(argv[0], QStringLiteral("open"), DataFile(LARGE));
    if (freshLoad > 0 && freshOpen > 0) {
        std::printf("%-52s %6.2f   (target at most 0.25; %.1f ms load, %.1f ms with the list)\n",
                    "frame and fill / load, fresh process", (freshOpen - freshLoad) / freshLoad, freshLoad, freshOpen);
    }
    PrintRatio(results, "Title sort in the list / plain sort of the titles", "SortTitlesInList/", "SortTitlesPlain/", 1,
               "target at most 2");
    PrintRatio(results, "repaint with 100,000 rows / with 1,000", "Repaint/100000", "Repaint/1000", 1,
               "target about 1");
    PrintRatio(results, "start-up per note, 100,000 / 10,000", "StartUp/100000", "StartUp/10000", 0.1,
               "linear: about 1");
    benchmark::Shutdown();
    return 0;
}
