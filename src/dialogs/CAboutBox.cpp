#include "dialogs/CAboutBox.h"

#include "ui/CResourceLibrary.h"
#include "ui/ResourceIds.h"

#include "KestrinProject.h"
#include "ui_CAboutBox.h"

namespace {
// The application icon's size beside the texts.
constexpr int ICON_SIZE = 32;
} // namespace

CAboutBox::CAboutBox(CModalRuns& runs, QWidget* parent)
    : CCaptionDialog(runs, parent)
    , m_ui(std::make_unique<Ui::CAboutBox>())
{
    m_ui->setupUi(Body());
    m_ui->version->setText(QStringLiteral("Kestrin Version " KESTRIN_VERSION_SHORT));
    const QIcon icon = CResourceLibrary::LoadIcon(IDR_MAINFRAME);
    m_ui->icon->setPixmap(icon.pixmap(QSize(ICON_SIZE, ICON_SIZE), devicePixelRatioF()));
}

CAboutBox::~CAboutBox() = default;
