#pragma once

#include "support/PlainNote.h"

#include "app/CKestrinApp.h"
#include "app/CMainFrame.h"

#include <QAbstractItemModelTester>
#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CKestrinDoc;
class CKestrinView;
class CNoteListView;
class CNoteInfo;
class QLineEdit;

// The main window's commands, as the tests name them: &Actions::newNote.
using Actions = CMainFrame::Actions;
using Command = QAction* Actions::*;

// Starts the real program on a folder of its own: settings in
// <tmp>/config, the data file in <tmp>/data. Message boxes are recorded
// instead of shown, and modal dialogs and questions answered by scripts the
// test pushes (Modal()); one that no script answers fails the test.
class KestrinAppFixture : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Where the program keeps its data file when no folder is set.
    QString DefaultDataPath() const;
    QString ConfigPath() const;
    void WriteDataFile(const QByteArray& bytes) const;
    QByteArray ReadDataFile() const;
    void SetSetting(const QString& section, const QString& entry, const QString& value) const;

    // Writes the default data file holding these notes, in this order, and
    // the four default categories.
    void WriteNotes(const std::vector<PlainNote>& notes) const;

    // Runs start-up; the main window is shown and active when it succeeds.
    bool Start();
    // Takes the program down without its close, so that the next Start
    // begins afresh. Every script must have been used by then.
    void Stop();

    CKestrinApp& App() const { return *m_app; }
    // Where the running program's dialogs and questions take their scripts.
    CModalRuns& Modal() const { return m_app->ModalRuns(); }
    CKestrinDoc& Doc() const;
    CKestrinView& View() const;
    CNoteListView& List() const;
    CMainFrame& Window() const;
    QAction* Action(Command command) const;

    // What a user does.
    void PressKey(QKeyCombination keys) const;
    // The menu item of the command, as a click would trigger it.
    void ChooseMenuItem(Command command) const;
    // The command bar's button of the command.
    void ClickButton(Command command) const;
    // The list's column heading.
    void ClickHeading(int column) const;
    // Retitles the row in place: selects it by a click on the cell of the
    // column (unless it is selected already), presses F2, types, and ends
    // the edit with the key, or leaves the editor open without one.
    void EditTitle(int row, const QString& typed, std::optional<Qt::Key> end, int fromColumn = 0) const;
    // The in-place title editor while it is open: the line box in the list
    // that has the focus. nullptr when none is open.
    QLineEdit* TitleEditor() const;
    // Whether the menu item is enabled when its menu opens.
    bool IsMenuItemEnabled(Command command) const;
    void SelectRow(int row) const;
    // A click on the cell, which selects its row and makes the cell current.
    void ClickCell(int row, int column) const;

    // The rows' texts in one column, top to bottom.
    QStringList ColumnTexts(int column) const;
    int SelectedRow() const;
    // The note the row shows.
    CNoteInfo* RowNote(int row) const;

    // Message boxes shown so far: text and caption.
    std::vector<std::pair<QString, QString>> m_messages;
    // What each Start gives the program: its clock and locale, and how soon
    // long work shows that it is busy.
    CLocalTime m_clock;
    CModalRuns::BusyDelays m_busyDelays;

private:
    void ActivateWindow() const;

    QTemporaryDir m_home;
    std::unique_ptr<CKestrinApp> m_app;
    std::unique_ptr<QAbstractItemModelTester> m_modelTester;
};
