// The application object: shows the main window and ends the program when it closes.
#pragma once

#include "platform/ui/CWinApp.h"

namespace corvane {

class CRenamerApp : public CWinApp {
  public:
    CRenamerApp();
    ~CRenamerApp() override;

    bool InitInstance() override;
    /// --help and --version print to the terminal and end the program; a wrong option says so and ends it
    /// with status 2. Paths go on to the main window.
    std::optional<int> OnCommandLine() override;

  protected:
    const MessageMapBase& GetMessageMap() const override;
};

} // namespace corvane
