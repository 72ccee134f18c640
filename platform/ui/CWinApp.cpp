#include "platform/ui/CWinApp.h"

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <optional>
#include <string>

#include "platform/core/MessageBox.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/WindowPeer.h"

namespace corvane {

namespace {
CWinApp* g_app = nullptr;
const char* g_appName = nullptr;
} // namespace

CWinApp::CWinApp(const char* appName) {
    g_app = this;
    g_appName = appName;
    // A million names' selection, forecast and rows are buffers of megabytes that come and go with each dialog.
    // Each time one is given back the allocator raises its bar for mapping a block on its own, and takes the
    // next ones from its heap, where the small blocks made meanwhile pin them: a closed dialog then left tens of
    // megabytes that no trim returns. With the bar fixed, every block of eight megabytes or more is mapped on
    // its own and goes back whole when freed; the smaller blocks of a hundred thousand names stay in the heap,
    // whose pages are ready for them, where a block mapped afresh would cost a dialog a fifth of its opening.
    ::mallopt(M_MMAP_THRESHOLD, 8 << 20);
}

CWinApp::~CWinApp() {
    if (g_app == this) {
        g_app = nullptr;
        g_appName = nullptr;
    }
}

bool CWinApp::InitInstance() {
    return true;
}

std::optional<int> CWinApp::OnCommandLine() {
    return std::nullopt;
}

void CWinApp::OnHelp() {
    if (const std::optional<std::string> guide = ui::InstalledUserGuide()) {
        // A system without a viewer for text files (no xdg-open) would otherwise make F1 do nothing at all.
        if (!ui::OpenDocument(*guide)) {
            AfxMessageBox(CString(std::string(kNoGuideViewerMessage) + *guide + "."), MB_OK);
        }
    }
}

HICON CWinApp::LoadIcon(UINT id) const {
    return ui::LoadIcon(id);
}

CWinApp* AfxGetApp() {
    return g_app;
}

CString AfxGetAppName() {
    return g_appName && *g_appName ? CString(g_appName) : ui::ExecutableName();
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (!app) {
        std::fprintf(stderr, "corvane: no application object\n");
        return 1;
    }
    app->m_arguments.assign(argv + std::min(argc, 1), argv + argc);
    if (const std::optional<int> status = app->OnCommandLine()) {
        return *status;
    }
    static int s_argc = std::min(argc, 1); // the toolkit keeps a reference for its whole life
    ui::StartToolkit(s_argc, argv);
    if (!app->InitInstance()) {
        return 0;
    }
    return ui::RunLoop();
}

} // namespace corvane
