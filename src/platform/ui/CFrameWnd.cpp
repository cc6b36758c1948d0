/*
 * Drives a main window holding one view and one document. LoadFrame builds the CFrameWindow,
 * title, icon and accelerators, then dispatches creation, whose OnCreate adds the command bar and
 * view. Each command id gets one QAction in m_actions; triggering it goes through IssueCommand,
 * which rechecks enabling across view, frame and application in that order. Closing, session
 * saving and exit saving each end the view's edit first, then save through the document and report
 * via a message box, or standard error when unattended.
 */
#include "platform/ui/CFrameWnd.h"

#include "platform/core/CDocument.h"
#include "platform/ui/CBusyIndicator.h"
#include "platform/ui/CCommandBar.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CFrameWindow.h"
#include "platform/ui/CResourceLibrary.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/CWindowPlacement.h"
#include "platform/ui/FrameworkIds.h"

#include <QAction>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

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
    if (m_document)
        m_document->SetDiskChangeHandler([this](const QString& besidePath) { return AskAboutDiskChange(besidePath); });
    m_window = new CFrameWindow(*this);
    // The description's first field is the window title.
    m_window->setWindowTitle(CResourceLibrary::LoadStringField(quint32(resourceId), 0));
    m_window->setWindowIcon(CResourceLibrary::LoadIcon(resourceId));
    LoadAccelerators(resourceId);
    CREATESTRUCT create;
    // DispatchCreate runs the mapped OnCreate; a nonzero result, such as its -1, makes LoadFrame
    // return false.
    return DispatchCreate(&create) == 0;
}

int CFrameWnd::OnCreate(CREATESTRUCT*)
{
    // The command bar serves as the window's menu widget; a menu that fails to load or a view that
    // fails to create aborts creation.
    m_commandBar = new CCommandBar(*this);
    m_window->setMenuWidget(m_commandBar);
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
        QAction* action = CommandAction(entry.command);
        QList<QKeySequence> keys = action->shortcuts();
        // Appended rather than replaced, so several accelerator entries for one command all
        // trigger its single action.
        keys.append(QKeySequence(entry.keys));
        action->setShortcuts(keys);
    }
}

QAction* CFrameWnd::CommandAction(quint32 id)
{
    // A reference into the map: a new id inserts a null entry that is filled below, so each id
    // gets exactly one action.
    QAction*& action = m_actions[id];
    if (action)
        return action;
    action = new QAction(m_window);
    action->setData(id);
    action->setStatusTip(CResourceLibrary::LoadStringField(id, COMMAND_PROMPT));
    action->setToolTip(CResourceLibrary::LoadStringField(id, COMMAND_SHORT_NAME));
    m_window->addAction(action);
    // Triggering goes through IssueCommand, so enabling is checked again at that moment.
    QObject::connect(action, &QAction::triggered, m_window, [this, id] { IssueCommand(id); });
    return action;
}

std::array<CCmdTarget*, 3> CFrameWnd::CommandTargets()
{
    return {m_view, this, CWinApp::Current()};
}

bool CFrameWnd::OnCmdMsg(quint32 id, CCmdUI* pCmdUI)
{
    // Each target's own map; only the frame routes.
    for (CCmdTarget* target : CommandTargets()) {
        // The qualified base call skips virtual dispatch, so a target that overrides OnCmdMsg,
        // like this frame, does not route again; a null view or application is passed over.
        if (target && target->CCmdTarget::OnCmdMsg(id, pCmdUI))
            return true;
    }
    return false;
}

bool CFrameWnd::IsCommandEnabled(quint32 id)
{
    CCmdUI state(id);
    // With a handled enabling query its answer wins; otherwise the command is enabled only when
    // some target has a handler for it.
    if (OnCmdMsg(id, &state))
        return state.IsEnabled();
    const auto targets = CommandTargets();
    return std::any_of(targets.begin(), targets.end(),
                       [id](const CCmdTarget* target) { return target && target->HasCommandHandler(id); });
}

void CFrameWnd::IssueCommand(quint32 id)
{
    // The state may have changed since the action was last updated.
    if (!IsCommandEnabled(id))
        return;
    // A title being typed in place counts before the command acts, as if
    // Enter had ended the edit, whatever the command does to its row.
    if (m_view)
        m_view->EndEditing();
    // A null CCmdUI makes the routing run the command rather than query it.
    OnCmdMsg(id, nullptr);
    // Every action is refreshed, since the command may have changed what other commands may do.
    UpdateCommandUI();
}

void CFrameWnd::UpdateCommandUI()
{
    for (const auto& [id, action] : m_actions)
        action->setEnabled(IsCommandEnabled(id));
}

void CFrameWnd::ShowFrame()
{
    const CWindowPlacement placement = CWindowPlacement::Read(CWinApp::Current()->Profile());
    // Column widths travel with the placement when the view has a column header.
    placement.Restore(*m_window, m_view ? m_view->GetColumnHeader() : nullptr);
    if (placement.IsMaximized())
        m_window->showMaximized();
    else
        m_window->show();
}

