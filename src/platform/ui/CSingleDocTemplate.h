#pragma once

#include <QString>

#include <memory>

class CDocument;
class CFrameWnd;
class CView;
struct CRuntimeClass;

// Makes the one document, its frame and its view from their class records
// and owns them for the life of the program.
class CSingleDocTemplate
{
public:
    CSingleDocTemplate(int resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                       const CRuntimeClass* viewClass);
    ~CSingleDocTemplate();

    // Makes the document, frame and view, reads the file into the document
    // and gives the view its initial update. On failure everything made is
    // taken down again, the user is told which file and what is wrong (in a
    // message box and on standard error), and nullptr comes back.
    CDocument* OpenDocumentFile(const QString& path);

    CDocument* GetDocument() const { return m_document.get(); }
    CFrameWnd* GetFrame() const { return m_frame.get(); }
    CView* GetView() const { return m_view.get(); }

private:
    // Reads the file into the document and gives the view its initial
    // update, with a busy indicator; false when the file is refused.
    bool ReadAndShow(const QString& path);
    void Discard();
    void ReportOpenFailure(const QString& path, const QString& reason) const;

    int m_resourceId;
    const CRuntimeClass* m_documentClass;
    const CRuntimeClass* m_frameClass;
    const CRuntimeClass* m_viewClass;
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CView> m_view;
    std::unique_ptr<CFrameWnd> m_frame;
};
