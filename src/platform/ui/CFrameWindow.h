#pragma once

#include <QMainWindow>

class CFrameWnd;

// The top-level window of a frame. Closing it asks the frame first, which
// may keep it open.
class CFrameWindow : public QMainWindow
{
public:
    explicit CFrameWindow(CFrameWnd& frame);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CFrameWnd& m_frame;
};
