#include "platform/ui/CFrameWnd.h"

#include "platform/core/CDocument.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CFrameWindow.h"
#include "platform/ui/CMessageBox.h"
#include "platform/ui/CResourceLibrary.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/FrameworkIds.h"

#include <QAction>
#include <QShortcut>

BEGIN_MESSAGE_MAP(CFrameWnd, CCmdTarget)
    OnCreateMessage(&ThisClass::OnCreate),
    OnCommand(ID_FILE_SAVE, &ThisClass::OnFileSave),
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    delete m_window;
}

QMainWindow* CFrameWnd::GetWindow() const
{
    return m_window;
}

bool CFrameWnd::LoadFrame(int resourceId, CView* view, CDocument* document)
{
    m_resourceId = resourceId;
    m_view = view;
    m_document = document;
    m_window = new CFrameWindow(*this);
    // The description's first field is the window title.
    m_window->setWindowTitle(CResourceLibrary::LoadStringField(quint32(resourceId), 0));
    m_window->setWindowIcon(QIcon(CResourceLibrary::LoadIcon(resourceId)));
    LoadAccelerators(resourceId);
    CREATESTRUCT create;
    return DispatchCreate(&create) == 0;
}

int CFrameWnd::OnCreate(CREATESTRUCT*)
{
    m_commandBar = new CCommandBar(*this);
    m_window->addToolBar(Qt::TopToolBarArea, m_commandBar);
    if (!m_commandBar->InsertMenuBar(m_resourceId))
        return -1;
    if (m_view && !m_view->Create(this, m_document))
        return -1;
    return 0;
}

void CFrameWnd::SetViewWidget(QWidget* widget)
{
    m_window->setCentralWidget(widget);
}

void CFrameWnd::LoadAccelerators(int resourceId)
{
    const AcceleratorTable* table = CResourceLibrary::FindAccelerators(resourceId);
    if (!table)
        return;
    for (const AcceleratorEntry& entry : table->entries) {
        auto* shortcut = new QShortcut(QKeySequence(entry.keys), m_window);
        const quint32 command = entry.command;
        QObject::connect(shortcut, &QShortcut::activated, m_window, [this, command] { IssueCommand(command); });
    }
}

bool CFrameWnd::OnCmdMsg(quint32 id, CCmdUI* pCmdUI)
{
    if (m_view && m_view->OnCmdMsg(id, pCmdUI))
        return true;
    if (CCmdTarget::OnCmdMsg(id, pCmdUI))
        return true;
    CWinApp* app = CWinApp::Current();
    return app && app->OnCmdMsg(id, pCmdUI);
}

void CFrameWnd::IssueCommand(quint32 id)
{
    OnCmdMsg(id, nullptr);
}

void CFrameWnd::UpdateCommandUI(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        if (!action->data().isValid())
            continue;
        CCmdUI state(action->data().toUInt());
        OnCmdMsg(state.GetID(), &state);
        action->setEnabled(state.IsEnabled());
    }
}

void CFrameWnd::CloseWindow()
{
    m_window->close();
}

bool CFrameWnd::OnClose()
{
    if (!m_document)
        return true;
    if (!m_document->QueryClose()) {
        ReportSaveFailure();
        return false;
    }
    m_document->Close();
    return true;
}

void CFrameWnd::OnFileSave()
{
    if (m_document && !m_document->SaveDocument())
        ReportSaveFailure();
}

void CFrameWnd::ReportSaveFailure() const
{
    CMessageBox::Show(QObject::tr("Could not save %1: %2\nYour changes are kept and the file on disk is unchanged.")
                          .arg(m_document->GetPathName(), m_document->GetLastError()),
                      m_window->windowTitle());
}
