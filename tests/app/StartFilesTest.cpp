// The program started as a file manager starts it: with a folder, with chosen files, as paths or as file
// addresses, and with what cannot be shown. Each test runs the application object on its command line and
// reads the main window it opens.
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/CMainDlg.h"
#include "app/CRenamerApp.h"
#include "platform/core/DriveTable.h"
#include "platform/ui/Toolkit.h"
#include "platform/ui/testing/DialogDriver.h"
#include "res/Templates.h"
#include "tests/platform/core/CaseInsensitiveMount.h"
#include "tests/platform/core/DriveSandbox.h"

namespace corvane {
namespace {

namespace fs = std::filesystem;
using testing::DialogHandle;

// Starts the application object inside the test process with a given command line and checks the
// path, drive, mask, files and selection of the main window it opens. Most tests go through
// startWith, which queues the answers to the dialogs, runs the program to its end and calls the
// test's checks while the window is open. The fixture supplies a home folder as C:, a second drive
// E: and 300 numbered pictures whose row in the list equals their number. Opening a folder also
// moves the current directory of the whole process, and the drive table is shared as well, so
// tests depend on both being set up before the start.
void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << "x";
}

// Reads the rows from top to bottom, so comparing the result checks the order of the list as well
// as its contents.
std::vector<std::string> fileList(DialogHandle& window) {
    std::vector<std::string> names;
    for (int i = 0; i < window.ListCount(IDC_FILE_LIST); ++i) {
        names.push_back(window.ListText(IDC_FILE_LIST, i).str());
    }
    return names;
}

// Turns the selected row numbers into names. They come in list order, whatever the order of the
// arguments, so expected names must be written in sorted order.
std::vector<std::string> selectedNames(DialogHandle& window) {
    std::vector<std::string> names;
    for (const int row : window.ListSelection(IDC_FILE_LIST)) {
        names.push_back(window.ListText(IDC_FILE_LIST, row).str());
    }
    return names;
}

// A negative row means that no drive is current; it gives an empty text instead of asking the list
// for a row that does not exist.
std::string driveListCurrent(DialogHandle& window) {
    const int current = window.ListCurrent(IDC_DRIVE_LIST);
    return current < 0 ? std::string() : window.ListText(IDC_DRIVE_LIST, current).str();
}

// "file://" and the path with every byte but the unreserved ones escaped, as file managers write them.
std::string fileAddress(const std::string& path) {
    std::string address = "file://";
    for (const char ch : path) {
        // A plain char may be signed. Without this step a byte such as 0xE9 would be widened to a
        // negative int and printed as FFFFFFE9 rather than E9.
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') || ch == '/' ||
            ch == '-' || ch == '_' || ch == '.' || ch == '~') {
            address += ch;
        } else {
            // Room for the percent sign, two hex digits and the closing NUL; a space (0x20)
            // becomes "%20".
            char escape[4];
            std::snprintf(escape, sizeof escape, "%%%02X", byte);
            address += escape;
        }
    }
    return address;
}

// Runs the program on arguments: the message box it shows first (when message is not empty) is answered,
// then step reads the main window, which is closed afterwards.
void startWith(const std::vector<std::string>& arguments, const std::string& message,
               const std::function<void(DialogHandle&)>& step) {
    // The driver has to exist, with its answers queued, before InitInstance opens anything, since
    // that call returns only after the dialogs are closed.
    testing::DialogDriver driver;
    CRenamerApp app;
    for (const std::string& argument : arguments) {
        // The arguments are put straight into the application object, without a program name in
        // front.
        app.m_arguments.emplace_back(argument);
    }
    if (!message.empty()) {
        driver.ExpectMessageBox(MB_OK, IDOK, message);
    }
    driver.OnModal(res::IDD_MAIN, [&](DialogHandle& window) {
        step(window);
        // Closes the main window after the checks; as it is modal, InitInstance would otherwise
        // not come back.
        window.Click(IDCANCEL);
    });
    // False is the normal result here, as in an MFC program whose main window is a dialog: it has
    // already run and no message loop is to follow.
    EXPECT_FALSE(app.InitInstance());
    // Counts the boxes in both directions: a start that should be silent must show none, and one
    // with a message exactly one.
    EXPECT_EQ(driver.AskedBoxes().size(), message.empty() ? 0U : 1U);
}

