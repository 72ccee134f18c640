// The third sort order of the main window, and Name and Number counting in it.
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "app/CMainDlg.h"
#include "dialogs/CNameNumberDlg.h"
#include "res/Templates.h"
#include "tests/app/MainWindowFixture.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::AccessibleInfo;
using testing::DialogHandle;
using testing::MainWindowFixture;
using Strings = std::vector<std::string>;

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

std::string Contents(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class NaturalOrder : public ::testing::Test {
  protected:
    MainWindowFixture fx;
};

TEST_F(NaturalOrder, TheThirdRadioSortsNumbersByValueAndTheOthersStayAsTheyWere) {
    for (const char* name : {"scan_10.png", "scan_2.png", "Scan_1.png", "scan_1.jpg", "notes.txt", "scan_9.png"}) {
        fx.Touch(fx.DriveC(), name);
    }
    fx.Run([&](DialogHandle& w, CMainDlg&) {
        // The next place in the group, after the two that were there, with a key and a name of its own.
        EXPECT_EQ(TemplateIndex(IDC_SORT_NATURALLY), TemplateIndex(IDC_SORT_BY_EXTENSION) + 1);
        const AccessibleInfo radio = w.Accessible(TemplateIndex(IDC_SORT_NATURALLY));
        EXPECT_EQ(radio.role, AccessibleInfo::Role::RadioButton);
        EXPECT_EQ(radio.name, "Naturally");
        EXPECT_FALSE(radio.checked);
        // Its key is its own, so that every key the window had before stays where it was.
        EXPECT_EQ(w.AccessKey(TemplateIndex(IDC_SORT_NATURALLY)), 'u');
        EXPECT_EQ(w.AccessKey(TemplateIndex(IDC_NAME_AND_NUMBER)), 'n');

        EXPECT_TRUE(w.IsChecked(IDC_SORT_ALPHABETICALLY));
        const Strings alphabetical{"notes.txt", "scan_1.jpg", "Scan_1.png", "scan_10.png", "scan_2.png", "scan_9.png"};
        EXPECT_EQ(MainWindowFixture::FileList(w), alphabetical);

        w.Click(IDC_SORT_NATURALLY);
        EXPECT_TRUE(w.IsChecked(IDC_SORT_NATURALLY));
        EXPECT_FALSE(w.IsChecked(IDC_SORT_ALPHABETICALLY));
        EXPECT_FALSE(w.IsChecked(IDC_SORT_BY_EXTENSION));
        EXPECT_TRUE(w.Accessible(TemplateIndex(IDC_SORT_NATURALLY)).checked);
        EXPECT_EQ(MainWindowFixture::FileList(w),
                  (Strings{"notes.txt", "scan_1.jpg", "Scan_1.png", "scan_2.png", "scan_9.png", "scan_10.png"}));

        // Its access key picks it from anywhere in the window; the arrow keys move between the three.
        w.Click(IDC_SORT_ALPHABETICALLY);
        EXPECT_EQ(MainWindowFixture::FileList(w), alphabetical);
        w.PressAlt('U');
        EXPECT_TRUE(w.IsChecked(IDC_SORT_NATURALLY));
        EXPECT_EQ(MainWindowFixture::FileList(w).back(), "scan_10.png");
        w.PressKey(testing::Key::Up);
        EXPECT_TRUE(w.IsChecked(IDC_SORT_BY_EXTENSION));
        EXPECT_EQ(MainWindowFixture::FileList(w),
                  (Strings{"scan_1.jpg", "Scan_1.png", "scan_10.png", "scan_2.png", "scan_9.png", "notes.txt"}));
        w.PressKey(testing::Key::Down);
        EXPECT_TRUE(w.IsChecked(IDC_SORT_NATURALLY));
        w.ClickListItem(IDC_FILE_LIST, 1);
        w.Click(IDC_SORT_NATURALLY); // the checked radio refills too
        EXPECT_TRUE(w.ListSelection(IDC_FILE_LIST).empty());
    });
}

TEST_F(NaturalOrder, NameAndNumberCountsInTheOrderShown) {
    for (int k = 1; k <= 11; ++k) {
        fx.Touch(fx.DriveC(), "scan_" + std::to_string(k) + ".png");
    }
    fx.Run([&](DialogHandle& w, CMainDlg& dlg) {
        w.Click(IDC_SORT_NATURALLY);
        w.Click(IDC_SELECT_ALL);
        Strings shown;
        for (int k = 1; k <= 11; ++k) {
            shown.push_back("scan_" + std::to_string(k) + ".png");
        }
        fx.Driver().OnModal(res::IDD_NAME_NUMBER, [&](DialogHandle& d) {
            EXPECT_EQ(MainWindowFixture::Captured(dlg), shown) << "the dialog is given the names in the order shown";
            d.Type(CNameNumberDlg::IDC_NEW_FILE_NAME, "page");
            d.Click(CNameNumberDlg::IDC_SPACES);
            d.Click(CNameNumberDlg::IDC_FULLY_RENAME);
        });
        w.Click(IDC_NAME_AND_NUMBER);
        EXPECT_EQ(dlg.SelectedFiles().Capacity(), 0u) << "the closed dialog's names are let go";
    });
    // Each file holds its old name: scan_k became page k.
    for (int k = 1; k <= 11; ++k) {
        const std::string number = (k < 10 ? "0" : "") + std::to_string(k);
        EXPECT_EQ(Contents(fx.DriveC() / ("page " + number + ".png")), "scan_" + std::to_string(k) + ".png") << k;
    }
}

} // namespace
} // namespace corvane
