// Renders each option dialog and the Remove All Numbers question with their preview panes filled in, on a
// small folder of its own, to PNG files offscreen:  render_previews DIR [--frame] [--alt] [--dark]
// --alt draws them as they look while Alt is held, --dark under a dark desktop palette.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "dialogs/CAddTextDlg.h"
#include "dialogs/CCaseSpaceDlg.h"
#include "dialogs/CExtensionDlg.h"
#include "dialogs/CNameNumberDlg.h"
#include "dialogs/CReplaceDlg.h"
#include "dialogs/CTrimDlg.h"
#include "dialogs/PreviewRows.h"
#include "engine/RemoveNumbers.h"
#include "platform/core/CList.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CPreviewList.h"
#include "platform/ui/Toolkit.h"
#include "tools/ToolSupport.h"

namespace corvane {

namespace {

const std::vector<std::string> kFiles{"Holiday 01.jpg",
                                      "Holiday 02.jpg",
                                      "holiday 03.JPG",
                                      "Holiday.jpg",
                                      "MyFileName.txt",
                                      "my file.txt",
                                      "My File.txt",
                                      "notes",
                                      "Track 07 - Intro.mp3",
                                      "Track 08 - A rather long title that the column cuts off.mp3",
                                      "readme.md",
                                      "Report final version 2.doc"};
const std::vector<std::string> kUnselected{"Holiday 1.jpg", "My File.TXT"};

// Sets controls as a person would: texts through the edit boxes, clicks on buttons.
struct Step {
    int id;
    const char* text; ///< nullptr: a click
};

bool renderDialog(COptionDlg& dialog, const std::vector<Step>& steps, const std::string& path, const tools::Look& look,
                  const CList<CString>& selection) {
    bool saved = false;
    ui::SetModalStartHook([&](CDialog& shown) {
        for (const Step& step : steps) {
            CWnd* control = shown.GetDlgItem(step.id);
            if (step.text) {
                control->SetWindowText(step.text);
            } else {
                control->SendMessage(BM_CLICK);
            }
        }
        ui::ProcessPendingEvents();
        saved = tools::SaveImage(shown, path, look);
        shown.EndDialog(IDCANCEL);
    });
    dialog.SetSelectedFiles(&selection);
    dialog.DoModal();
    ui::SetModalStartHook({});
    std::printf("%s%s\n", path.c_str(), saved ? "" : " (not written)");
    return saved;
}

} // namespace

} // namespace corvane

int main(int argc, char** argv) {
    using namespace corvane;
    std::vector<std::string> args(argv + 1, argv + argc);
    const tools::Look look = tools::TakeLook(args);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: render_previews DIR [--frame] [--alt] [--dark]\n");
        return 2;
    }
    const std::filesystem::path out = std::filesystem::absolute(args[0]);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char pattern[] = "/tmp/corvane-previews-XXXXXX";
    if (!mkdtemp(pattern)) {
        return 1;
    }
    const std::filesystem::path folder = pattern;
    for (const auto* names : {&kFiles, &kUnselected}) {
        for (const std::string& name : *names) {
            std::ofstream(folder / name) << name;
        }
    }
    std::filesystem::current_path(folder);
    int toolkitArgc = 1;
    ui::StartToolkit(toolkitArgc, argv);
    tools::UseLook(look);
    CList<CString> selection;
    for (const std::string& name : kFiles) {
        selection.AddTail(CString(name));
    }
    const auto path = [&](const char* name) { return (out / name).string(); };
    bool ok = true;
    {
        CCaseSpaceDlg dialog;
        ok &= renderDialog(dialog,
                           {{CCaseSpaceDlg::IDC_CAPITALIZE, nullptr}, {CCaseSpaceDlg::IDC_REMOVE_SPACES, nullptr}},
                           path("preview-case-space.png"), look, selection);
    }
    {
        CExtensionDlg dialog;
        ok &= renderDialog(dialog, {{CExtensionDlg::IDC_EXTENSION, "txt"}}, path("preview-extension.png"), look,
                           selection);
    }
    {
        CAddTextDlg dialog;
        ok &= renderDialog(dialog, {{CAddTextDlg::IDC_TEXT_TO_ADD, "2024 "}}, path("preview-add-text.png"), look,
                           selection);
    }
    {
        CReplaceDlg dialog;
        ok &=
            renderDialog(dialog, {{CReplaceDlg::IDC_EDIT_REPLACE, "0"}}, path("preview-replace.png"), look, selection);
    }
    {
        CTrimDlg dialog;
        ok &= renderDialog(dialog, {{CTrimDlg::IDC_TRIM_RIGHT, nullptr}, {CTrimDlg::IDC_HOW_MANY, "3"}},
                           path("preview-trim.png"), look, selection);
    }
    {
        CNameNumberDlg dialog;
        ok &= renderDialog(dialog, {{CNameNumberDlg::IDC_SPACES, nullptr}}, path("preview-name-number.png"), look,
                           selection);
    }
    {
        const std::vector<CString> names(selection.Items().begin(), selection.Items().end());
        const ForecastRows preview =
            ForeseeInFolder(FolderHandle::OpenCurrent(), names,
                            [&names](const BatchContext& context) { RemoveNumbers(context, names); });
        const PreviewInMessageBoxes shown(preview, preview.SummaryText());
        bool saved = false;
        const std::string file = path("preview-remove-numbers.png");
        ui::SetModalStartHook([&](CDialog& box) {
            ui::ProcessPendingEvents();
            saved = tools::SaveImage(box, file, look);
            box.EndDialog(IDCANCEL);
        });
        AfxMessageBox("This will remove all numbers in file names.", MB_OKCANCEL);
        ui::SetModalStartHook({});
        std::printf("%s%s\n", file.c_str(), saved ? "" : " (not written)");
        ok &= saved;
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
