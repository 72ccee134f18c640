// Renders each option dialog and the Remove All Numbers question with their preview panes filled in, on a
// small folder of its own, to PNG files offscreen:  render_previews DIR [--frame] [--alt] [--dark] [--large]
// --alt draws them as they look while Alt is held, --dark under a dark desktop palette, --large resized by
// the person to a larger window, as wide as the widest reason needs.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include <QApplication>
#include <QCheckBox>

#include "dialogs/CAddTextDlg.h"
#include "dialogs/CCaseSpaceDlg.h"
#include "dialogs/CExtensionDlg.h"
#include "dialogs/CNameFromDetailsDlg.h"
#include "dialogs/CNameNumberDlg.h"
#include "dialogs/COptionDlg.h"
#include "dialogs/CReplaceDlg.h"
#include "dialogs/CTrimDlg.h"
#include "dialogs/PreviewRows.h"
#include "engine/RemoveNumbers.h"
#include "engine/NameList.h"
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

// How much larger than it opens --large draws each option dialog, in pixels at scale 1.
constexpr int kLargerWidth = 420;
constexpr int kLargerHeight = 160;

bool renderDialog(COptionDlg& dialog, const std::vector<Step>& steps, const std::string& path, const tools::Look& look,
                  const NameList& selection, bool large, const std::vector<const char*>& ticks = {}) {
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
        // The preview's check boxes, ticked as a person would.
        for (const char* tick : ticks) {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* box = window->findChild<QCheckBox*>(tick); box && window->isVisible()) {
                    box->click();
                }
            }
            ui::ProcessPendingEvents();
        }
        if (large) {
            ui::GrowDialog(shown, kLargerWidth, kLargerHeight);
        }
        saved = tools::SaveImage(shown, path, look);
        shown.EndDialog(IDCANCEL);
    });
    dialog.SetSelectedFiles(&selection);
    dialog.DoModal();
    ui::SetModalStartHook({});
    std::printf("%s%s\n", path.c_str(), saved ? "" : " (not written)");
    return saved;
}

// Name from Details, in a folder of its own that the commands make with the system's photo and audio tools.
bool renderFromDetails(const std::filesystem::path& folder, const std::vector<std::string>& commands,
                       const std::vector<Step>& steps, const std::string& path, const tools::Look& look,
                       bool large) {
    std::filesystem::create_directory(folder);
    std::filesystem::current_path(folder);
    for (const std::string& command : commands) {
        if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
            return false;
        }
    }
    NameList selection;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".wav") {
            selection.push_back(entry.path().filename().string());
        }
    }
    std::vector<CString> sorted = StringsOf(selection);
    std::sort(sorted.begin(), sorted.end());
    selection.Release();
    for (const CString& name : sorted) {
        selection.push_back(name.str());
    }
    CNameFromDetailsDlg dialog;
    return renderDialog(dialog, steps, path, look, selection, large);
}

std::string photoCommand(const std::string& name, const char* taken, const char* make, const char* model) {
    std::string command = "convert -size 40x30 xc:gray '" + name + "' && exiv2 -q";
    if (taken) {
        command += std::string(" -M'set Exif.Photo.DateTimeOriginal Ascii ") + taken + "'";
    }
    command += std::string(" -M'set Exif.Image.Make Ascii ") + make + "' -M'set Exif.Image.Model Ascii " + model +
               "' '" + name + "'";
    return command;
}

} // namespace

} // namespace corvane

