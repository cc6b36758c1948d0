#pragma once

#include "platform/core/CDocument.h"
#include "platform/ui/CCmdTarget.h"

#include <array>
#include <map>

class CCommandBar;
class CFrameWindow;
class CView;
class QAction;
class QMainWindow;
class QWidget;

// A top-level window with a command bar, holding one view of one
// document. Each command has one action, which its menu item, its keys and
// its button share; a command runs only while its enabling says so, and a
// command nothing answers is never enabled, so its keys reach the focused
// control instead. Commands go to the view, then the frame itself, then the
// application.
class CFrameWnd : public CCmdTarget
{
    DECLARE_MESSAGE_MAP()

public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the window with the menu, accelerators, icon and title of the
    // resource number, runs the creation handler (which makes the view) and
    // leaves the window hidden. False when creation fails.
    bool LoadFrame(int resourceId, CView* view, CDocument* document);

    QMainWindow* GetWindow() const;
    CCommandBar* GetCommandBar() const { return m_commandBar; }
    CView* GetActiveView() const { return m_view; }
    CDocument* GetActiveDocument() const { return m_document; }
    // Puts the view's window into the frame's client area.
    void SetViewWidget(QWidget* widget);

    bool OnCmdMsg(quint32 id, CCmdUI* pCmdUI) override;
    // The command's one action, made on first use; the window holds it, so
    // its keys work wherever the focus is in the window.
    QAction* CommandAction(quint32 id);
    // Runs a command from the menu, a key or a button, if it is enabled,
    // once an edit in the view has ended as Enter would.
    void IssueCommand(quint32 id);
    // Asks every command whether it may run now and enables its action so:
    // an enabling handler decides where there is one, else whether anything
    // answers the command. Runs when the view's selection changes, before a
    // menu opens and after each command.
    void UpdateCommandUI();

    // Shows the window for the first time, where and as large as it was
    // when it last closed, and maximised if it was then.
    void ShowFrame();
    // Closes the window the way its close box does; true when it closed.
    bool CloseWindow();
    // The window is asked to close. While a dialog or message box is up,
    // the program's close ends them as cancelled and comes back later.
    // Otherwise an edit in the view ends as Enter would, and the
    // document's close query decides: a failed save is reported and keeps
    // the window open. A window that closes leaves its placement in the
    // settings file.
    bool OnClose();
    // The session manager wants the notes on disk: ends an edit in the
    // view as Enter would and saves a modified document. False, with what
    // to tell the user, when that save failed.
    bool SaveForSession(QString* problem);
    // The program ends without its window's close (the display went
    // away): ends an edit in the view as Enter would and saves a modified
    // document, reporting on standard error.
    void SaveAtExit();

protected:
    // The base creation: the command bar with the menu, and the view.
    int OnCreate(CREATESTRUCT* create);
    // Save: writes the document to its own file; a failure is reported.
    void OnFileSave();

private:
    void LoadAccelerators(int resourceId);
    bool IsCommandEnabled(quint32 id);
    // Where a command goes, in order: the view, the frame, the application.
    std::array<CCmdTarget*, 3> CommandTargets();
    // A save with a busy indicator naming it, for saves the user waits on.
    bool SaveWithIndicator();
    QString SavingText() const;
    // Reports how the last save went; false when it saved nothing.
    bool ReportSave(bool saved) const;
    QString SaveFailureText() const;
    // A message box, or standard error while nobody is there to answer.
    void Tell(const QString& text) const;
    // Writes the window's size, place and column widths to the settings
    // file; a failure goes to standard error, since the notes are safe.
    void SavePlacement() const;
    CDocument::DiskChangeChoice AskAboutDiskChange(const QString& besidePath) const;

    CFrameWindow* m_window = nullptr;
    std::map<quint32, QAction*> m_actions;
    CCommandBar* m_commandBar = nullptr;
    CView* m_view = nullptr;
    CDocument* m_document = nullptr;
    int m_resourceId = 0;
};
