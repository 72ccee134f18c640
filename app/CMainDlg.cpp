#include "app/CMainDlg.h"

#include <algorithm>
#include <malloc.h>
#include <optional>
#include <utility>
#include <vector>

#include "app/CAboutDlg.h"
#include "app/CGoToFolderDlg.h"
#include "dialogs/CAddTextDlg.h"
#include "dialogs/CCaseSpaceDlg.h"
#include "dialogs/CExtensionDlg.h"
#include "dialogs/CNameFromDetailsDlg.h"
#include "dialogs/CNameNumberDlg.h"
#include "dialogs/CReplaceDlg.h"
#include "dialogs/COptionDlg.h"
#include "dialogs/CTrimDlg.h"
#include "dialogs/PreviewRows.h"
#include "engine/FileOrder.h"
#include "engine/RemoveNumbers.h"
#include "engine/RenamePlan.h"
#include "platform/core/CFileFind.h"
#include "platform/core/CStringArray.h"
#include "platform/core/CharClass.h"
#include "platform/core/CurrentDirectory.h"
#include "platform/core/DriveTable.h"
#include "platform/core/FolderHandle.h"
#include "platform/ui/Busy.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CPreviewList.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/ProgressWindow.h"
#include "res/Icon.h"
#include "res/Strings.h"
#include "res/Templates.h"

namespace corvane {

CMainDlg::CMainDlg(CWnd* pParent)
    : CDialog(res::IDD_MAIN, pParent), m_hIcon(AfxGetApp() ? AfxGetApp()->LoadIcon(res::IDR_MAINFRAME) : nullptr) {}

CMainDlg::~CMainDlg() {
    m_selectedFiles.Release();
}

const MessageMapBase& CMainDlg::GetMessageMap() const {
    static constexpr MessageEntry<CMainDlg> kEntries[] = {
        {LBN_SELCHANGE, IDC_DIRECTORY_LIST, &CMainDlg::OnSelChangeDirectory},
        {LBN_SELCHANGE, IDC_DRIVE_LIST, &CMainDlg::OnSelChangeDrive},
        {EN_KILLFOCUS, IDC_FILE_MASK, &CMainDlg::OnKillFocusFileMask},
        {BN_CLICKED, IDC_NAME_AND_NUMBER, &CMainDlg::OnNameAndNumber},
        {BN_CLICKED, IDC_CASE_AND_SPACE, &CMainDlg::OnCaseAndSpace},
        {BN_CLICKED, IDC_CHANGE_EXTENSION, &CMainDlg::OnChangeExtension},
        {BN_CLICKED, IDC_REPLACE, &CMainDlg::OnReplace},
        {BN_CLICKED, IDOK, &CMainDlg::OnAbout},
        {BN_CLICKED, IDC_GO_UP, &CMainDlg::OnGoUp},
        {BN_CLICKED, IDC_REFRESH, &CMainDlg::OnRefresh},
        {BN_CLICKED, IDC_REMOVE_NUMBERS, &CMainDlg::OnRemoveNumbers},
        {BN_CLICKED, IDC_ADD_TEXT, &CMainDlg::OnAddText},
        {BN_CLICKED, IDC_SELECT_ALL, &CMainDlg::OnSelectAllFiles},
        {BN_CLICKED, IDC_SORT_ALPHABETICALLY, &CMainDlg::OnSortOrder},
        {BN_CLICKED, IDC_SORT_BY_EXTENSION, &CMainDlg::OnSortOrder},
        {BN_CLICKED, IDC_SORT_NATURALLY, &CMainDlg::OnSortOrder},
        {BN_CLICKED, IDC_TRIM, &CMainDlg::OnTrim},
        {BN_CLICKED, IDC_NAME_FROM_DETAILS, &CMainDlg::OnNameFromDetails},
    };
    static const MessageMap<CMainDlg> map(kEntries);
    return map;
}

void CMainDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_aboutButton);
    DDX_Control(pDX, IDC_DRIVE_LIST, m_driveList);
    DDX_Control(pDX, IDC_FILE_MASK, m_maskEdit);
    DDX_Control(pDX, IDC_DIRECTORY_LIST, m_directoryList);
    DDX_Control(pDX, IDC_FILE_LIST, m_fileList);
}

