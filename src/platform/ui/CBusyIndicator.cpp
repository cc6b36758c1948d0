#include "platform/ui/CBusyIndicator.h"

#include <QApplication>
#include <QProgressDialog>

#include <limits>

namespace {

constexpr int BUSY_AFTER_MS = 100;
constexpr int PROGRESS_AFTER_MS = 500;
// How often the windows are repainted while the work goes on.
constexpr qint64 REFRESH_EVERY_MS = 50;
// Steps that say nothing of how far the work is, between two looks at the
// clock: such a step may be as small as one comparison of a sort.
constexpr quint32 STEPS_PER_LOOK = 256;

} // namespace

CBusyIndicator* CBusyIndicator::s_current = nullptr;
int CBusyIndicator::s_busyMs = BUSY_AFTER_MS;
int CBusyIndicator::s_progressMs = PROGRESS_AFTER_MS;

CBusyIndicator::CBusyIndicator(QString what)
    : m_what(std::move(what))
    , m_outer(s_current)
    , m_run([] {})
{
    s_current = this;
    m_clock.start();
}

CBusyIndicator::~CBusyIndicator()
{
    s_current = m_outer;
    m_window.reset();
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
}

void CBusyIndicator::SetThresholds(int busyMs, int progressMs)
{
    s_busyMs = busyMs;
    s_progressMs = progressMs;
}

void CBusyIndicator::Step(qint64 done, qint64 total)
{
    if (!s_current)
        return;
    if (done == 0 && total == 0 && s_current->m_steps++ % STEPS_PER_LOOK != 0)
        return;
    s_current->Update(done, total);
}

void CBusyIndicator::Update(qint64 done, qint64 total)
{
    const qint64 elapsed = m_clock.elapsed();
    if (!m_cursorSet && elapsed >= s_busyMs) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSet = true;
    }
    if (!m_window && elapsed >= s_progressMs) {
        m_window = std::make_unique<QProgressDialog>(m_what, QString(), 0, 0);
        m_window->setWindowTitle(QApplication::applicationName());
        m_window->setWindowModality(Qt::ApplicationModal);
        m_window->setCancelButton(nullptr);
        m_window->setMinimumDuration(0);
        m_window->show();
    }
    if (m_window && total > 0) {
        // The bar counts in thousandths: a file's bytes overflow an int.
        constexpr int SCALE = 1000;
        m_window->setMaximum(SCALE);
        m_window->setValue(int(std::min<qint64>(done * SCALE / total, SCALE)));
    }
    if (m_lastRefreshMs >= 0 && elapsed - m_lastRefreshMs < REFRESH_EVERY_MS)
        return;
    m_lastRefreshMs = elapsed;
    if (m_cursorSet)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
