#include "dialogs/CAboutBox.h"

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
    m_ui->version->setText(tr("Kestrin Version %1").arg(QStringLiteral(KESTRIN_VERSION_SHORT)));
    // The short version above is the one the program has always shown;
    // the full one, as "kestrin --version" prints it, is given here.
    m_ui->copyright->setText(tr("Release %1 · © 2026 Wrenfield").arg(QStringLiteral(KESTRIN_VERSION)));
    const QIcon icon(QStringLiteral(":/pictures/kestrin.svg"));
    m_ui->icon->setPixmap(icon.pixmap(QSize(ICON_SIZE, ICON_SIZE), devicePixelRatioF()));
}

CAboutBox::~CAboutBox() = default;