// Gives each test its own home folder with notes.txt and Pictures in it. Tests that add files to
// it do so before they call startWith.
class StartFiles : public ::testing::Test {
  protected:
    // The state of a start that found nothing to show. It expects notes.txt as the only file
    // directly in the home folder, so a test using it may add folders there but no files.
    void ExpectHome(DialogHandle& window) const {
        EXPECT_EQ(window.Text(IDC_PATH).str(), "C:\\");
        EXPECT_EQ(fs::current_path(), sandbox.Home());
        EXPECT_EQ(fileList(window), std::vector<std::string>{"notes.txt"});
        EXPECT_TRUE(window.ListSelection(IDC_FILE_LIST).empty());
    }

    // Must stay declared before pictures, whose initializer reads the sandbox's home folder;
    // members are initialized in the order of their declaration.
    testing::DriveSandbox sandbox;
    fs::path pictures = sandbox.Home() / "Pictures";

    void SetUp() override {
        touch(sandbox.Home() / "notes.txt");
        for (int i = 0; i < 300; ++i) {
            char name[32];
            // Padded to four digits so that sorting by name is sorting by number: IMG_0250.jpg
            // stands in row 250, which the selection tests rely on.
            std::snprintf(name, sizeof name, "IMG_%04d.jpg", i);
            touch(pictures / name);
        }
        // A subfolder for the directory list. It does not count among the 300 files.
        fs::create_directories(pictures / "2024");
    }
};

// What the window shows at its start, to compare one start with another.
struct StartState {
    std::string path;
    fs::path directory;
    std::string mask;
    int driveCurrent;
    std::vector<std::string> files;
    std::vector<int> selected;
    // Compares member by member, so a field added here is compared at once, but stateOf must then
    // fill it too.
    bool operator==(const StartState&) const = default;
};

// The values stand in the order of the struct's fields. Call it while the window is open; the
// current directory belongs to the process, not to the window.
StartState stateOf(DialogHandle& window) {
    return {window.Text(IDC_PATH).str(),        fs::current_path(), window.Text(IDC_FILE_MASK).str(),
            window.ListCurrent(IDC_DRIVE_LIST), fileList(window),   window.ListSelection(IDC_FILE_LIST)};
}

TEST_F(StartFiles, WithoutArgumentsTheProgramStartsAsItAlwaysDid) {
    // The main window on its own, as it opened before it took a command line, against the program without
    // arguments and with only "--".
    StartState alone;
    {
        // The block ends the life of this driver and application object before startWith creates
        // its own.
        testing::DialogDriver driver;
        CRenamerApp app;
        CMainDlg dlg;
        driver.OnModal(res::IDD_MAIN, [&](DialogHandle& window) {
            alone = stateOf(window);
            window.Click(IDCANCEL);
        });
        // Opens the dialog directly, without InitInstance, so no command line is looked at. The
        // handler above fills alone before this returns.
        dlg.DoModal();
    }
    // Shows that the handler ran and filled alone; otherwise the comparisons below would be made
    // with a state nobody had read.
    EXPECT_EQ(alone.path, "C:\\");
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{}, std::vector<std::string>{"--"}}) {
        startWith(arguments, "", [&](DialogHandle& window) { EXPECT_TRUE(stateOf(window) == alone); });
    }
}

TEST_F(StartFiles, AFolderOpensAsClickingDownToItWouldWithNothingSelected) {
    startWith({pictures.string()}, "", [&](DialogHandle& window) {
        EXPECT_EQ(window.Text(IDC_PATH).str(), "C:\\Pictures\\");
        EXPECT_EQ(fs::current_path(), pictures);
        EXPECT_EQ(window.ListText(IDC_DIRECTORY_LIST, 0).str(), "2024");
        EXPECT_EQ(driveListCurrent(window), "C:");
        EXPECT_TRUE(window.IsEnabled(IDC_GO_UP));
        EXPECT_EQ(window.ListCount(IDC_FILE_LIST), 300);
        EXPECT_TRUE(window.ListSelection(IDC_FILE_LIST).empty());
        EXPECT_EQ(window.Text(IDC_FILE_MASK).str(), "");
    });
}

TEST_F(StartFiles, AFolderOnAnotherDriveSelectsThatDriveAndResetsTheMaskAsChoosingItDoes) {
    touch(sandbox.Other() / "a.txt");
    startWith({(sandbox.Other() / "").string()}, "", [&](DialogHandle& window) {
        EXPECT_EQ(window.Text(IDC_PATH).str(), "E:\\");
        EXPECT_EQ(driveListCurrent(window), "E:");
        EXPECT_FALSE(window.IsEnabled(IDC_GO_UP));
        EXPECT_EQ(window.Text(IDC_FILE_MASK).str(), "*.*");
        EXPECT_EQ(fileList(window), std::vector<std::string>{"a.txt"});
    });
}

