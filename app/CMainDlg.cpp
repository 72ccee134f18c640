#include "app/CMainDlg.h"

#include <vector>

#include "app/CAboutDlg.h"
#include "dialogs/CAddTextDlg.h"
#include "dialogs/CCaseSpaceDlg.h"
#include "dialogs/CExtensionDlg.h"
#include "dialogs/CNameNumberDlg.h"
#include "dialogs/CReplaceDlg.h"
#include "dialogs/CTrimDlg.h"
#include "dialogs/PreviewRows.h"
#include "engine/FileOrder.h"
#include "engine/RemoveNumbers.h"
#include "platform/core/CFileFind.h"
#include "platform/core/CStringArray.h"
#include "platform/core/CharClass.h"
#include "platform/core/CurrentDirectory.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CPreviewList.h"
#include "platform/ui/CWinApp.h"
#include "res/Icon.h"
#include "res/Strings.h"
#include "res/Templates.h"

namespace corvane {

CMainDlg::CMainDlg(CWnd* pParent)
    : CDialog(res::IDD_MAIN, pParent), m_hIcon(AfxGetApp() ? AfxGetApp()->LoadIcon(res::IDR_MAINFRAME) : nullptr) {}

CMainDlg::~CMainDlg() {
    m_selectedFiles.RemoveAll();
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
        {BN_CLICKED, IDC_TRIM, &CMainDlg::OnTrim},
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
    }

    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);
    m_aboutButton.SetIcon(m_hIcon);

    CheckRadioButton(IDC_SORT_ALPHABETICALLY, IDC_SORT_BY_EXTENSION, IDC_SORT_ALPHABETICALLY);
    FillDriveList();
    if (_chdrive(3) == 0) {
        _chdir("c:\\");
    }
    FillDirectoryList();
    return true;
}

void CMainDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        OnAbout();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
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
    GetDlgItem(IDC_DIRECTORY_LIST)->EnableWindow(true);
    GetDlgItem(IDC_GO_UP)->EnableWindow(true);
    m_directoryList.ResetContent();

    CString lastPath;
    CString lastName;
    CFileFind find;
    bool more = find.FindFile("*.*");
    while (more) {
        more = find.FindNextFile();
        if (!more) { // the last entry visited gives the path
            lastPath = find.GetFilePath();
            lastName = find.GetFileName();
        }
        if (find.IsDirectory() && !find.IsDots()) {
            m_directoryList.AddString(find.GetFileName());
        }
    }
    find.Close();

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
    CString mask;
    m_maskEdit.GetWindowText(mask);
    if (mask.IsEmpty()) {
        mask = "*.*";
    }
    const SortOrder order =
        GetCheckedRadioButton(IDC_SORT_ALPHABETICALLY, IDC_SORT_BY_EXTENSION) == IDC_SORT_BY_EXTENSION
            ? SortOrder::ByExtension
            : SortOrder::Alphabetical;

    m_fileList.ResetContent();

    CStringArray names;
    CFileFind find;
    bool more = find.FindFile(mask);
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDirectory()) {
            names.Add(find.GetFileName());
        }
    }
    find.Close();

    SortFileNames(names.Items(), order);
    for (const CString& name : names.Items()) {
        m_fileList.AddString(name);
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
    FillFileList();
}

void CMainDlg::OnSortOrder() {
    FillFileList();
}

void CMainDlg::OnSelectAllFiles() {
    m_fileList.SelItemRangeEx(0, m_fileList.GetCount());
}

void CMainDlg::CaptureSelection() {
    const std::vector<int> selected = m_fileList.GetSelItems();
    m_selectedFiles.RemoveAll();
    for (const int index : selected) {
        CString name;
        m_fileList.GetText(index, name);
        m_selectedFiles.AddTail(name);
    }
}

// --- Renaming ---

bool CMainDlg::RequireSelection() {
    if (m_fileList.GetSelCount() == 0) {
        AfxMessageBox(kNoSelectionMessage, MB_OK);
        return false;
    }
    return true;
}

template <class Dialog> void CMainDlg::RunOptionDialog() {
    if (!RequireSelection()) {
        return;
    }
    CaptureSelection();
    Dialog dlg; // without parent: the application's main window, this one, owns it
    dlg.SetSelectedFiles(&m_selectedFiles);
    if (dlg.DoModal() == 0) {
        FillFileList();
    }
}

void CMainDlg::OnNameAndNumber() {
    RunOptionDialog<CNameNumberDlg>();
}
void CMainDlg::OnCaseAndSpace() {
    RunOptionDialog<CCaseSpaceDlg>();
}
void CMainDlg::OnChangeExtension() {
    RunOptionDialog<CExtensionDlg>();
}
void CMainDlg::OnReplace() {
    RunOptionDialog<CReplaceDlg>();
}
void CMainDlg::OnAddText() {
    RunOptionDialog<CAddTextDlg>();
}
void CMainDlg::OnTrim() {
    RunOptionDialog<CTrimDlg>();
}

void CMainDlg::OnRemoveNumbers() {
    if (!RequireSelection()) {
        return;
    }
    // The question shows what the batch will do to the names selected now; they are captured only after OK.
    std::vector<CString> selected;
    for (const int index : m_fileList.GetSelItems()) {
        m_fileList.GetText(index, selected.emplace_back());
    }
    const ForecastRows preview = ForeseeInCurrentDirectory(selected, [&selected] { RemoveNumbers(selected); });
    int answer = 0;
    {
        const PreviewInMessageBoxes shown(preview, preview.SummaryText());
        answer = AfxMessageBox(kRemoveNumbersQuestion, MB_OKCANCEL);
    }
    if (answer != IDOK) {
        return;
    }
    CaptureSelection();
    RemoveAllNumbers();
}

void CMainDlg::RemoveAllNumbers() {
    RemoveNumbers(m_selectedFiles.Items());
    FillFileList();
}

} // namespace corvane
