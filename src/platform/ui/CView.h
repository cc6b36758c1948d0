#pragma once

#include "platform/ui/CCmdTarget.h"

class CDocument;
class CFrameWnd;
class QHeaderView;
class QWidget;

// Shows a document inside a frame. Commands reach the view before the
// frame and the application.
class CView : public CCmdTarget
{
public:
    CDocument* GetDocument() const { return m_pDocument; }
    // The view's window, once Create has made it.
    virtual QWidget* GetWidget() const = 0;

    // Makes the view's window inside the frame, for the document. False
    // when the window cannot be made.
    virtual bool Create(CFrameWnd* frame, CDocument* document) = 0;
    // Runs once, after the document has been read.
    virtual void OnInitialUpdate();
    // The document has closed and its contents are gone: the view must no
    // longer show or reach them.
    virtual void OnDocumentClosed();
    // Ends an edit under way in the view as Enter would, so that a command
    // or closing keeps it.
    virtual void EndEditing();
    // The headings of the view's columns, whose widths the frame keeps from
    // one run to the next; nullptr for a view without columns.
    virtual QHeaderView* GetColumnHeader() const;

    CFrameWnd* GetParentFrame() const { return m_pFrame; }

protected:
    void Attach(CFrameWnd* frame, CDocument* document)
    {
        m_pFrame = frame;
        m_pDocument = document;
    }

private:
    CFrameWnd* m_pFrame = nullptr;
    CDocument* m_pDocument = nullptr;
};