TEST_F(StartFiles, FilesOpenTheirFolderWithExactlyThemSelectedAndTheFirstInView) {
    // Given out of order, one twice, and far down the list; the folder itself given too changes nothing.
    const std::vector<std::string> given = {(pictures / "IMG_0250.jpg").string(), (pictures / "IMG_0201.jpg").string(),
                                            pictures.string(), (pictures / "IMG_0299.jpg").string(),
                                            (pictures / "IMG_0250.jpg").string()};
    startWith(given, "", [&](DialogHandle& window) {
        EXPECT_EQ(window.Text(IDC_PATH).str(), "C:\\Pictures\\");
        EXPECT_EQ(window.ListCount(IDC_FILE_LIST), 300);
        EXPECT_EQ(window.ListSelection(IDC_FILE_LIST), (std::vector<int>{201, 250, 299}));
        // The current row is the first selected one in the list, 201, not the first one given,
        // 250.
        EXPECT_EQ(window.ListCurrent(IDC_FILE_LIST), 201);
        // The first of them on top, so that the files after it show too.
        const auto [first, last] = window.ListShownRows(IDC_FILE_LIST);
        EXPECT_EQ(first, 201);
        // Rows 201 to 299 are too far apart to count on seeing them together. The check asks for a
        // handful of rows below the first without fixing the height of the list.
        EXPECT_GT(last - first, 5);
    });
}

TEST_F(StartFiles, SelectedFilesThatAllFitStayInViewTogether) {
    startWith({(pictures / "IMG_0003.jpg").string(), (pictures / "IMG_0005.jpg").string()}, "",
              [&](DialogHandle& window) {
                  EXPECT_EQ(window.ListSelection(IDC_FILE_LIST), (std::vector<int>{3, 5}));
                  const auto [first, last] = window.ListShownRows(IDC_FILE_LIST);
                  EXPECT_EQ(first, 0); // near the top, the list need not scroll at all
                  // Row 5 is in view too, so both selected files show without scrolling.
                  EXPECT_GE(last, 5);
                  // The selection made at the start does not get in the way of later commands:
                  // Select All still takes in all 300 files.
                  window.Click(IDC_SELECT_ALL);
                  EXPECT_EQ(window.ListSelection(IDC_FILE_LIST).size(), 300U);
              });
}

TEST_F(StartFiles, RelativePathsStartFromTheDirectoryTheProgramWasStartedIn) {
    // Has to come before the start, because the program itself changes the current directory when
    // it opens a folder; relative names count from the directory before that.
    const testing::InDirectory inPictures(pictures);
    // Three ways to write a relative path: the bare name, with a leading dot, and down into 2024
    // and up again. The window must show plain names for all of them.
    startWith({"IMG_0007.jpg", "./IMG_0008.jpg", "2024/../IMG_0009.jpg"}, "", [&](DialogHandle& window) {
        EXPECT_EQ(window.Text(IDC_PATH).str(), "C:\\Pictures\\");
        EXPECT_EQ(selectedNames(window), (std::vector<std::string>{"IMG_0007.jpg", "IMG_0008.jpg", "IMG_0009.jpg"}));
    });
}

TEST_F(StartFiles, FileAddressesWithSpacesAndEscapesAreTheirFiles) {
    const fs::path holiday = sandbox.Home() / "My Photos #1";
    // The percent sign in the name is escaped itself, so "100%" travels as "100%25" and must be
    // decoded exactly once. The # of the folder becomes "%23"; left bare it would start a
    // fragment.
    touch(holiday / "caf\xC3\xA9 100%.jpg");
    touch(holiday / "sea & sun.jpg");
    touch(holiday / "other.jpg");
    startWith({fileAddress((holiday / "caf\xC3\xA9 100%.jpg").string()),
               "file://localhost" + fileAddress((holiday / "sea & sun.jpg").string()).substr(7)},
              "", [&](DialogHandle& window) {
                  EXPECT_EQ(window.Text(IDC_PATH).str(), "C:\\My Photos #1\\");
                  EXPECT_EQ(selectedNames(window), (std::vector<std::string>{"caf\xC3\xA9 100%.jpg", "sea & sun.jpg"}));
              });
    // A folder's address opens the folder.
    startWith({fileAddress(holiday.string()) + "/"}, "", [&](DialogHandle& window) {
        EXPECT_EQ(window.Text(IDC_PATH).str(), "C:\\My Photos #1\\");
        // All three files are listed, including other.jpg, which the first start left unselected.
        EXPECT_EQ(window.ListCount(IDC_FILE_LIST), 3);
    });
}

