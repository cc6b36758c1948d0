#pragma once

#include <QString>

#include <functional>
#include <memory>

class CDocument;
class CFrameWnd;
class CView;

// Makes the one document, its frame and its view and owns them for the
// life of the program.
class CSingleDocTemplate
{
public:
    // How the three are made.
    struct Parts
    {
        std::function<std::unique_ptr<CDocument>()> document;
        std::function<std::unique_ptr<CFrameWnd>()> frame;
        std::function<std::unique_ptr<CView>()> view;

        template <class Document, class Frame, class View>
        static Parts Of()
        {
            return {[] { return std::make_unique<Document>(); }, [] { return std::make_unique<Frame>(); },
                    [] { return std::make_unique<View>(); }};
        }
    };

    CSingleDocTemplate(int resourceId, Parts parts);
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
    Parts m_parts;
    std::unique_ptr<CDocument> m_document;
    std::unique_ptr<CView> m_view;
    std::unique_ptr<CFrameWnd> m_frame;
};
