// The application object: shows the main window and ends the program when it closes.
#pragma once

#include "platform/ui/CWinApp.h"

namespace corvane {

class CRenamerApp : public CWinApp {
  public:
    CRenamerApp();
    ~CRenamerApp() override;

    bool InitInstance() override;

  protected:
    const MessageMapBase& GetMessageMap() const override;
};

} // namespace corvane