TEST_F(StartFiles, NamesThatAreNoUtf8WorkAsPathsAndAsAddresses) {
    // In UTF-8 the byte 0xE9 opens a three-byte sequence that a space cannot continue, and 0xFF
    // does not occur at all. The names must come through byte for byte, without any conversion.
    const std::string latin1 = "Caf\xE9 \xFF.jpg"; // bytes of another code page
    touch(pictures / latin1);
    // The letter t ends the first escape because it is no hex digit; a letter from a to f there
    // would be read as part of it.
    touch(sandbox.Home() / "\xE9t\xE9" / "x.jpg");
    startWith({(pictures / latin1).string(), fileAddress((pictures / "IMG_0001.jpg").string())}, "",
              [&](DialogHandle& window) {
                  EXPECT_EQ(selectedNames(window), (std::vector<std::string>{latin1, "IMG_0001.jpg"}));
              });
    startWith({fileAddress((pictures / latin1).string())}, "",
              [&](DialogHandle& window) { EXPECT_EQ(selectedNames(window), std::vector<std::string>{latin1}); });
    startWith({fileAddress((sandbox.Home() / "\xE9t\xE9").string())}, "", [&](DialogHandle& window) {
        EXPECT_EQ(window.Text(IDC_PATH).str(), "C:\\\xE9t\xE9\\");
        EXPECT_EQ(fileList(window), std::vector<std::string>{"x.jpg"});
    });
}

TEST_F(StartFiles, FilesFromSeveralFoldersOpenTheFirstOnesFolderAndSayHowManyDidNotShow) {
    touch(sandbox.Other() / "elsewhere.jpg");
    touch(sandbox.Home() / "Music" / "song.mp3");
    const std::string elsewhere = (sandbox.Other() / "elsewhere.jpg").string();
    // The first argument decides which folder opens. Of the five, the two pictures in it show; the
    // file on E:, the song and the Music folder do not, which makes the 3 in the message, with the
    // first of them as its example.
    startWith({(pictures / "IMG_0010.jpg").string(), elsewhere, (sandbox.Home() / "Music" / "song.mp3").string(),
               (pictures / "IMG_0011.jpg").string(), (sandbox.Home() / "Music").string()},
              "Corvane could not show 3 of the 5 files and folders it was given:\n"
              "3 are not files of the folder shown, such as " +
                  elsewhere,
              [&](DialogHandle& window) {
                  EXPECT_EQ(window.Text(IDC_PATH).str(), "C:\\Pictures\\");
                  EXPECT_EQ(selectedNames(window), (std::vector<std::string>{"IMG_0010.jpg", "IMG_0011.jpg"}));
              });
}

