#include "support/KestrinAppFixture.h"
#include "support/RunningKestrin.h"

#include "platform/core/CProfileFile.h"

#include <QCoreApplication>
#include <QDir>

#include <csignal>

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

using OnWayland = KestrinAppFixture;

// The real program started with Qt's -platform option on a compositor that
// lets no program place its windows: it runs natively, the saved size
// applies although the saved place is off the compositor's screen (X11
// would ignore both), and the place stays in the file for an X11 session.
TEST_F(OnWayland, TheSavedSizeAppliesAndThePlaceIsKept)
{
    SetSetting(QStringLiteral("Window"), QStringLiteral("Geometry"), QStringLiteral("3000,2000,640,480"));
    HeadlessWeston weston;
    ASSERT_TRUE(weston.WaitUntilUp()) << "weston (Debian: weston) does not start: " << qPrintable(weston.Output());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), weston.Socket());
    // Qt's Wayland plugin leaves the display's event queues to the end of
    // the process; the program's own memory is still checked.
    environment.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("suppressions=" KESTRIN_WAYLAND_LEAKS));
    RunningKestrin kestrin(environment, {QStringLiteral("-platform"), QStringLiteral("wayland")});
    ASSERT_TRUE(kestrin.WaitUntilListening(DefaultDataPath())) << qPrintable(kestrin.Errors());
    kestrin.Send(SIGTERM);
    EXPECT_EQ(kestrin.WaitForExit(), 0) << qPrintable(kestrin.Errors());

    const CProfileFile::Value geometry = CProfileFile(ConfigPath()).Read(QStringLiteral("Window"), QStringLiteral("Geometry"));
    EXPECT_EQ(geometry.text.toStdString(), "3000,2000,640,480");
}

} // namespace
