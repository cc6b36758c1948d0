#pragma once

#include "platform/ui/ResourceTypes.h"

#include <QDialog>
#include <QHash>
#include <QList>

class CCmdTarget;
class CDialogUnits;
class QAbstractButton;
class QLabel;
class QPushButton;
class QToolButton;

// The window of a dialog template: a caption strip with the caption's OK
// button at the top, the template's controls below it at their places.
// Every user action goes to the owner as a command: the caption's OK and
// Enter as IDOK, the close box and Escape as IDCANCEL, a push button as its
// control id. Enter means something else in a multi-line box that wants it
// (a line break) and where the template has a default push button (that
// button).
class CDialogWindow : public QDialog
{
public:
    CDialogWindow(CCmdTarget& owner, const DialogTemplate& dialogTemplate, QWidget* parent);

    QWidget* Control(int id) const { return m_controls.value(id); }
    QAbstractButton* CaptionOkButton() const;
    void FocusFirstTabStop();

    // The close box and Escape arrive here.
    void reject() override;
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* MakeCaptionStrip(const QString& caption);
    QWidget* MakeClientArea(const DialogTemplate& dialogTemplate, const CDialogUnits& units);
    void AddControl(const DialogControl& control, QWidget* widget);
    // The label's text becomes the accessible name of the control it names.
    void NameByLabel(QLabel& label, int controlId);
    void ChainTabStops();
    void PressEnter();
    void SendCommand(int id);

    CCmdTarget& m_owner;
    QToolButton* m_pCaptionOk = nullptr;
    QPushButton* m_pDefaultButton = nullptr;
    QHash<int, QWidget*> m_controls;
    QList<QWidget*> m_tabStops;
    bool m_bDone = false;
};
