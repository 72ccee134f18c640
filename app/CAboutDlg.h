// The About box: the icon, the version and where the user guide is.
#pragma once

#include "platform/ui/CDialog.h"

namespace corvane {

class CAboutDlg : public CDialog {
  public:
    CAboutDlg();
    ~CAboutDlg() override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

} // namespace corvane
