#pragma once

class CDialog;
class QCheckBox;
class QWidget;

// A check box of a dialog.
class CButton
{
public:
    CButton(const CDialog* dialog, int id);
    explicit CButton(QWidget* widget);

    bool GetCheck() const;
    void SetCheck(bool checked);

private:
    QCheckBox* m_pCheck;
};
