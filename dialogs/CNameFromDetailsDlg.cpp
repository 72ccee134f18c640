/*
 * Renames the selection from a typed pattern filled in with each file's details, which are read
 * once, on a separate thread, before the controls are set up. OnChangePattern keeps m_pattern as
 * either a parsed pattern or an error, and OnOrder keeps a name list and a details list in the
 * chosen order. RunCommand and BatchAside both feed these three members to NameFromDetails, so the
 * two lists must stay parallel: entry i of one describes entry i of the other.
 */
#include "dialogs/CNameFromDetailsDlg.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/ui/Busy.h"
#include "platform/ui/ProgressWindow.h"
#include "res/Templates.h"

namespace corvane {

CNameFromDetailsDlg::CNameFromDetailsDlg(CWnd* pParent) : COptionDlg(res::IDD_NAME_FROM_DETAILS, pParent) {}

CNameFromDetailsDlg::~CNameFromDetailsDlg() = default;

const MessageMapBase& CNameFromDetailsDlg::GetMessageMap() const {
    static constexpr MessageEntry<CNameFromDetailsDlg> kEntries[] = {
        {BN_CLICKED, IDOK, &CNameFromDetailsDlg::OnRename},
        {EN_CHANGE, IDC_PATTERN, &CNameFromDetailsDlg::OnChangePattern},
        {BN_CLICKED, IDC_ORDER_FILE_LIST, &CNameFromDetailsDlg::OnOrder},
        {BN_CLICKED, IDC_ORDER_DATE_TAKEN, &CNameFromDetailsDlg::OnOrder},
        {BN_CLICKED, IDC_ORDER_DATE_MODIFIED, &CNameFromDetailsDlg::OnOrder},
        {BN_CLICKED, IDC_ORDER_SIZE, &CNameFromDetailsDlg::OnOrder},
    };
    static const MessageMap<CNameFromDetailsDlg> map(kEntries);
    return map;
}

void CNameFromDetailsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PATTERN, m_patternEdit);
}

// Starts one thread for the read and keeps this one free to update the cursor or the progress
// window, looking for the result every 10 ms at the latest. The thread works on this function's
// locals by reference, so each way out has to come after the join.
bool CNameFromDetailsDlg::ReadDetails() {
    const NameSpan names = SelectedNames();
    DetailsProgress progress;
    std::optional<std::vector<FileDetails>> read;
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::thread reader([&] {
        // The read itself runs without the lock; holding it here would block waitAWhile for the
        // whole read and freeze the window.
        std::optional<std::vector<FileDetails>> details = ReadDetailsOfFiles(names, m_cache, progress);
        const std::lock_guard hold(lock);
        read = std::move(details);
        done = true;
        finished.notify_one();
    });
    const auto waitAWhile = [&] {
        std::unique_lock hold(lock);
        // The predicate covers a notification sent before the wait began as well as a spurious
        // wake-up.
        finished.wait_for(hold, std::chrono::milliseconds(10), [&] { return done; });
        return done;
    };
    // First the busy cursor, which shows after a moment; a read that goes on past the time the progress window
    // waits for gets that window, whose Cancel stops the reading threads.
    ui::ProgressWindow window(ui::ReadingProgressText);
    window.Update(0, names.size()); // its clock starts with the read
    {
        CBusyScope busy;
        const auto start = std::chrono::steady_clock::now();
        // The wait comes first in the condition, so a read that finishes within 10 ms leaves
        // without a single Breathe. At about 10 ms a turn, a longer one gets at most some 48 turns
        // before the busy scope closes and the progress window takes over.
        while (!waitAWhile() && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(480)) {
            busy.Breathe();
        }
    }
    while (!waitAWhile()) {
        if (!window.Update(progress.done, names.size())) {
            // Cancel is a request: the loop goes on until the reader has set done, since it may
            // still be using the locals.
            progress.cancelled = true;
        }
    }
    // Done is set shortly before the thread ends, so the join is still required; destroying a
    // joinable std::thread terminates the program.
    reader.join();
    if (!read) {
        return false;
    }
    m_details = std::move(*read);
    return true;
}

