// Renders dialog templates to PNG files offscreen, so that every window can be looked at without a
// display:  render_template ID OUT.png [--frame] [--alt] [--dark]   or   render_template --all DIR [...]
// render_template --message-boxes DIR draws the message box of each type.
// --alt draws the windows as they look while Alt is held (access keys underlined), --dark under a dark
// desktop palette.
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/Toolkit.h"
#include "res/Icon.h"
#include "res/Templates.h"

#ifdef CORVANE_WITH_TEST_TEMPLATE
#include "tests/platform/ui/TestDialog.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>

#include "tools/ToolSupport.h"

namespace corvane {

namespace {

// A dialog on any template, in the state its template gives, with the program icon on icon buttons as
// the main window shows it.
class CPreviewDlg final : public CDialog {
  public:
    explicit CPreviewDlg(UINT id) : CDialog(id) {}

    bool OnInitDialog() override {
        CDialog::OnInitDialog();
        for (const res::ControlTemplate& control : res::FindTemplate(GetTemplateId())->controls) {
            if (control.kind == res::ControlKind::PushButton && (control.style & res::BS_ICON)) {
                static_cast<CButton*>(GetDlgItem(control.id))->SetIcon(ui::LoadIcon(res::IDR_MAINFRAME));
            }
        }
        return true;
    }
};

bool render(unsigned id, const std::string& path, const tools::Look& look) {
    if (!res::FindTemplate(id)) {
        std::fprintf(stderr, "render_template: no template %u\n", id);
        return false;
    }
    bool saved = false;
    ui::SetModalStartHook([&](CDialog& dialog) {
        saved = tools::SaveImage(dialog, path, look);
        dialog.EndDialog(IDCANCEL);
    });
    CPreviewDlg dialog(id);
    dialog.DoModal();
    ui::SetModalStartHook({});
    if (saved) {
        std::printf("%s\n", path.c_str());
    } else {
        std::fprintf(stderr, "render_template: could not write %s\n", path.c_str());
    }
    return saved;
}

// The message box of each type, as the program shows them.
bool renderMessageBoxes(const std::string& dir, const tools::Look& look) {
    struct Box {
        UINT type;
        const char* name;
        const char* text;
    };
    const Box boxes[] = {
        {MB_OK, "ok", "You must select at least one file."},
        {MB_OKCANCEL, "okcancel", "This will remove all numbers in file names."},
        {MB_YESNO, "yesno",
         "Error Renaming:  File Already Exists or Path is Invalid\n\nAttempt to Rename the Rest of the Files?"},
        {MB_OK, "folder-gone", "The folder of this batch is no longer there:\n\nD:\\DCIM\\100CANON\\"},
    };
    bool ok = true;
    for (const Box& box : boxes) {
        const std::string path = dir + "/message-box-" + box.name + ".png";
        bool saved = false;
        ui::SetModalStartHook([&](CDialog& dialog) {
            saved = tools::SaveImage(dialog, path, look);
            dialog.EndDialog(box.type == MB_YESNO ? IDNO : IDCANCEL);
        });
        AfxMessageBox(box.text, box.type);
        ui::SetModalStartHook({});
        std::printf("%s\n", path.c_str());
        ok = ok && saved;
    }
    return ok;
}

} // namespace

} // namespace corvane

int main(int argc, char** argv) {
    using namespace corvane;
    std::vector<std::string> args(argv + 1, argv + argc);
    const tools::Look look = tools::TakeLook(args);
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: render_template ID OUT.png [--frame] [--alt] [--dark] | "
                             "render_template --all|--message-boxes DIR [--frame] [--alt] [--dark]\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0); // no display needed; an explicit platform choice wins
#ifdef CORVANE_WITH_TEST_TEMPLATE
    const testing::TestTemplate testTemplate;
#endif
    int toolkitArgc = 1;
    ui::StartToolkit(toolkitArgc, argv);
    tools::UseLook(look);
    bool ok = true;
    if (args[0] == "--message-boxes") {
        ok = renderMessageBoxes(args[1], look);
    } else if (args[0] == "--all") {
        for (const res::DialogTemplate* dialog : res::BuiltInTemplates()) {
            ok = render(dialog->id, args[1] + "/template-" + std::to_string(dialog->id) + ".png", look) && ok;
        }
    } else {
        ok = render(static_cast<unsigned>(std::strtoul(args[0].c_str(), nullptr, 10)), args[1], look);
    }
    return ok ? 0 : 1;
}