int main(int argc, char** argv) {
    using namespace corvane;
    std::vector<std::string> args(argv + 1, argv + argc);
    const tools::Look look = tools::TakeLook(args);
    const bool large = std::erase(args, std::string("--large")) > 0;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: render_previews DIR [--frame] [--alt] [--dark] [--large]\n");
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
    NameList selection;
    for (const std::string& name : kFiles) {
        selection.push_back(name);
    }
    const auto path = [&](const char* name) { return (out / name).string(); };
    bool ok = true;
    {
        CCaseSpaceDlg dialog;
        ok &= renderDialog(dialog,
                           {{CCaseSpaceDlg::IDC_CAPITALIZE, nullptr}, {CCaseSpaceDlg::IDC_REMOVE_SPACES, nullptr}},
                           path("preview-case-space.png"), look, selection, large);
    }
    {
        CExtensionDlg dialog;
        ok &= renderDialog(dialog, {{CExtensionDlg::IDC_EXTENSION, "txt"}}, path("preview-extension.png"), look,
                           selection, large);
    }
    {
        CAddTextDlg dialog;
        ok &= renderDialog(dialog, {{CAddTextDlg::IDC_TEXT_TO_ADD, "2024 "}}, path("preview-add-text.png"), look,
                           selection, large);
    }
    {
        CReplaceDlg dialog;
        ok &= renderDialog(dialog, {{CReplaceDlg::IDC_EDIT_REPLACE, "0"}}, path("preview-replace.png"), look, selection,
                           large);
    }
    {
        CReplaceDlg dialog;
        ok &= renderDialog(dialog,
                           {{CReplaceDlg::IDC_REGULAR_EXPRESSION, nullptr},
                            {CReplaceDlg::IDC_EDIT_REPLACE, "^(\\w+) (\\d+)"},
                            {CReplaceDlg::IDC_EDIT_WITH, "$2 - $1"}},
                           path("preview-replace-pattern.png"), look, selection, large);
    }
    {
        CReplaceDlg dialog;
        ok &= renderDialog(dialog,
                           {{CReplaceDlg::IDC_REGULAR_EXPRESSION, nullptr}, {CReplaceDlg::IDC_EDIT_REPLACE, "(\\w+"}},
                           path("preview-replace-invalid.png"), look, selection, large);
    }
    {
        CReplaceDlg dialog;
        ok &= renderDialog(dialog,
                           {{CReplaceDlg::IDC_REGULAR_EXPRESSION, nullptr},
                            {CReplaceDlg::IDC_EDIT_REPLACE, "(\\d+)"},
                            {CReplaceDlg::IDC_EDIT_WITH, "No. $"}},
                           path("preview-replace-invalid-with.png"), look, selection, large);
    }
    {
        CTrimDlg dialog;
        ok &= renderDialog(dialog, {{CTrimDlg::IDC_TRIM_RIGHT, nullptr}, {CTrimDlg::IDC_HOW_MANY, "3"}},
                           path("preview-trim.png"), look, selection, large);
    }
    {
        CNameNumberDlg dialog;
        ok &= renderDialog(dialog, {{CNameNumberDlg::IDC_SPACES, nullptr}}, path("preview-name-number.png"), look,
                           selection, large);
    }
    {
        // Adding "x" in front makes a chain: each name asks for the next one's, which that file leaves in turn;
        // b.txt asks for a name a file outside the selection holds. Drawn as it opens and with each box ticked.
        const std::filesystem::path chain = folder / "chain";
        std::filesystem::create_directory(chain);
        NameList chained;
        for (const char* name : {"a.txt", "b.txt", "xa.txt", "xxa.txt"}) {
            std::ofstream(chain / name) << name;
            chained.push_back(name);
        }
        std::ofstream(chain / "xb.txt") << "xb.txt";
        std::filesystem::current_path(chain);
        const std::vector<Step> addX{{CAddTextDlg::IDC_TEXT_TO_ADD, "x"}};
        const std::vector<std::vector<const char*>> ticks{
            {}, {"preview-choice-1"}, {"preview-choice-2"}, {"preview-choice-1", "preview-choice-2"}};
        const char* files[] = {"preview-make-way-off.png", "preview-make-way-on.png", "preview-skip-on.png",
                               "preview-make-way-and-skip-on.png"};
        for (std::size_t i = 0; i < ticks.size(); ++i) {
            CAddTextDlg dialog;
            ok &= renderDialog(dialog, addX, path(files[i]), look, chained, large, ticks[i]);
        }
        std::filesystem::current_path(folder);
    }
    {
        const std::vector<CString> names = StringsOf(selection);
        const FolderHandle folder = FolderHandle::OpenCurrent();
        const BatchForecast forecast(FolderSnapshot::Read(folder), names);
        std::vector<RenameRequest> requests;
        ForecastRows preview = ForeseeInFolder(
            forecast, folder, names, [&names](const BatchContext& context) { RemoveNumbers(context, names); },
            &requests);
        PreviewInMessageBoxes shown(preview, preview.SummaryText());
        shown.OfferChoices(kMakeWayChoice, kSkipChoice, [&](bool makeWay, bool skip) {
            const ChoicesEnabled enabled = ShowChoices(preview, forecast.Folder(), requests, makeWay, skip);
            return PreviewInMessageBoxes::ChoicesShown{preview.SummaryText(), enabled.makeWay, enabled.skip};
        });
        for (const char* tick : {"", "preview-choice-2"}) {
            bool saved = false;
            const std::string file = path(*tick ? "preview-remove-numbers-skip-on.png" : "preview-remove-numbers.png");
            ui::SetModalStartHook([&](CDialog& box) {
                ui::ProcessPendingEvents();
                for (QWidget* window : QApplication::topLevelWidgets()) {
                    if (auto* choice = window->findChild<QCheckBox*>(tick); *tick && choice && window->isVisible()) {
                        choice->click();
                    }
                }
                ui::ProcessPendingEvents();
                saved = tools::SaveImage(box, file, look);
                box.EndDialog(IDCANCEL);
            });
            AfxMessageBox("This will remove all numbers in file names.", MB_OKCANCEL);
            ui::SetModalStartHook({});
            std::printf("%s%s\n", file.c_str(), saved ? "" : " (not written)");
            ok &= saved;
        }
    }
    using D = CNameFromDetailsDlg;
    ok &= renderFromDetails(folder / "photos",
                            {photoCommand("IMG_0001.JPG", "2024:07:14 10:23:45", "Canon", "Canon EOS R6"),
                             photoCommand("IMG_0002.JPG", "2024:07:14 09:12:03", "Canon", "Canon EOS R6"),
                             photoCommand("DSC_0100.JPG", "2024:07:13 18:40:00", "NIKON", "Z 6/II"),
                             photoCommand("DSC_0101.JPG", "2024:07:14 11:02:17", "NIKON", "Z 6/II"),
                             "convert -size 40x30 xc:white scan.png"},
                            {{D::IDC_PATTERN, "{taken:%Y-%m-%d %H.%M.%S} {camera}"}, {D::IDC_ORDER_DATE_TAKEN, nullptr}},
                            path("preview-name-from-details-photos.png"), look, large);
    ok &= renderFromDetails(
        folder / "music",
        {"sox -n -r 8000 -b 16 -c 1 tone.wav synth 0.05 sine 440",
         "flac --silent -T TITLE=Intro -T ARTIST=Aurora -T TRACKNUMBER=1 -o 'track1.flac' tone.wav",
         "flac --silent -T 'TITLE=Running with the Wolves' -T ARTIST=Aurora -T TRACKNUMBER=2 -o 'track2.flac' tone.wav",
         "lame --quiet --tt 'Hells Bells' --ta 'AC/DC' --tn 1 tone.wav 'hells.mp3'",
         "oggenc --quiet -t 'Shoot to Thrill' -a 'AC/DC' -N 2 -o 'thrill.ogg' tone.wav",
         "lame --quiet tone.wav 'untagged.mp3'"},
        {{D::IDC_PATTERN, "{track:2} {artist} - {title}"}}, path("preview-name-from-details-music.png"), look, large);

    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return ok ? 0 : 1;
}
