/*
 * Builds the in-memory resources the dialog tests run on: three dialog templates, one icon and the
 * set that installs them, plus the two test dialogs and the DialogTest fixture. SetUp installs the
 * resources, makes the modal seam strict and records message boxes into m_messages. Scripts pushed
 * by a test then answer each DoModal, and TearDown fails the test if a script or a modal run is
 * left over.
 */
#include "DialogFixture.h"

#include "platform/ui/CComboBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CMessageBox.h"
#include "platform/ui/CResourceLibrary.h"
#include "platform/ui/DataExchange.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace TestDialogs {
namespace {

constexpr quint32 kLineEdit = WS_BORDER | WS_TABSTOP;

// Each row gives id, kind, position, size, style bits and text. The icon row's final 1 names the
// icon with id 1 in kIcons.
constexpr DialogControl kExchangeControls[] = {
    {IDC_STATIC, ControlKind::Icon, 2, 2, 10, 10, 0, u"", 1},
    {IDC_STATIC, ControlKind::Static, 14, 7, 20, 10, SS_RIGHT, u"Title"},
    {IDC_TITLE, ControlKind::Edit, 38, 5, 80, 13, kLineEdit, u""},
    {IDC_BODY, ControlKind::Edit, 7, 25, 150, 40,
     ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP, u""},
    {IDC_CATEGORY, ControlKind::ComboBox, 122, 5, 60, 80, CBS_SORT | WS_VSCROLL | WS_TABSTOP, u""},
    {IDC_FLAG, ControlKind::CheckBox, 7, 70, 70, 10, WS_TABSTOP, u"Flag"},
    {IDC_SECRET, ControlKind::Edit, 80, 68, 60, 13, kLineEdit | ES_PASSWORD, u""},
    {IDC_NOTE, ControlKind::Edit, 7, 85, 150, 20, ES_MULTILINE | WS_BORDER | WS_TABSTOP, u""},
};

// IDC_LIST sorts and allows several selections, while IDC_PLAIN_LIST has neither flag, so the list
// tests can compare the two.
constexpr DialogControl kButtonsControls[] = {
    {IDC_NAME, ControlKind::Edit, 5, 5, 140, 14, kLineEdit, u""},
    {IDC_LIST, ControlKind::ListBox, 5, 25, 140, 50,
     WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_SORT | LBS_MULTIPLESEL, u""},
    {IDC_ADD, ControlKind::PushButton, 150, 5, 30, 14, WS_TABSTOP | BS_DEFPUSHBUTTON, u"Add"},
    {IDC_DELETE, ControlKind::PushButton, 150, 25, 30, 14, WS_TABSTOP, u"Delete"},
    {IDC_PLAIN_LIST, ControlKind::ListBox, 5, 80, 140, 30, WS_BORDER, u""},
};

constexpr DialogControl kPlacementControls[] = {
    {IDC_PLACED, ControlKind::Edit, 40, 16, 80, 24, kLineEdit, u""},
};

constexpr DialogTemplate kDialogs[] = {
    {IDD_EXCHANGE, u"Exchange", 190, 110, kExchangeControls},
    {IDD_BUTTONS, u"Buttons", 186, 115, kButtonsControls},
    {IDD_PLACEMENT, u"Placement", 200, 60, kPlacementControls},
};

constexpr PictureResource kIcons[] = {{1, u"" KESTRIN_UI_FIXTURES "/ring.svg", PictureColours::Palette}};

constexpr ResourceSet kResources{kDialogs, kIcons, {}};

} // namespace

CExchangeDlg::CExchangeDlg()
    : CDialog(IDD_EXCHANGE)
{
}

bool CExchangeDlg::OnInitDialog()
{
    // The base initialisation runs first; the choices are then added in the given order, and the
    // combo's sort style places them.
    CDialog::OnInitDialog();
    CComboBox combo(this, IDC_CATEGORY);
    for (const QString& choice : m_choices)
        combo.AddString(choice);
    return true;
}

void CExchangeDlg::DoDataExchange(CDataExchange* pDX)
{
    // Each length rule comes right after its own field, so a failing rule stops the exchange
    // before the later fields. Saving a too-long body stores the category but not the title or the
    // flag.
    DDX_CBString(pDX, IDC_CATEGORY, m_strCategory);
    DDV_MaxChars(pDX, m_strCategory, CATEGORY_LIMIT);
    DDX_Text(pDX, IDC_BODY, m_strBody);
    DDV_MaxChars(pDX, m_strBody, BODY_LIMIT);
    DDX_Text(pDX, IDC_TITLE, m_strTitle);
    DDV_MaxChars(pDX, m_strTitle, TITLE_LIMIT);
    DDX_Check(pDX, IDC_FLAG, m_bFlag);
    DDX_Text(pDX, IDC_SECRET, m_strSecret);
    DDX_Text(pDX, IDC_NOTE, m_strNote);
    // Counted only when saving, and only when no rule stopped the exchange before this point.
    if (pDX->m_bSaveAndValidate)
        ++m_nCompleted;
}

BEGIN_MESSAGE_MAP(CButtonsDlg, CDialog)
    OnCommand(IDC_ADD, &ThisClass::OnAdd),
    OnCommand(IDC_DELETE, &ThisClass::OnDelete),
END_MESSAGE_MAP()

CButtonsDlg::CButtonsDlg()
    : CDialog(IDD_BUTTONS)
{
}

void CButtonsDlg::OnAdd()
{
    ++m_nAdded;
}

void CButtonsDlg::OnDelete()
{
    ++m_nDeleted;
}

void InstallResources()
{
    CResourceLibrary::Install(kResources);
}

} // namespace TestDialogs

void DialogTest::SetUp()
{
    // This name becomes the caption on every recorded message box.
    QApplication::setApplicationName(QStringLiteral("Test Program"));
    TestDialogs::InstallResources();
    CModalSeam::Reset();
    // Strict mode, together with the counts checked in TearDown, makes any modal run without a
    // script, or any unused script, fail the test.
    CModalSeam::SetStrict(true);
    // The recorder captures this fixture, which is why TearDown clears it before the fixture goes
    // away.
    CMessageBox::SetRecorder(
        [this](const QString& text, const QString& caption) { m_messages.append({text, caption}); });
}

void DialogTest::TearDown()
{
    EXPECT_EQ(CModalSeam::PendingCount(), 0) << "a script was left unused";
    EXPECT_EQ(CModalSeam::UnansweredCount(), 0) << "a modal run or message box had no answer";
    CModalSeam::Reset();
    CMessageBox::SetRecorder({});
}

void DialogTest::PressKey(QWidget* control, Qt::Key key)
{
    control->setFocus(Qt::OtherFocusReason);
    // The focus may end up on a widget other than the control, so keys go to whichever widget
    // holds it. If none does, they go to the control itself.
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : control, key);
}

void DialogTest::Type(QWidget* control, const QString& text)
{
    control->setFocus(Qt::OtherFocusReason);
    QWidget* target = QApplication::focusWidget();
    QTest::keyClicks(target ? target : control, text);
}
