// What a screen reader meets in the main window beyond its controls' captions: the file list's name, what
// each drive letter stands for, and the window menu with its keys.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/CMainDlg.h"
#include "res/Templates.h"
#include "tests/app/MainWindowFixture.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::AccessibleNode;
using testing::DialogHandle;
using testing::MainWindowFixture;

// Checks what assistive technology reads from the main window: names of list controls, names and
// tooltips of drive entries, and the nodes of the window menu. The function here turns a control
// id into its position in the IDD_MAIN template, the index that Accessible is given. An id that is
// not there records a non-fatal failure and yields 0, so the calling test carries on with the
// first control. Each test builds its own window fixture and makes its checks inside the callback
// passed to Run.
std::size_t TemplateIndex(int id) {
    const res::DialogTemplate* main = res::FindTemplate(res::IDD_MAIN);
    for (std::size_t i = 0; i < main->controls.size(); ++i) {
        if (main->controls[i].id == id) {
            return i;
        }
    }
    ADD_FAILURE() << "no control " << id;
    return 0;
}

TEST(AccessTree, TheFileListIsNamedAsTheOtherTwoListsAre) {
    MainWindowFixture fx;
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        EXPECT_EQ(w.Accessible(TemplateIndex(IDC_DRIVE_LIST)).name, "Drive");
        EXPECT_EQ(w.Accessible(TemplateIndex(IDC_DIRECTORY_LIST)).name, "Directory");
        EXPECT_EQ(w.Accessible(TemplateIndex(IDC_FILE_LIST)).name, "Files");
    });
}

TEST(AccessTree, EachDriveSaysItsLabelAndMountPointInItsTooltipAndItsName) {
    MainWindowFixture fx;
    // The expected strings use resolved paths, so a temporary folder reached through a symbolic
    // link still compares equal. D:'s label is the last component of its path: /x/usb would give
    // "D: usb (/x/usb)".
    const std::string c = fs::canonical(fx.DriveC()).string();
    const std::string d = fs::canonical(fx.DriveD()).string();
    const std::string label = fs::path(d).filename().string();
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        // Rows 0 to 2 are read below, so a wrong count ends the callback here.
        ASSERT_EQ(w.ListCount(IDC_DRIVE_LIST), 3);
        // The letters stay as they are.
        EXPECT_EQ(w.ListDisplay(IDC_DRIVE_LIST, 1), "C:");
        EXPECT_EQ(w.ListDisplay(IDC_DRIVE_LIST, 2), "D:");
        // A: is never ready and stands for nothing.
        EXPECT_EQ(w.ListToolTip(IDC_DRIVE_LIST, 0), std::nullopt);
        EXPECT_EQ(w.ListEntryAccessibleName(IDC_DRIVE_LIST, 0), "A:");
        EXPECT_EQ(w.ListToolTip(IDC_DRIVE_LIST, 1), "C: Home folder (" + c + ")");
        EXPECT_EQ(w.ListEntryAccessibleName(IDC_DRIVE_LIST, 1), "C: Home folder (" + c + ")");
        EXPECT_EQ(w.ListToolTip(IDC_DRIVE_LIST, 2), "D: " + label + " (" + d + ")");
        EXPECT_EQ(w.ListEntryAccessibleName(IDC_DRIVE_LIST, 2), "D: " + label + " (" + d + ")");
    });
}

TEST(AccessTree, TheWindowMenuIsInTheTreeAndEachEntryHasItsKey) {
    MainWindowFixture fx;
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        const std::vector<AccessibleNode> menu = w.WindowMenuAccessibleTree();
        ASSERT_GE(menu.size(), 2u);
        EXPECT_EQ(menu[0].role, "popup menu");
        std::map<std::string, std::string> keys; // entry, without the keys after its tab: its access key
        // Node 0 is the popup itself; the entries start at 1.
        for (std::size_t i = 1; i < menu.size(); ++i) {
            EXPECT_EQ(menu[i].role, "menu item");
            EXPECT_TRUE(menu[i].accelerator.starts_with("Alt+")) << menu[i].name << ": " << menu[i].accelerator;
            // "Show Hidden Files\tCtrl+H" is stored as "Show Hidden Files". Without a tab, find
            // gives npos and substr keeps the whole name.
            const std::string entry = menu[i].name.substr(0, menu[i].name.find('\t'));
            EXPECT_TRUE(keys.emplace(entry, menu[i].accelerator).second) << entry;
        }
        // An entry missing from the map reads as an empty string, so the comparison fails instead
        // of crashing.
        EXPECT_EQ(keys["Close"], "Alt+C");
        EXPECT_EQ(keys["About Corvane..."], "Alt+A");
        EXPECT_EQ(keys["Show Hidden Files"], "Alt+H");
        const auto hidden = std::find_if(menu.begin(), menu.end(), [](const AccessibleNode& node) {
            return node.name.starts_with("Show Hidden Files");
        });
        ASSERT_NE(hidden, menu.end());
        EXPECT_TRUE(hidden->checkable);
        EXPECT_FALSE(hidden->checked);
        w.ChooseSystemCommand(IDM_SHOW_HIDDEN);
        // The tree is fetched again because menu still holds the state from before the command.
        for (const AccessibleNode& node : w.WindowMenuAccessibleTree()) {
            if (node.name.starts_with("Show Hidden Files")) {
                EXPECT_TRUE(node.checked) << "the entry shows its check mark";
            }
        }
        std::set<std::string> distinct;
        for (const auto& [entry, key] : keys) {
            std::string lower = key;
            // Compared in lower case, so that Alt+C and Alt+c count as one key.
            std::transform(lower.begin(), lower.end(), lower.begin(),
                           [](unsigned char ch) { return std::tolower(ch); });
            EXPECT_TRUE(distinct.insert(lower).second) << entry << " shares " << key;
        }
    });
}

} // namespace
} // namespace corvane
