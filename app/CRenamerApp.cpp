/*
 * Answers the terminal options, or runs the main dialog for as long as the program lasts.
 * OnCommandLine and InitInstance each parse the same m_arguments: the first returns an exit status
 * for help, version or a wrong option and nothing when there are only paths, the second hands
 * those paths to the dialog as its start files.
 */
#include "app/CRenamerApp.h"

#include <cstdio>

#include "app/CMainDlg.h"
#include "app/StartFiles.h"

namespace corvane {

CRenamerApp::CRenamerApp() = default;

CRenamerApp::~CRenamerApp() = default;

const MessageMapBase& CRenamerApp::GetMessageMap() const {
    static constexpr MessageEntry<CRenamerApp> kEntries[] = {
        {COMMAND, ID_HELP, &CRenamerApp::OnHelp},
    };
    static const MessageMap<CRenamerApp> map(kEntries);
    return map;
}

std::optional<int> CRenamerApp::OnCommandLine() {
    const CommandLine line = ParseCommandLine(m_arguments);
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(HelpText().GetString(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(VersionText().GetString(), stdout);
        return 0;
    case CommandLine::Action::WrongOption:
        std::fputs(WrongOptionText(line.wrongOption).GetString(), stderr);
        return 2;
    case CommandLine::Action::Open:
        break;
    }
    return std::nullopt;
}

bool CRenamerApp::InitInstance() {
    AfxEnableControlContainer();
    Enable3dControls();

    CMainDlg dlg;
    if (const CommandLine line = ParseCommandLine(m_arguments); !line.paths.empty()) {
        // Read before the window moves the current directory, which relative paths start from.
        dlg.SetStartFiles(ResolveStartFiles(line.paths));
    }
    // dlg lives in this stack frame, so the pointer holds only while DoModal runs and is cleared
    // before dlg is destroyed.
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return false;
}

} // namespace corvane