bool CMainDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* systemMenu = GetSystemMenu(false)) {
        CString aboutMenu;
        aboutMenu.LoadString(res::IDS_ABOUTBOX);
        if (!aboutMenu.IsEmpty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutMenu);
        }
        systemMenu->AppendMenu(MF_STRING, IDM_UNDO, kUndoMenu);
        systemMenu->AppendMenu(MF_STRING, IDM_REDO, kRedoMenu);
        UpdateUndoMenu();
        systemMenu->AppendMenu(MF_STRING, IDM_GO_TO_FOLDER, kGoToFolderMenu);
        systemMenu->AppendMenu(MF_STRING, IDM_SHOW_HIDDEN, kShowHiddenMenu);
        systemMenu->CheckMenuItem(IDM_SHOW_HIDDEN, MF_UNCHECKED);
    }
    AddShortcut("Ctrl+L", IDM_GO_TO_FOLDER);
    AddShortcut("Ctrl+H", IDM_SHOW_HIDDEN);
    DragAcceptFiles(true);
    AddShortcut("Ctrl+Z", IDM_UNDO);
    AddShortcut("Ctrl+Shift+Z", IDM_REDO);
    AddShortcut("Ctrl+Y", IDM_REDO);

    m_fileList.SetAccessibleName(kFileListName);
    m_driveList.SetEntryDescriber(DescribeDrive);

    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    m_aboutButton.SetIcon(m_hIcon);

    CheckRadioButton(IDC_SORT_ALPHABETICALLY, IDC_SORT_NATURALLY, IDC_SORT_ALPHABETICALLY);
    FillDriveList();
    if (_chdrive(3) == 0) {
        _chdir("c:\\");
    }
    EnterStartFolder();
    FillDirectoryList();
    SelectStartFiles();
    return true;
}

namespace {

// A long batch's progress window, asked before every rename of the command it watches.
class ShownProgress final : public BatchObserver {
  public:
    bool KeepGoing(std::size_t done, std::size_t total) override { return m_window.Update(done, total); }

  private:
    ui::ProgressWindow m_window;
};

} // namespace

void CMainDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        OnAbout();
        return;
    }
    if ((nID & 0xFFF0) == IDM_GO_TO_FOLDER) {
        OnGoToFolder();
        return;
    }
    if ((nID & 0xFFF0) == IDM_SHOW_HIDDEN) {
        OnShowHiddenFiles();
        return;
    }
    if ((nID & 0xFFF0) == IDM_UNDO || (nID & 0xFFF0) == IDM_REDO) {
        // After a million renames, counting the batches' files for the menu and filling the list again take a
        // while: the windows repaint meanwhile, and nothing else happens. The scope only counts during the
        // renames, which let no busy round hold up the progress window's Cancel; the busy cursor shows a moment
        // after that window's last round of events.
        CBusyScope busy;
        std::optional<Replayed> replayed;
        {
            ShownProgress progress;
            replayed = (nID & 0xFFF0) == IDM_UNDO ? m_history.Undo(&progress) : m_history.Redo(&progress);
        }
        if (!replayed) {
            return;
        }
        UpdateUndoMenu();
        if (!replayed->ran) {
            return;
        }
        // An undo that acted in another folder is shown there, never out of view.
        const FolderHandle here = FolderHandle::OpenCurrent();
        if (here.Identity() != replayed->identity && FolderOfTypedPath(CString(replayed->path)) &&
            GoToFolder(CString(replayed->path))) {
            return;
        }
        FillFileList();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

void CMainDlg::OnShowHiddenFiles() {
    m_showHidden = !m_showHidden;
    if (CMenu* systemMenu = GetSystemMenu(false)) {
        systemMenu->CheckMenuItem(IDM_SHOW_HIDDEN, m_showHidden ? MF_CHECKED : MF_UNCHECKED);
    }
    FillDirectoryList();
}

void CMainDlg::OnAbout() {
    CAboutDlg about;
    about.DoModal();
}

// --- Drives and directories ---

void CMainDlg::FillDriveList() {
    // NOTE: remembered whatever its length; a fixed buffer would send anyone in a deep folder back to the
    // first drive's root at every Refresh.
    const CString remembered = GetCurrentDirectoryView();

    m_driveList.ResetContent();
    m_driveList.AddString("A:");
    CString fallbackRoot;
    for (int drive = 2; drive <= 26; ++drive) {
        if (_chdrive(drive) == 0) {
            CString entry;
            entry.Format("%c:", drive + 64);
            m_driveList.AddString(entry);
            if (fallbackRoot.IsEmpty()) {
                fallbackRoot = entry + "\\";
            }
        }
    }

    const bool restored = !remembered.IsEmpty() && SetCurrentDirectoryA(remembered);
    if (!restored && !fallbackRoot.IsEmpty()) {
        SetCurrentDirectoryA(fallbackRoot);
    }
}

void CMainDlg::FillDirectoryList() {
    // A huge or slow folder takes a while to read: the windows repaint meanwhile, and nothing else happens.
    CBusyScope busy;
    GetDlgItem(IDC_DIRECTORY_LIST)->EnableWindow(true);
    GetDlgItem(IDC_GO_UP)->EnableWindow(true);
    m_directoryList.ResetContent();

    struct Listing {
        bool any = false;
        CStringArray subdirectories;
    };
    FolderHandle folder = FolderHandle::OpenCurrent();
    const std::string folderPath = folder.Path();
    const Listing listing = busy.Run([folder = std::move(folder), showHidden = m_showHidden] {
        Listing found;
        CFileFind find;
        bool more = find.FindFile(folder, "*.*");
        found.any = more;
        while (more) {
            more = find.FindNextFile();
            if (find.IsDirectory() && !find.IsDots() && (showHidden || !find.IsHidden())) {
                found.subdirectories.Add(find.GetFileName());
            }
        }
        find.Close();
        return found;
    });
    const CStringArray& subdirectories = listing.subdirectories;
    // The path of the last entry visited, without the entry's name; worked out here, since the drive view
    // remembers what it hands out and the reader thread touches nothing shared.
    CString lastPath;
    CString lastName;
    if (listing.any) {
        CString view = DriveViewToHandOut(folderPath);
        const bool root = view.GetLength() == 3 && view[1] == ':' && view[2] == '\\';
        lastPath = root || view.IsEmpty() ? view : view + "\\";
    }
    for (int i = 0; i < subdirectories.GetSize(); ++i) {
        m_directoryList.AddString(subdirectories.GetAt(i));
        busy.Breathe();
    }

    if (m_directoryList.GetCount() == 0) {
        m_directoryList.AddString(kNoSubdirectories);
        GetDlgItem(IDC_DIRECTORY_LIST)->EnableWindow(false);
    }

    // The directory is the last entry's path without the entry's name. Cutting at the last backslash
    // instead would go wrong for a name that holds a backslash, which is an ordinary character here.
    CString path = lastPath.Left(lastPath.GetLength() - lastName.GetLength());
    if (path.IsEmpty()) {
        path = "\\"; // nothing could be enumerated
    }
    // A drive's root reads C:\ and no more; a folder named "D:" below it is no root and can be left.
    const int lastBackslash = path.ReverseFind('\\');
    if (lastBackslash == 2 && path[lastBackslash - 1] == ':') {
        GetDlgItem(IDC_GO_UP)->EnableWindow(false);
    }
    GetDlgItem(IDC_PATH)->SetWindowText(path);
    GetDlgItem(IDC_PATH)->SetToolTip(GetCurrentDirectoryOnDisk()); // where the drive view's path really is

    FillFileList();
}

void CMainDlg::OnSelChangeDirectory() {
    CString name;
    m_directoryList.GetText(m_directoryList.GetCurSel(), name);
    // The entry is one folder of this directory, also when it reads like a drive ("D:") or a path.
    if (!EnterSubdirectory(name)) {
        FillDriveList();
    }
    FillDirectoryList();
}

void CMainDlg::OnSelChangeDrive() {
    CString root;
    m_driveList.GetText(m_driveList.GetCurSel(), root);
    root += "\\";
    _chdir(root);
    m_maskEdit.SetWindowText("*.*");
    FillDirectoryList();
}

void CMainDlg::OnGoToFolder() {
    // A path that leads nowhere is asked for again with the text as it was typed, to be mended, not retyped.
    CString typed;
    for (;;) {
        CGoToFolderDlg ask;
        ask.SetPath(typed);
        if (ask.DoModal() != IDOK || GoToFolder(ask.Path())) {
            return;
        }
        typed = ask.Path();
    }
}

void CMainDlg::OnDropFiles(const std::vector<CString>& paths) {
    GoToFolder(paths.front());
}

bool CMainDlg::GoToFolder(const CString& typed) {
    const std::optional<std::string> folder = FolderOfTypedPath(typed);
    if (!folder || !EnterFolder(*folder)) {
        AfxMessageBox(kNoSuchFolderMessage, MB_OK);
        return false;
    }
    FillDirectoryList();
    return true;
}

bool CMainDlg::EnterFolder(const std::string& realPath) {
    const CString view = DriveViewToHandOut(realPath);
    const int driveBefore = _getdrive();
    if (view.IsEmpty() || !SetCurrentDirectoryA(view)) {
        return false;
    }
    if (_getdrive() != driveBefore) {
        // As choosing that drive in the list would: its entry selected and the mask back to "*.*".
        SelectCurrentDriveEntry();
        m_maskEdit.SetWindowText("*.*");
    }
    return true;
}

void CMainDlg::SelectCurrentDriveEntry() {
    CString entry;
    entry.Format("%c:", _getdrive() + 64);
    for (int i = 0; i < m_driveList.GetCount(); ++i) {
        CString text;
        m_driveList.GetText(i, text);
        if (text == entry) {
            m_driveList.SetCurSel(i);
        }
    }
}

// --- The folder and files of the command line ---

void CMainDlg::SetStartFiles(StartFiles start) {
    m_start = std::move(start);
}

void CMainDlg::EnterStartFolder() {
    if (m_start.folder.empty()) {
        return;
    }
    if (!EnterFolder(m_start.folder)) {
        m_start.FolderFailed(DriveViewOfRealPath(m_start.folder).IsEmpty() ? NotShownReason::OffTheDrives
                                                                           : NotShownReason::UnreadableFolder);
        return;
    }
    SelectCurrentDriveEntry();
}

void CMainDlg::SelectStartFiles() {
    if (m_start.files.empty()) {
        return;
    }
    const StartFileNames wanted(m_start.files);
    std::vector<bool> listed(m_start.files.size(), false);
    std::vector<int> rows;
    CString name;
    const int count = m_fileList.GetCount();
    for (int i = 0; i < count; ++i) {
        m_fileList.GetText(i, name);
        if (const int file = wanted.Find(name.str()); file >= 0) {
            listed[static_cast<std::size_t>(file)] = true;
            rows.push_back(i);
        }
    }
    for (std::size_t file = 0; file < m_start.files.size(); ++file) {
        if (!listed[file]) {
            m_start.NoteNotListed(m_start.files[file]);
        }
    }
    if (!rows.empty()) {
        m_fileList.SelectItems(rows);
    }
}

void CMainDlg::OnShown() {
    // Only a list that shows knows which of its rows are in view: the first chosen file is brought to the top
    // (when it is not in view), so that those after it show too, and the caret goes to it.
    if (!m_start.files.empty()) {
        if (const std::vector<int> rows = m_fileList.GetSelItems(); !rows.empty()) {
            m_fileList.SetCaretIndex(rows.front(), true);
        }
    }
    const CString message = NotShownMessage(m_start);
    m_start.notShown.clear();
    if (!message.IsEmpty()) {
        AfxMessageBox(message, MB_OK);
    }
}

void CMainDlg::OnGoUp() {
    SetCurrentDirectoryA("..");
    FillDirectoryList();
}

void CMainDlg::OnRefresh() {
    FillDriveList();
    FillDirectoryList();
}

// --- The file list ---

void CMainDlg::FillFileList() {
    // The captured names may be read where the list keeps them: nothing reads them once the list changes.
    ReleaseSelection();
    CBusyScope busy;
    CString mask;
    m_maskEdit.GetWindowText(mask);
    if (mask.IsEmpty()) {
        mask = "*.*";
    }
    m_filledMask = mask;
    const int sortChoice = GetCheckedRadioButton(IDC_SORT_ALPHABETICALLY, IDC_SORT_NATURALLY);
    const SortOrder order = sortChoice == IDC_SORT_BY_EXTENSION ? SortOrder::ByExtension
                            : sortChoice == IDC_SORT_NATURALLY  ? SortOrder::Naturally
                                                                : SortOrder::Alphabetical;

    // Hidden files stay out unless asked for: a batch that renamed them would break other programs' settings.
    // A mask that itself begins with '.' asks for them, so it lists those it matches.
    const bool showHidden = m_showHidden || mask[0] == '.';
    m_fileList.ResetContent();

    // Reading and sorting touch no control, so they run on a thread of their own while the windows repaint.
    const CStringArray names = busy.Run([folder = FolderHandle::OpenCurrent(), mask, order, showHidden] {
        CStringArray found;
        CFileFind find;
        bool more = find.FindFile(folder, mask);
        while (more) {
            more = find.FindNextFile();
            if (!find.IsDirectory() && (showHidden || !find.IsHidden())) {
                found.Add(find.GetFileName());
            }
        }
        find.Close();
        SortFileNames(found, order);
        return found;
    });
    CString name; // one buffer for every name: a million heap strings made and freed cost a fifth of the fill
    for (int i = 0; i < names.GetSize(); ++i) {
        name.str().assign(names.View(i));
        m_fileList.AddString(name);
        busy.Breathe();
    }
}

void CMainDlg::OnKillFocusFileMask() {
    CString mask;
    m_maskEdit.GetWindowText(mask);
    CString trimmed = mask;
    trimmed.TrimLeft();
    trimmed.TrimRight();
    if (trimmed.IsEmpty()) {
        m_maskEdit.SetWindowText("*.*");
    }
    if (strcmp(trimmed, kCodeWord) == 0) {
        m_maskEdit.SetWindowText("QVT");
    }
    // Only a mask that now differs from the one the list shows refills it: moving the focus through the box
    // must not take the user's selection away.
    CString now;
    m_maskEdit.GetWindowText(now);
    if (now == m_filledMask || (now.IsEmpty() && m_filledMask == "*.*")) {
        return;
    }
    FillFileList();
}

void CMainDlg::OnSortOrder() {
    FillFileList();
}

void CMainDlg::OnSelectAllFiles() {
    m_fileList.SelItemRangeEx(0, m_fileList.GetCount());
}

namespace {

// The list's selected names, read where the list keeps them: a million names copied would cost as much again as
// the list itself. A list that cannot lend them has them copied, in the room that a thousand of them spread over
// the list suggest: a buffer grown by doubling would hold twice a million names' worth for a moment and keep up
// to half of it unused, and a pass to measure every name first would take as long as the copy.
NameSelection selectedNames(CListBox& list, CBusyScope& busy) {
    std::vector<int> selected = list.GetSelItems();
    if (std::optional<NameBlocks> entries = list.EntriesInPlace()) {
        return NameSelection(std::move(*entries), std::move(selected));
    }
    const std::size_t step = std::max<std::size_t>(1, selected.size() / 1024);
    std::size_t sampled = 0;
    std::size_t sampledBytes = 0;
    for (std::size_t i = 0; i < selected.size(); i += step) {
        sampledBytes += static_cast<std::size_t>(std::max(list.GetTextLen(selected[i]), 0));
        ++sampled;
    }
    const std::size_t bytes = sampled == 0 ? 0 : sampledBytes * selected.size() / sampled;
    NameList names;
    names.reserve(selected.size(), bytes + bytes / 16);
    CString name; // filled again for each entry
    for (const int index : selected) {
        list.GetText(index, name);
        names.push_back(name.str());
        busy.Breathe();
    }
    // Where the names ran shorter than the sample, the spare room goes back (a copy of a few milliseconds).
    names.Fit();
    return NameSelection(std::move(names));
}

} // namespace

void CMainDlg::CaptureSelection() {
    // A million selected rows take a while to gather, and their names to copy where the list cannot lend them:
    // the windows repaint meanwhile.
    CBusyScope busy;
    m_selectedFiles.Release();
    m_selectedFiles = selectedNames(m_fileList, busy);
}

void CMainDlg::ReleaseSelection() {
    m_selectedFiles.Release();
}

// --- Renaming ---

bool CMainDlg::RequireSelection() {
    if (m_fileList.GetSelCount() == 0) {
        AfxMessageBox(kNoSelectionMessage, MB_OK);
        return false;
    }
    return true;
}

void CMainDlg::Recorded(const char* label, const std::function<void(const BatchContext&)>& batch, bool refill) {
    // A million renames take a moment to keep and to count for the menu, and the list a while to fill again:
    // the windows repaint meanwhile, and nothing else happens. The scope only counts during the batch, which
    // lets no busy round hold up the progress window's Cancel; the busy cursor shows a moment after that
    // window's last round of events.
    CBusyScope busy;
    BatchRecord record{label, {}, {}};
    {
        // Held for this batch alone: the history keeps only where the folder is and which one it is.
        const FolderHandle folder = FolderHandle::OpenCurrent();
        ShownProgress progress;
        ListedIdentities identities;
        BatchContext context;
        // A batch renames each selected file once, most often: the record's table of chunks is made that
        // large at once.
        record.steps.reserve(static_cast<std::size_t>(m_selectedFiles.GetCount()));
        context.folder = &folder;
        context.steps = &record.steps;
        context.identities = &identities;
        context.observer = &progress;
        batch(context);
        if (refill) {
            // The captured names have had their batch: let go before the list is filled again beside them.
            ReleaseSelection();
        }
        record.folder = FolderTrace::Of(folder);
    }
    busy.Run([&history = m_history, &record] { history.Add(std::move(record)); });
    UpdateUndoMenu();
    if (refill) {
        FillFileList();
    }
}

namespace {

// "Undo Add Text in C:\Music\ (12 files)", or the bare verb when there is nothing to take; the keys after a tab.
CString undoMenuText(const char* verb, const BatchRecord* record, std::size_t files, const char* keys) {
    CString text = verb;
    if (record) {
        text.Format("%s %s in %s (%zu %s)", verb, record->label.str().c_str(),
                    FolderShownAs(record->folder.path).str().c_str(), files, files == 1 ? "file" : "files");
    }
    return text + "\t" + keys;
}

} // namespace

void CMainDlg::UpdateUndoMenu() {
    CMenu* systemMenu = GetSystemMenu(false);
    if (!systemMenu) {
        return;
    }
    const BatchRecord* undo = m_history.NextUndo();
    const BatchRecord* redo = m_history.NextRedo();
    // Counting the files of a million renames takes a moment: the windows repaint meanwhile. Nothing changes the
    // records until the count is done.
    CBusyScope busy;
    const std::pair<std::size_t, std::size_t> files = busy.Run([undo, redo] {
        return std::pair<std::size_t, std::size_t>(undo ? undo->Files() : 0, redo ? redo->Files() : 0);
    });
    systemMenu->ModifyMenu(IDM_UNDO, undo ? MF_ENABLED : MF_GRAYED,
                           undoMenuText(kUndoMenu, undo, files.first, "Ctrl+Z"));
    systemMenu->ModifyMenu(IDM_REDO, redo ? MF_ENABLED : MF_GRAYED,
                           undoMenuText(kRedoMenu, redo, files.second, "Ctrl+Shift+Z"));
}

template <class Dialog> void CMainDlg::RunOptionDialog(const char* label) {
    if (!RequireSelection()) {
        return;
    }
    CaptureSelection();
    int result = IDCANCEL;
    std::size_t skipped = 0;
    {
        Dialog dlg; // without parent: the application's main window, this one, owns it
        dlg.SetSelectedFiles(&m_selectedFiles);
        Recorded(label, [&](const BatchContext& context) {
            dlg.SetBatchContext(&context);
            result = dlg.DoModal();
        });
        skipped = dlg.Skipped();
    }
    // The dialog's model of the folder and its preview are gone, and with it the last reader of the names it was
    // given: with a million names, a hundred megabytes that the allocator would otherwise keep from the system.
    ReleaseSelection();
    malloc_trim(0);
    if (result == 0) {
        FillFileList();
        SaySkipped(skipped);
    }
}

void CMainDlg::SaySkipped(std::size_t skipped) {
    if (skipped > 0) {
        CString text;
        text.Format(skipped == 1 ? "%zu file was skipped without asking: its rename was foreseen to fail."
                                 : "%zu files were skipped without asking: their renames were foreseen to fail.",
                    skipped);
        AfxMessageBox(text, MB_OK);
    }
}

void CMainDlg::OnNameAndNumber() {
    RunOptionDialog<CNameNumberDlg>("Name and Number");
}
void CMainDlg::OnCaseAndSpace() {
    RunOptionDialog<CCaseSpaceDlg>("Case and Space");
}
void CMainDlg::OnChangeExtension() {
    RunOptionDialog<CExtensionDlg>("Change Extension");
}
void CMainDlg::OnReplace() {
    RunOptionDialog<CReplaceDlg>("Replace");
}
void CMainDlg::OnAddText() {
    RunOptionDialog<CAddTextDlg>("Add Text");
}
void CMainDlg::OnTrim() {
    RunOptionDialog<CTrimDlg>("Trim");
}
void CMainDlg::OnNameFromDetails() {
    RunOptionDialog<CNameFromDetailsDlg>("Name from Details");
}

void CMainDlg::OnRemoveNumbers() {
    // The question shows what the batch will do to the names selected now; they are captured only after OK.
    // The forecast and its copy of the names are given back before the batch: with a million names they would
    // stay beside the batch's own and the refilled list's.
    int answer = 0;
    bool makeWay = false;
    bool skip = false;
    RenamePlan plan;
    {
        // A million names take a while to copy, to foresee and to let go: the windows repaint meanwhile, and
        // nothing else happens, from the click until the question shows and from OK until the batch starts.
        CBusyScope busy;
        if (!RequireSelection()) {
            return;
        }
        NameSelection selected = selectedNames(m_fileList, busy);
        // Reading the folder and foreseeing the batch touch no window.
        const FolderHandle folder = FolderHandle::OpenCurrent();
        std::optional<BatchForecast> forecast;
        std::vector<RenameRequest> requests;
        ForecastRows preview;
        RenamePlan makingWay; ///< what the boxes are weighed by: made once, not at every tick
        busy.Run([&] {
            forecast.emplace(FolderSnapshot::Read(folder), selected);
            const auto batch = [&selected](const BatchContext& context) { RemoveNumbers(context, selected); };
            preview = ForeseeInFolder(*forecast, folder, selected, batch, nullptr);
            // Only failures give the check boxes something to weigh, and only then are the requests kept: a
            // million of them cost more than the rest of the forecast.
            if (Summarize(preview.Rows()).failed > 0) {
                preview = ForecastRows();
                preview = ForeseeInFolder(*forecast, folder, selected, batch, &requests);
                makingWay = MakeWayPlan(forecast->Folder(), requests);
            }
        });
        {
            PreviewInMessageBoxes shown(preview, preview.SummaryText());
            shown.OfferChoices(kMakeWayChoice, kSkipChoice, [&](bool makeWayTicked, bool skipTicked) {
                makeWay = makeWayTicked;
                skip = skipTicked;
                const ChoicesEnabled enabled = ShowChoices(preview, requests, makingWay, makeWay, skip);
                return PreviewInMessageBoxes::ChoicesShown{preview.SummaryText(), enabled.makeWay, enabled.skip};
            });
            answer = AfxMessageBox(kRemoveNumbersQuestion, MB_OKCANCEL);
        }
        busy.Run([&] {
            makingWay = RenamePlan(); // before the plan is made: the two would stack up
            if (answer == IDOK && (makeWay || skip)) {
                plan = PlanChoices(forecast->Folder(), requests, makeWay, skip);
            }
            // A million names and their forecast are let go here, off the windows' thread.
            preview = ForecastRows();
            forecast.reset();
            std::vector<RenameRequest>().swap(requests);
            selected.Release();
        });
        if (answer == IDOK) {
            CaptureSelection();
        }
    }
    if (answer != IDOK) {
        return;
    }
    if (!makeWay && !skip) {
        RemoveAllNumbers();
        return;
    }
    // The plan is the one the question showed, made from the same forecast.
    Recorded(
        "Remove All Numbers", [&plan](const BatchContext& context) { RunPlan(context, plan); }, true);
    SaySkipped(plan.skipped);
}

void CMainDlg::RemoveAllNumbers() {
    Recorded(
        "Remove All Numbers", [this](const BatchContext& context) { RemoveNumbers(context, m_selectedFiles); }, true);
}

} // namespace corvane
