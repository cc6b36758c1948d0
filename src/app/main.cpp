#include "app/CKestrinApp.h"
#include "app/CKestrinCommandLine.h"

#include "KestrinProject.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (const std::optional<CKestrinCommandLine::Reply> reply = CKestrinCommandLine::Answer(argc, argv)) {
        std::fputs(qPrintable(reply->text), reply->exitStatus == 0 ? stdout : stderr);
        return reply->exitStatus;
    }
    // Wayland compositors find the desktop entry, and so the icon, by this
    // name; on X11 the entry's StartupWMClass matches the window class.
    QGuiApplication::setDesktopFileName(QStringLiteral(KESTRIN_APP_ID));
    QApplication application(argc, argv);
    CKestrinApp kestrin;
    return kestrin.Run();
}
