#pragma once

#include "ui/CCaptionDialog.h"

#include <memory>

namespace Ui {
class CAboutBox;
}

// The program's name, version and maker. It holds and changes nothing.
class CAboutBox : public CCaptionDialog
{
    Q_DECLARE_TR_FUNCTIONS(CAboutBox)

public:
    CAboutBox(CModalRuns& runs, QWidget* parent);
    ~CAboutBox() override;

private:
    std::unique_ptr<Ui::CAboutBox> m_ui;
};
