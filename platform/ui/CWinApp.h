// The application object and the layer's main routine.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/CString.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/Types.h"

namespace corvane {

class CWnd;

inline constexpr int ID_HELP = 0xE146;
/// Said by F1 where no program can show the user guide, followed by the guide's path and a full stop.
inline constexpr const char* kNoGuideViewerMessage = "No program here can show the user guide. It is the file ";

class CWinApp : public CCmdTarget {
  public:
    /// appName names the program in message-box captions; without one, the executable's file name
    /// without extension does. The one application object registers itself here.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    /// Called once by AfxWinMain; returning false ends the program without a message loop.
    virtual bool InitInstance();
    /// Called by AfxWinMain before the toolkit starts, with m_arguments filled: an exit status ends the
    /// program at once, before any display is needed (a request for help, a wrong option); nothing goes on to
    /// InitInstance. The base class goes on.
    virtual std::optional<int> OnCommandLine();

    /// Accepted for the program's start-up; the toolkit's look does not change.
    void Enable3dControls() {}
    /// The program's icon resource id as an icon handle, or nullptr.
    HICON LoadIcon(UINT id) const;
    /// The default help handler (F1 in any window): opens the installed user guide in the desktop's viewer,
    /// or says where it is when no viewer could start; does nothing when the guide is not installed.
    virtual void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    /// The command line after the program's name, each argument's bytes as given; the toolkit sees none of
    /// them, so no file name is ever taken for one of its options.
    std::vector<CString> m_arguments;
};

/// The application object, or nullptr.
CWinApp* AfxGetApp();
/// The program's name for message-box captions.
CString AfxGetAppName();
/// Accepted for the program's start-up; changes nothing.
inline void AfxEnableControlContainer() {}

/// Starts the toolkit, installs the message-box window, and calls InitInstance of the one CWinApp.
/// Returns the process's exit code.
int AfxWinMain(int argc, char** argv);

} // namespace corvane
