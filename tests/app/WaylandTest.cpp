#include "support/KestrinAppFixture.h"
#include "support/RunningKestrin.h"

#include "core/CProfileFile.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <memory>
#include <optional>

namespace {

// A Wayland compositor without a screen: weston's headless back end, with
// one output of 1280 x 800, on a socket of its own in the runtime folder.
class HeadlessWeston
{
public:
    HeadlessWeston()
        : m_socket(QStringLiteral("kestrin-test-%1").arg(QCoreApplication::applicationPid()))
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("weston"),
                        {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + m_socket,
                         QStringLiteral("--no-config"), QStringLiteral("--width=1280"),
                         QStringLiteral("--height=800"), QStringLiteral("--idle-time=0")});
    }
    ~HeadlessWeston()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(START_TIMEOUT_MS))
            m_process.kill();
    }

    // Waits until clients can connect.
    bool WaitUntilUp()
    {
        const QString path = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(m_socket);
        if (!m_process.waitForStarted())
            return false;
        const QDeadlineTimer deadline(START_TIMEOUT_MS);
        while (!QFileInfo::exists(path)) {
            // Waiting for an end that does not come is the pause between looks.
            if (deadline.hasExpired() || m_process.waitForFinished(20))
                return false;
        }
        return true;
    }
    QString Socket() const { return m_socket; }
    QString Output() { return QString::fromLocal8Bit(m_process.readAll()); }

private:
    QString m_socket;
    QProcess m_process;
};

class OnWayland : public KestrinAppFixture
{
protected:
    void SetUp() override
    {
        KestrinAppFixture::SetUp();
        // In the runtime folder the fixture has just made.
        m_weston.emplace();
        ASSERT_TRUE(m_weston->WaitUntilUp()) << "weston (Debian: weston) does not start: " << qPrintable(m_weston->Output());
    }

    // The real program started with Qt's -platform option on the compositor.
    std::unique_ptr<RunningKestrin> StartKestrin(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment())
    {
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_weston->Socket());
        // Qt's Wayland plugin and the EGL driver it loads leave some memory
        // to the end of the process; the program's own memory is still
        // checked. The slow unwinder sees the driver's frames.
        environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("fast_unwind_on_malloc=0:suppressions=" KESTRIN_WAYLAND_LEAKS));
        return std::make_unique<RunningKestrin>(environment, QStringList{QStringLiteral("-platform"), QStringLiteral("wayland")});
    }

    std::optional<HeadlessWeston> m_weston;
};

// On a compositor that lets no program place its windows, Kestrin runs
// natively, the saved size applies although the saved place is off the
// compositor's screen (X11 would ignore both), and the place stays in the
// file for an X11 session.
TEST_F(OnWayland, TheSavedSizeAppliesAndThePlaceIsKept)
{
    SetSetting(QStringLiteral("Window"), QStringLiteral("Geometry"), QStringLiteral("3000,2000,640,480"));
    const std::unique_ptr<RunningKestrin> started = StartKestrin();
    RunningKestrin& kestrin = *started;
    ASSERT_TRUE(kestrin.WaitUntilListening(DefaultDataPath())) << qPrintable(kestrin.Errors());
    kestrin.Send(SIGTERM);
    EXPECT_EQ(kestrin.WaitForExit(), 0) << qPrintable(kestrin.Errors());

    const CProfileFile::Value geometry = CProfileFile(ConfigPath()).Read(QStringLiteral("Window"), QStringLiteral("Geometry"));
    EXPECT_EQ(geometry.text.toStdString(), "3000,2000,640,480");
}

// A launcher on a Wayland session gives the program it starts a token that
// lets its window come to the front; a second start passes its own to the
// first, whose window is the one that comes.
TEST_F(OnWayland, ASecondStartPassesItsActivationTokenToTheFirst)
{
    const std::unique_ptr<RunningKestrin> first = StartKestrin();
    ASSERT_TRUE(first->WaitUntilListening(DefaultDataPath())) << qPrintable(first->Errors());

    // As GLib's launchers set them: the same token in both.
    const QString token = QStringLiteral("launcher-token-4b2f9e");
    QProcessEnvironment launched = QProcessEnvironment::systemEnvironment();
    launched.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), token);
    launched.insert(QStringLiteral("DESKTOP_STARTUP_ID"), token);
    const std::unique_ptr<RunningKestrin> second = StartKestrin(launched);
    EXPECT_EQ(second->WaitForExit(), 0) << qPrintable(second->Errors());
    EXPECT_TRUE(first->WaitForRaises(1)) << qPrintable(first->Errors());
    EXPECT_EQ(first->RaiseLines(), QStringList{RAISED + QStringLiteral(", with its activation token and startup id")});

    first->Send(SIGTERM);
    EXPECT_EQ(first->WaitForExit(), 0) << qPrintable(first->Errors());
    EXPECT_FALSE(first->Errors().contains(token)) << "a token is never written out";
}

} // namespace
