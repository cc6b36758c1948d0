#pragma once

#include "platform/ui/CDialog.h"
#include "platform/ui/CModalSeam.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

class QWidget;

// Small templates with one control of each kind, the dialogs that run on
// them, and a fixture that answers every modal run and message box.
namespace TestDialogs {

enum : int {
    IDD_EXCHANGE = 900,
    IDD_BUTTONS = 901,
    IDD_PLACEMENT = 902,
    IDD_MISSING = 999,

    IDC_TITLE = 101,
    IDC_BODY = 102,
    IDC_CATEGORY = 103,
    IDC_FLAG = 104,
    IDC_SECRET = 105,
    IDC_NOTE = 106,

    IDC_NAME = 201,
    IDC_LIST = 202,
    IDC_ADD = 203,
    IDC_DELETE = 204,
    IDC_PLAIN_LIST = 205,

    IDC_PLACED = 301,
};

// The limits the exchange dialog applies.
constexpr int CATEGORY_LIMIT = 8;
constexpr int BODY_LIMIT = 20;
constexpr int TITLE_LIMIT = 10;

// Exchanges every kind of field, in the order category, body, title, flag,
// secret, with a length rule on the first three.
class CExchangeDlg : public CDialog
{
public:
    CExchangeDlg();

    QString m_strCategory;
    QString m_strBody;
    QString m_strTitle;
    bool m_bFlag = false;
    QString m_strSecret;
    QString m_strNote;
    // Offered in the category list after the fields are loaded.
    QStringList m_choices;
    // How many saving exchanges ran to their end.
    int m_nCompleted = 0;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// A name box, a sorted multiple-selection list with a default "Add" button
// and a "Delete" button, bound through the message map.
class CButtonsDlg : public CDialog
{
    DECLARE_MESSAGE_MAP()

public:
    CButtonsDlg();

    int m_nAdded = 0;
    int m_nDeleted = 0;

    void OnAdd();
    void OnDelete();
};

void InstallResources();

} // namespace TestDialogs

class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Gives the control the focus and presses the key there, as a user does.
    static void PressKey(QWidget* control, Qt::Key key);
    static void Type(QWidget* control, const QString& text);

    struct Message
    {
        QString text;
        QString caption;
    };
    QList<Message> m_messages;
};