bool CNameFromDetailsDlg::OnInitDialog() {
    // The details are a snapshot of the selection as the dialog opens: typing reads nothing more.
    if (!ReadDetails()) {
        EndDialog(IDCANCEL);
        return false;
    }
    // Both lists start in file list order, matching the radio button checked below, and are filled
    // before the base class initialises so that BatchNames already has entries to give.
    m_orderedNames = ListOf(SelectedNames());
    m_orderedDetails = m_details;
    COptionDlg::OnInitDialog();
    CheckRadioButton(IDC_ORDER_FILE_LIST, IDC_ORDER_SIZE, IDC_ORDER_FILE_LIST);
    m_patternEdit.SetWindowText(kStartPattern);
    // Called directly so that m_pattern and the OK button match the start pattern without relying
    // on a change notification.
    OnChangePattern();
    return true;
}

void CNameFromDetailsDlg::OnChangePattern() {
    CString text;
    m_patternEdit.GetWindowText(text);
    m_pattern = ParseDetailPattern(text.str());
    // OK is enabled exactly while the text parses; otherwise m_pattern holds the error that
    // PreviewProblem shows.
    GetDlgItem(IDOK)->EnableWindow(std::holds_alternative<DetailPattern>(m_pattern));
}

void CNameFromDetailsDlg::OnOrder() {
    DetailOrder order = DetailOrder::FileList;
    switch (GetCheckedRadioButton(IDC_ORDER_FILE_LIST, IDC_ORDER_SIZE)) {
    case IDC_ORDER_DATE_TAKEN:
        order = DetailOrder::DateTaken;
        break;
    case IDC_ORDER_DATE_MODIFIED:
        order = DetailOrder::DateModified;
        break;
    case IDC_ORDER_SIZE:
        order = DetailOrder::Size;
        break;
    default:
        break;
    }
    const NameSpan names = SelectedNames();
    NameList orderedNames;
    std::vector<FileDetails> orderedDetails;
    orderedNames.reserve(names.size(), m_orderedNames.Bytes()); // the same names in another order
    orderedDetails.reserve(names.size());
    // The indexes refer to the file list, so each order is built from the original lists and not
    // from the previous order. Indexes 2, 0, 1 for names a, b, c give c, a, b, with the details
    // moved the same way.
    for (const std::size_t index : OrderByDetails(m_details, order)) {
        orderedNames.push_back(names[index]);
        orderedDetails.push_back(m_details[index]);
    }
    m_orderedNames = std::move(orderedNames);
    m_orderedDetails = std::move(orderedDetails);
    // Comes last, when both members hold the new order, because BatchNames reads m_orderedNames.
    ReorderPreview();
}

void CNameFromDetailsDlg::OnRename() {
    RunOnFiles(IDOK);
    EndDialog(0);
}

void CNameFromDetailsDlg::RunCommand(const BatchContext& context, int) {
    if (const auto* pattern = std::get_if<DetailPattern>(&m_pattern)) {
        NameFromDetails(context, *pattern, m_orderedNames, m_orderedDetails);
    }
}

// The pattern and the order are only changed by handlers of the controls, before which a forecast aside is
// stopped.
std::function<void(const BatchContext&)> CNameFromDetailsDlg::BatchAside(int) {
    // Points into m_pattern instead of copying it, and the closure also reads the ordered lists
    // through this. A new pattern or order assigned while it runs would change the data under it.
    const DetailPattern* pattern = std::get_if<DetailPattern>(&m_pattern);
    return [this, pattern](const BatchContext& context) {
        if (pattern) {
            NameFromDetails(context, *pattern, m_orderedNames, m_orderedDetails);
        }
    };
}

int CNameFromDetailsDlg::PreviewCommand() {
    return IfEnabled(IDOK);
}

CString CNameFromDetailsDlg::PreviewProblem() {
    const auto* error = std::get_if<PatternError>(&m_pattern);
    // An empty string means that the pattern parsed.
    return error ? CString(error->message) : CString();
}

} // namespace corvane
