#include "ui/CBusyIndicator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressDialog>
#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QTimer>

namespace {

// How often the windows are repainted while the work goes on.
constexpr qint64 REFRESH_EVERY_MS = 50;
// Steps that say nothing of how far the work is, between two looks at the
// clock: such a step may be as small as one comparison of a sort.
constexpr quint32 STEPS_PER_LOOK = 256;
// The bar counts in thousandths: a file's bytes overflow an int.
constexpr int BAR_SCALE = 1000;

// The progress window: it names the work and cannot be closed or
// cancelled; the work ends it.
class ProgressWindow : public QProgressDialog
{
public:
    explicit ProgressWindow(const QString& what)
        : QProgressDialog(what, QString(), 0, 0)
    {
        setWindowTitle(QApplication::applicationName());
        setWindowModality(Qt::ApplicationModal);
        setCancelButton(nullptr);
        setMinimumDuration(0);
        setAutoReset(false);
        setAutoClose(false);
    }

protected:
    void reject() override {}
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

// Drops what the user does while the work runs, as a modal window would:
// clicks and keys are not kept for later, when they would act on whatever
// the work left behind.
class CBusyIndicator::InputBlocker : public QObject
{
public:
    InputBlocker() { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return IsUserInput(event->type()); }
};

CBusyIndicator::CBusyIndicator(CModalRuns& runs, QString what)
    : m_what(std::move(what))
    , m_delays(runs.GetBusyDelays())
    , m_run(runs)
    , m_owner(QThread::currentThread())
{
    m_clock.start();
}

CBusyIndicator::~CBusyIndicator()
{
    m_window.reset();
    m_blocker.reset();
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
}

void CBusyIndicator::Step(qint64 done, qint64 total)
{
    if (QThread::currentThread() != m_owner) {
        if (total > 0) {
            m_done.store(done, std::memory_order_relaxed);
            m_total.store(total, std::memory_order_relaxed);
        }
        return;
    }
    if (done == 0 && total == 0 && m_steps++ % STEPS_PER_LOOK != 0)
        return;
    Update(done, total);
}

void CBusyIndicator::Update(qint64 done, qint64 total)
{
    const qint64 elapsed = m_clock.elapsed();
    if (m_lastRefreshMs >= 0 && elapsed - m_lastRefreshMs < REFRESH_EVERY_MS)
        return;
    m_lastRefreshMs = elapsed;
    if (Show(done, total))
        QApplication::processEvents();
}

bool CBusyIndicator::Show(qint64 done, qint64 total)
{
    const qint64 elapsed = m_clock.elapsed();
    if (elapsed < m_delays.busyMs)
        return false;
    if (!m_cursorSet) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
        m_blocker = std::make_unique<InputBlocker>();
    }
    if (!m_window && elapsed >= m_delays.progressMs) {
        m_window = std::make_unique<ProgressWindow>(m_what);
        m_window->show();
    }
    if (m_window && total > 0) {
        m_window->setMaximum(BAR_SCALE);
        m_window->setValue(int(std::min<qint64>(done * BAR_SCALE / total, BAR_SCALE)));
    }
    return true;
}

void CBusyIndicator::RunOnWorker(const std::function<void()>& work)
{
    // A pool of its own: the work may hand parts of itself to the global
    // pool and wait for them, which a worker taken from there would block.
    static QThreadPool workers;
    // Shown before the work starts, while this thread holds nothing of it.
    Update(0, 0);
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &loop, [this] {
        // Input that came before the cursor waits for the work, as it would
        // for work on this thread; from then on it is dropped.
        if (Show(m_done.load(std::memory_order_relaxed), m_total.load(std::memory_order_relaxed)))
            QApplication::processEvents();
    });
    refresh.start(int(REFRESH_EVERY_MS));
    watcher.setFuture(QtConcurrent::run(&workers, work));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    watcher.waitForFinished();
}
