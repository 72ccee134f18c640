// The main window: drives, directories, the file list with its mask and order, and the renaming buttons.
#pragma once

#include <functional>

#include "app/StartFiles.h"
#include "engine/History.h"
#include "engine/NameList.h"
#include "platform/core/CString.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"

namespace corvane {

inline constexpr UINT IDM_ABOUTBOX = 0x0010;
inline constexpr UINT IDM_UNDO = 0x0020;
inline constexpr UINT IDM_REDO = 0x0030;
inline constexpr UINT IDM_GO_TO_FOLDER = 0x0040;
inline constexpr UINT IDM_SHOW_HIDDEN = 0x0050;

inline constexpr int IDC_FILE_LIST = 1001;
inline constexpr int IDC_DIRECTORY_LIST = 1002;
inline constexpr int IDC_DRIVE_LIST = 1004;
inline constexpr int IDC_FILE_MASK = 1005;
inline constexpr int IDC_NAME_AND_NUMBER = 1006;
inline constexpr int IDC_CASE_AND_SPACE = 1007;
inline constexpr int IDC_CHANGE_EXTENSION = 1008;
inline constexpr int IDC_REPLACE = 1009;
inline constexpr int IDC_REMOVE_NUMBERS = 1010;
inline constexpr int IDC_ADD_TEXT = 1011;
inline constexpr int IDC_TRIM = 1012;
inline constexpr int IDC_NAME_FROM_DETAILS = 1013;
inline constexpr int IDC_GO_UP = 1078;
inline constexpr int IDC_REFRESH = 1079;
inline constexpr int IDC_SELECT_ALL = 1080;
inline constexpr int IDC_PATH = 1085;
inline constexpr int IDC_SORT_ALPHABETICALLY = 1125;
inline constexpr int IDC_SORT_BY_EXTENSION = 1126;
inline constexpr int IDC_SORT_NATURALLY = 1127;

inline constexpr const char* kNoSelectionMessage = "You must select at least one file.";
inline constexpr const char* kRemoveNumbersQuestion = "This will remove all numbers in file names.";
inline constexpr const char* kNoSubdirectories = "(no subdirectories)";
inline constexpr const char* kUndoMenu = "&Undo";
inline constexpr const char* kRedoMenu = "R&edo";
inline constexpr const char* kGoToFolderMenu = "&Go to Folder...\tCtrl+L";
inline constexpr const char* kShowHiddenMenu = "Show &Hidden Files\tCtrl+H";
inline constexpr const char* kNoSuchFolderMessage = "There is no folder at this path.";
inline constexpr const char* kFileListName = "Files";
inline constexpr const char* kCodeWord = "417053QUARTZBLOOM";

class CMainDlg : public CDialog {
  public:
    explicit CMainDlg(CWnd* pParent = nullptr);
    ~CMainDlg() override;

    void FillDriveList();
    void FillDirectoryList();
    void FillFileList();
    void CaptureSelection();
    /// Lets the captured names go, their storage too, once the operation they were captured for is over.
    void ReleaseSelection();

    /// The names captured for the operation under way, in list order; none once it is over.
    const NameSelection& SelectedFiles() const { return m_selectedFiles; }

    void OnSysCommand(UINT nID, LPARAM lParam) override;
    /// A folder dropped from a file manager: entered as Go to Folder would.
    void OnDropFiles(const std::vector<CString>& paths) override;

    /// Enters the folder a person typed or dropped, leaving the lists as choosing its drive and clicking down
    /// to it would; says so and changes nothing when the path leads to no folder.
    bool GoToFolder(const CString& typed);

    /// The folder to open with and the files to select in it, as the command line gave them; called before
    /// DoModal. Without it, or with no folder in it, the window opens at the home folder as always.
    void SetStartFiles(StartFiles start);

  protected:
    const MessageMapBase& GetMessageMap() const override;
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

    void OnSelChangeDirectory();
    void OnSelChangeDrive();
    void OnKillFocusFileMask();
    void OnNameAndNumber();
    void OnCaseAndSpace();
    void OnChangeExtension();
    void OnReplace();
    void OnAbout();
    void OnGoUp();
    void OnRefresh();
    void OnRemoveNumbers();
    void OnAddText();
    void OnSelectAllFiles();
    void OnSortOrder();
    void OnTrim();
    void OnNameFromDetails();

    void RemoveAllNumbers();
    /// After a batch that left files alone without asking: says once how many.
    void SaySkipped(std::size_t skipped);
    void OnGoToFolder();
    void OnShowHiddenFiles();
    /// Says which of the files the command line gave did not show, once the window can be seen.
    void OnShown() override;

  private:
    /// The renaming buttons' shared test: false, after telling the user, when no file is selected.
    bool RequireSelection();
    /// The six option-dialog buttons' shared procedure: selection test, capture, the dialog, and a refill
    /// when it ran its batch.
    template <class Dialog> void RunOptionDialog(const char* label);
    /// Runs batch in the current folder, in a context that records every rename it makes, and keeps the record
    /// for Undo under label; then, when refill, lets the captured names go and fills the file list again.
    void Recorded(const char* label, const std::function<void(const BatchContext&)>& batch, bool refill = false);
    /// Names the batch that Undo and Redo would take next in the system menu, greyed when there is none.
    void UpdateUndoMenu();
    /// Enters realPath as Go to Folder does, without filling the lists; false, with nothing moved, when no drive
    /// shows it or it cannot be entered.
    bool EnterFolder(const std::string& realPath);
    /// Selects the drive list's entry of the current drive.
    void SelectCurrentDriveEntry();
    /// Enters the command line's folder, before the lists are first filled.
    void EnterStartFolder();
    /// Selects the command line's files in the filled list (OnShown brings the first of them into view and puts
    /// the caret there, once the list knows which rows it shows).
    void SelectStartFiles();

    CButton m_aboutButton;
    CListBox m_driveList;
    CEdit m_maskEdit;
    CListBox m_directoryList;
    CListBox m_fileList;
    NameSelection m_selectedFiles;
    CString m_filledMask;      ///< the mask the file list was last filled with, "*.*" for a blank box
    RenameHistory m_history;   ///< this run's batches; in memory only
    bool m_showHidden = false; ///< names beginning with '.' listed too; for this run only
    HICON m_hIcon;
    StartFiles m_start; ///< what the command line asked to open, until it has been shown
};

} // namespace corvane
