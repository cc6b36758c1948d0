#pragma once

#include "platform/ui/CView.h"

#include <memory>

class CListCtrl;

// A view whose window is a list control.
class CListView : public CView
{
public:
    CListView();
    ~CListView() override;

    QWidget* GetWidget() const override;
    bool Create(CFrameWnd* frame, CDocument* document) override;
    // Takes every row away: they point into the closed document.
    void OnDocumentClosed() override;
    // Ends an in-place label edit with the text typed so far.
    void EndEditing() override;
    QHeaderView* GetColumnHeader() const override;

    CListCtrl& GetListCtrl() const { return *m_list; }

protected:
    // Lets a view add style bits before its window is made.
    virtual bool PreCreateWindow(CREATESTRUCT& create);

private:
    CListCtrl* m_list = nullptr; // owned by the frame's widget tree
};
