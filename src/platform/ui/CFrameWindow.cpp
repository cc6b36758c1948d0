/*
 * Hands the window's close request to its CFrameWnd, whose OnClose answer accepts or ignores it.
 */
#include "platform/ui/CFrameWindow.h"

#include "platform/ui/CFrameWnd.h"

#include <QCloseEvent>

CFrameWindow::CFrameWindow(CFrameWnd& frame)
    : m_frame(frame)
{
}

void CFrameWindow::closeEvent(QCloseEvent* event)
{
    if (m_frame.OnClose())
        event->accept();
    else
        event->ignore();
}
