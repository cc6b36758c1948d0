/*
 * Builds the single document, view and frame from the factory functions. It then has the frame
 * load itself with the resource number, view and document. It reads the file under a busy
 * indicator and gives the view its initial update. A failure at either step tears all three down
 * through Discard and shows an error naming the file and the reason.
 */
#include "platform/ui/CSingleDocTemplate.h"

#include "platform/core/CDocument.h"
#include "platform/ui/CBusyIndicator.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CResourceLibrary.h"
#include "platform/ui/CView.h"
#include "platform/ui/CWinApp.h"

#include <QCoreApplication>
#include <QFileInfo>

CSingleDocTemplate::CSingleDocTemplate(int resourceId, Parts parts)
    : m_resourceId(resourceId)
    , m_parts(std::move(parts))
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    Discard();
}

void CSingleDocTemplate::Discard()
{
    // The frame's window holds the view's window; the view and the
    // document go after it.
    m_frame.reset();
    m_view.reset();
    m_document.reset();
}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& path)
{
    m_document = m_parts.document();
    m_view = m_parts.view();
    m_frame = m_parts.frame();
    if (!m_frame->LoadFrame(m_resourceId, m_view.get(), m_document.get())) {
        Discard();
        ReportOpenFailure(path, QCoreApplication::translate("CSingleDocTemplate", "the main window could not be made"));
        return nullptr;
    }
    // Progress reported while the file is read steps the busy indicator that ReadAndShow sets up.
    m_document->SetProgressHandler(&CBusyIndicator::Step);
    if (!ReadAndShow(path)) {
        // The reason is taken before Discard destroys the document that holds it.
        const QString reason = m_document->GetLastError();
        Discard();
        ReportOpenFailure(path, reason);
        return nullptr;
    }
    m_frame->UpdateCommandUI();
    return m_document.get();
}

bool CSingleDocTemplate::ReadAndShow(const QString& path)
{
    // The indicator lives until this method returns, covering both the read and the initial
    // update. A path of /data/notes.kdb shows "Opening notes.kdb".
    const CBusyIndicator busy(
        QCoreApplication::translate("CSingleDocTemplate", "Opening %1").arg(QFileInfo(path).fileName()));
    if (!m_document->OpenDocument(path))
        return false;
    CView* view = m_view.get();
    // The handler is set only after a successful read. It captures the raw view pointer, so it
    // depends on the view still being alive whenever the document calls it.
    m_document->SetCloseHandler([view] { view->OnDocumentClosed(); });
    m_view->OnInitialUpdate();
    return true;
}

void CSingleDocTemplate::ReportOpenFailure(const QString& path, const QString& reason) const
{
    // The second argument is field 0 of the string-table text under the template's resource
    // number.
    CWinApp::Current()->ModalRuns().ShowError(
        QCoreApplication::translate("CSingleDocTemplate", "Cannot open the data file %1: %2").arg(path, reason),
        CResourceLibrary::LoadStringField(quint32(m_resourceId), 0));
}