void CFrameWnd::SavePlacement() const
{
    CProfileFile& profile = CWinApp::Current()->Profile();
    if (profile.Path().isEmpty())
        return;
    if (!CWindowPlacement::Of(*m_window, m_view ? m_view->GetColumnHeader() : nullptr).Write(profile))
        std::fprintf(stderr, "%s\n",
                     qPrintable(QObject::tr("Could not keep the window's size and place in %1: %2")
                                    .arg(profile.Path(), profile.ErrorString())));
}

bool CFrameWnd::CloseWindow()
{
    return m_window->close();
}

bool CFrameWnd::OnClose()
{
    if (!m_document)
        return true;
    // Nothing a dialog works on may go while it is up: end them all first
    // and close once they have returned.
    if (CWinApp::Current()->ModalRuns().Any()) {
        CWinApp::Current()->RequestClose(CWinApp::Current()->IsUnattended());
        return false;
    }
    if (m_view)
        m_view->EndEditing();
    // Read before QueryClose, which may save; it decides whether a successful close reports a
    // save.
    const bool hadChanges = m_document->HasChanges();
    bool mayClose = false;
    {
        const CBusyIndicator busy(SavingText());
        mayClose = m_document->QueryClose();
    }
    if (!mayClose) {
        ReportSave(false);
        return false;
    }
    if (hadChanges)
        ReportSave(true);
    // Written only for a window that really closes, before the document is closed.
    SavePlacement();
    m_document->Close();
    return true;
}

bool CFrameWnd::SaveForSession(QString* problem)
{
    if (m_view)
        m_view->EndEditing();
    if (!m_document || !m_document->HasChanges())
        return true;
    const bool saved = SaveWithIndicator();
    // Written only on failure; the caller must pass a valid pointer.
    if (!saved)
        *problem = SaveFailureText();
    return ReportSave(saved);
}

void CFrameWnd::SaveAtExit()
{
    if (m_view)
        m_view->EndEditing();
    if (m_document && m_document->HasChanges())
        ReportSave(m_document->SaveDocument());
}

void CFrameWnd::OnFileSave()
{
    if (m_document)
        ReportSave(SaveWithIndicator());
}

bool CFrameWnd::SaveWithIndicator()
{
    const CBusyIndicator busy(SavingText());
    return m_document->SaveDocument();
}

QString CFrameWnd::SavingText() const
{
    // Names only the file: a path /x/notes.txt gives "Saving notes.txt".
    return QObject::tr("Saving %1").arg(QFileInfo(m_document->GetPathName()).fileName());
}

bool CFrameWnd::ReportSave(bool saved) const
{
    if (!saved) {
        // An empty reason: the user chose not to save.
        if (!m_document->GetLastError().isEmpty())
            Tell(SaveFailureText());
        return false;
    }
    if (!m_document->GetSaveNotice().isEmpty())
        Tell(m_document->GetSaveNotice());
    return true;
}

QString CFrameWnd::SaveFailureText() const
{
    const QString failure = QObject::tr("Could not save %1: %2").arg(m_document->GetPathName(), m_document->GetLastError());
    // A program that ends keeps the changes only where the application
    // rescues them to, and says so then.
    if (CWinApp::Current()->IsEnding())
        return failure;
    return failure + u'\n' + QObject::tr("Your changes are kept and the file on disk is unchanged.");
}

void CFrameWnd::Tell(const QString& text) const
{
    if (CWinApp::Current()->IsUnattended())
        std::fprintf(stderr, "%s\n", qPrintable(text));
    else
        CWinApp::Current()->ModalRuns().Show(text, m_window->windowTitle());
}

CDocument::DiskChangeChoice CFrameWnd::AskAboutDiskChange(const QString& besidePath) const
{
    // Nobody to ask: both versions stay.
    if (CWinApp::Current()->IsUnattended())
        return CDocument::DiskChangeChoice::SaveBeside;
    // Ask gives the index of the pressed button, so this enum's order must match the button list
    // below.
    enum Answer { REPLACE, KEEP_BOTH, CANCEL };
    const QStringList buttons{QObject::tr("Replace"), QObject::tr("Keep Both"), QObject::tr("Cancel")};
    // Enter keeps both versions: the other program's notes go only by a
    // deliberate choice.
    const int answer = CWinApp::Current()->ModalRuns().Ask(
        QObject::tr("Another program has changed %1 since it was read.\n\n"
                    "Replace it with the notes shown here, or keep both: leave it as it is and save these notes "
                    "as %2?")
            .arg(m_document->GetPathName(), besidePath),
        m_window->windowTitle(), buttons, KEEP_BOTH, CANCEL);
    switch (answer) {
    case REPLACE:
        return CDocument::DiskChangeChoice::Replace;
    case KEEP_BOTH:
        return CDocument::DiskChangeChoice::SaveBeside;
    // Cancel and any other index both map to Cancel.
    default:
        return CDocument::DiskChangeChoice::Cancel;
    }
}