TEST_F(StartFiles, BadInputIsSaidAndTheProgramStartsInTheHomeFolder) {
    const std::string missing = (sandbox.Home() / "gone.jpg").string();
    struct Case {
        const char* what;
        std::string argument;
        // The text after "could not show": the argument just as it was given, an address staying
        // an address, and then the reason.
        std::string says;
    };
    // The cases fall into three reasons: not there, not local, not well formed. "%zz" has no hex
    // digits; "%00" has, but a path cannot contain a NUL.
    const std::vector<Case> cases = {
        {"a path that does not exist", missing, missing + ": it does not exist."},
        {"a folder that does not exist", missing + "/", missing + "/: it does not exist."},
        {"an address of a file that does not exist", fileAddress(missing),
         fileAddress(missing) + ": it does not exist."},
        {"an sftp address", "sftp://server/home/ann/a.jpg",
         "sftp://server/home/ann/a.jpg: it is not a local file or folder."},
        {"an smb address", "smb://nas/photos/", "smb://nas/photos/: it is not a local file or folder."},
        {"the trash", "trash:///a.jpg", "trash:///a.jpg: it is not a local file or folder."},
        {"a file address of another computer", "file://elsewhere.example/etc/hosts",
         "file://elsewhere.example/etc/hosts: it is not a local file or folder."},
        {"a bad escape", "file:///tmp/a%zz.jpg", "file:///tmp/a%zz.jpg: it is not a well-formed file address."},
        {"an escaped NUL", "file:///tmp/a%00.jpg", "file:///tmp/a%00.jpg: it is not a well-formed file address."},
        {"an empty argument", "", "\"\": it does not exist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With a single argument the message names it directly instead of counting. The sentence
        // about the home folder appears because nothing given could be opened.
        startWith({c.argument}, "Corvane could not show " + c.says + "\n\nCorvane starts in the home folder.",
                  [&](DialogHandle& window) { ExpectHome(window); });
    }
}

TEST_F(StartFiles, TheMessageComesOverTheWindowOnceItShowsTheFolder) {
    const std::string missing = (pictures / "gone.jpg").string();
    testing::DialogDriver driver;
    // Message boxes open as windows of their own here, so that a handler can look at the box's
    // owner; startWith only compares the text and answers.
    driver.UseMessageBoxWindows();
    CRenamerApp app;
    app.m_arguments = {(pictures / "IMG_0001.jpg").string(), missing};
    // Queued before the main window's handler although the box opens over that window: the driver
    // tells them apart by their dialog id.
    driver.OnModal(ui::IDD_MESSAGE_BOX, [&](DialogHandle& box) {
        EXPECT_EQ(box.Text(ui::IDC_MESSAGE_TEXT).str(),
                  "Corvane could not show 1 of the 2 files and folders it was given:\n1 does not exist: " + missing);
        EXPECT_TRUE(box.IsOwnerVisible()); // the main window stands behind it, shown and waiting
        EXPECT_FALSE(box.IsOwnerEnabled());
        // The folder has already been entered when the message appears, so the user reads it with
        // the files in sight.
        EXPECT_EQ(fs::current_path(), pictures);
        box.Click(IDOK);
    });
    driver.OnModal(res::IDD_MAIN, [&](DialogHandle& window) {
        EXPECT_EQ(selectedNames(window), std::vector<std::string>{"IMG_0001.jpg"});
        window.Click(IDCANCEL);
    });
    EXPECT_FALSE(app.InitInstance());
}

TEST_F(StartFiles, ManyBadArgumentsGetOneBoxWithALinePerReason) {
    std::vector<std::string> given;
    for (int i = 0; i < 2000; ++i) {
        // Each path is different, so the 2000 failures are merged by their reason and not because
        // they are duplicates.
        given.push_back((sandbox.Home() / ("gone" + std::to_string(i) + ".jpg")).string());
    }
    given.push_back("sftp://server/a.jpg");
    given.push_back("smb://nas/b.jpg");
    // One line per reason, each with its count and the first argument it applies to: 2000 missing
    // and 2 not local make 2002. A count above one is followed by "such as", a count of one by a
    // colon.
    startWith(given,
              "Corvane could not show 2002 of the 2002 files and folders it was given:\n"
              "2000 do not exist, such as " +
                  given.front() +
                  "\n"
                  "2 are not local files or folders, such as sftp://server/a.jpg\n\n"
                  "Corvane starts in the home folder.",
              [&](DialogHandle& window) { ExpectHome(window); });
}

TEST_F(StartFiles, AFolderThatCannotBeReadIsSaidAndTheProgramStartsAtHome) {
    // Files and modes are set on the backing folder, while the program is given paths through the
    // mount.
    testing::CaseInsensitiveMount mount({"--case-sensitive", "--refuse-unreadable"});
    if (!mount.Mounted()) {
        GTEST_SKIP() << mount.Reason();
    }
    fs::create_directories(mount.Backing() / "locked");
    // Put in before the mode is set to 0, after which a normal user could not create a file in the
    // folder.
    touch(mount.Backing() / "locked" / "a.jpg");
    touch(mount.Backing() / "open.jpg");
    ::chmod((mount.Backing() / "locked").c_str(), 0);
    const std::string locked = (mount.Path() / "locked").string();
    startWith({locked},
              "Corvane could not show " + locked +
                  ": it is a folder that cannot be read.\n\n"
                  "Corvane starts in the home folder.",
              [&](DialogHandle& window) { ExpectHome(window); });
    // A file in it cannot show either; one beside it still opens its folder.
    startWith({locked + "/a.jpg", (mount.Path() / "open.jpg").string()},
              "Corvane could not show 1 of the 2 files and folders it was given:\n"
              "1 is in a folder that cannot be read: " +
                  locked + "/a.jpg",
              [&](DialogHandle& window) {
                  // open.jpg is the second argument, yet its folder opens because the first one
                  // has none that can be read. As a folder does open, the message lacks the
                  // sentence about the home folder.
                  EXPECT_EQ(fs::current_path(), mount.Path());
                  EXPECT_EQ(selectedNames(window), std::vector<std::string>{"open.jpg"});
              });
    // One that can be listed but not entered fails only when the window goes there: the program still starts
    // at home and says so of the folder and of its files.
    fs::create_directories(mount.Backing() / "closed");
    // Mode 0644 on a folder lets its names be read but, lacking the execute bit, does not let
    // anyone enter it. The file must therefore be created first.
    touch(mount.Backing() / "closed" / "b.jpg");
    ::chmod((mount.Backing() / "closed").c_str(), 0644);
    const std::string closed = (mount.Path() / "closed").string();
    // The file is given first, but the line about the folder comes first in the message: lines are
    // grouped by reason, not by the order of the arguments.
    startWith({closed + "/b.jpg", closed},
              "Corvane could not show 2 of the 2 files and folders it was given:\n"
              "1 is a folder that cannot be read: " +
                  closed + "\n1 is in a folder that cannot be read: " + closed +
                  "/b.jpg\n\n"
                  "Corvane starts in the home folder.",
              [&](DialogHandle& window) { ExpectHome(window); });
    fs::current_path(sandbox.Home()); // out of the mount, so that it can go
    ::chmod((mount.Backing() / "locked").c_str(), 0755);
    ::chmod((mount.Backing() / "closed").c_str(), 0755);
}

TEST(StartFilesOffTheDrives, AFolderThatNoDriveHoldsIsSaidAndTheProgramStartsAtHome) {
    // Starting the program moves the process into the temporary home folder; this holds the
    // directory it was in before.
    const testing::InDirectory back(fs::current_path());
    testing::TempDir root(false);
    fs::create_directories(root.Path() / "home");
    fs::create_directories(root.Path() / "outside");
    touch(root.Path() / "outside" / "a.jpg");
    // Only home is a drive. The folder beside it exists and can be read, so the one reason left
    // for not showing its file is that no drive letter leads there.
    SetDriveTableForTesting({{'C', (root.Path() / "home").string()}});
    const std::string outside = (root.Path() / "outside" / "a.jpg").string();
    startWith({outside},
              "Corvane could not show " + outside +
                  ": it is on none of the drives.\n\n"
                  "Corvane starts in the home folder.",
              [&](DialogHandle& window) {
                  EXPECT_EQ(window.Text(IDC_PATH).str(), "C:\\");
                  EXPECT_EQ(fs::current_path(), root.Path() / "home");
              });
    // The table is shared by the whole process, so it goes back to the system's drives and later
    // tests do not find C: in a removed folder.
    UseSystemDriveTable();
}

TEST_F(StartFiles, TenThousandFilesAreSelected) {
    const fs::path many = sandbox.Home() / "many";
    std::vector<std::string> given;
    for (int i = 0; i < 12000; ++i) {
        // Adding 100000 gives every number six digits, so that sorting by name keeps the order of
        // i and file i stands in row i.
        const std::string name = "photo " + std::to_string(100000 + i) + ".jpg";
        touch(many / name);
        // Leaves out every sixth file, 2000 of 12000, so the selection is spread in 2000 runs of
        // five instead of being one block.
        if (i % 6 != 0) {
            given.push_back((many / name).string());
        }
    }
    ASSERT_EQ(given.size(), 10000U);
    startWith(given, "", [&](DialogHandle& window) {
        EXPECT_EQ(window.ListCount(IDC_FILE_LIST), 12000);
        const std::vector<int> selected = window.ListSelection(IDC_FILE_LIST);
        ASSERT_EQ(selected.size(), 10000U);
        for (const int row : selected) {
            // Exactly 10000 of the rows 0 to 11999 are not divisible by 6. Together with the count
            // above this shows that the files given are selected and no others. ASSERT stops at
            // the first wrong row instead of reporting thousands.
            ASSERT_NE(row % 6, 0) << row;
        }
        // Row 0 was left out, so the first selected file, and with it the current row, is 1.
        EXPECT_EQ(window.ListCurrent(IDC_FILE_LIST), 1);
    });
}

} // namespace
} // namespace corvane
