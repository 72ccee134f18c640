// What the six option dialogs share: the borrowed selection list, the one way to cancel, and the preview
// of what the batch will do, kept up to date as the person fills the dialog in.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "dialogs/PreviewRows.h"
#include "engine/Batch.h"
#include "engine/NameList.h"
#include "engine/Preview.h"
#include "engine/RenamePlan.h"
#include "platform/core/CList.h"
#include "platform/core/CString.h"
#include "platform/core/FolderHandle.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/CPreviewList.h"
#include "platform/ui/WorkAside.h"

namespace corvane {

/// The two check boxes under the preview's summary line.
inline constexpr const char* kMakeWayChoice = "Make way for names that the batch itself frees";
inline constexpr const char* kSkipChoice = "Skip the files that will fail, without asking";

class COptionDlg : public CDialog {
  public:
    /// The main window's selection list, borrowed for one showing; never changed or freed here.
    void SetSelectedFiles(const NameList* pSelectedFiles) {
        m_selectedFiles = pSelectedFiles ? NameSpan(*pSelectedFiles) : NameSpan();
    }
    void SetSelectedFiles(const NameSelection* pSelectedFiles) {
        m_selectedFiles = pSelectedFiles ? pSelectedFiles->View() : NameSpan();
    }

    /// Where the batch of the command button runs: its folder, its recording for undo and who watches its
    /// progress; borrowed for one showing. Without one, the batch renames in the folder current when the dialog
    /// opened, unrecorded.
    void SetBatchContext(const BatchContext* pBatchContext) { m_pBatchContext = pBatchContext; }

    ~COptionDlg() override;

    /// Cancel, Escape and the close box: ends the dialog with IDCANCEL and renames nothing.
    void OnCancel() override;

    /// For tests: every forecast that can go on aside does, however quick it would be here.
    static void ForeseeAsideForTesting(bool always) { s_alwaysAside = always; }

    /// After the batch: how many files it left alone, without asking, because their renames were foreseen to fail.
    std::size_t Skipped() const { return m_skipped; }

  protected:
    COptionDlg(UINT templateId, CWnd* pParent) : CDialog(templateId, pParent) {}

    /// Binds the controls and puts the preview pane under them.
    bool OnInitDialog() override;
    /// Every click and every change of an edit box asks for a new preview.
    void OnNotified(Notification code, int id) override;
    /// A forecast going on aside is stopped before any handler can change what it reads.
    void BeforeNotified(Notification code, int id) override;

    /// Runs the batch of the command button commandId in context, reading the controls as they stand now. The
    /// same call renames the files when the button is pressed and is foreseen by the preview (its model plugged
    /// into the context), so the two agree.
    virtual void RunCommand(const BatchContext& context, int commandId) = 0;
    /// The command whose batch the preview shows, or 0 while none can run (its button disabled).
    virtual int PreviewCommand() = 0;
    /// The batch of commandId with the controls read now, as RunCommand would run it, for a forecast on another
    /// thread: it reads no control, and nothing that the dialog changes other than in a handler of a control's
    /// notification. Empty where the dialog has none; its batch is then foreseen on the user-interface thread.
    virtual std::function<void(const BatchContext&)> BatchAside(int commandId);
    /// For a button handler: runs commandId's batch on the files. The preview stands still meanwhile.
    void RunOnFiles(int commandId);
    /// Why no batch can run as the dialog stands (a pattern not valid yet), and where; empty while one can. The
    /// preview says it in place of its summary line; the dialog keeps its command disabled meanwhile.
    virtual CString PreviewProblem() { return {}; }
    /// Whether the batch takes each file once, in the order of BatchNames: then the rows on show are foreseen
    /// and painted first, before the rest of a long selection.
    virtual bool TakesEachFileOnce() const { return true; }
    /// commandId when its button is enabled, else 0.
    int IfEnabled(int commandId) const;

    /// The selection list's names in list order; empty when none was set.
    NameSpan SelectedNames() const;
    /// The names in the order the batch takes them, which the preview shows: the selection's, unless the
    /// dialog lets the person choose another. They must stay put until ReorderPreview or the dialog's end.
    virtual NameSpan BatchNames() const { return SelectedNames(); }
    /// After BatchNames changed its order: the preview takes the names up again in the new one.
    void ReorderPreview();

    NameSpan m_selectedFiles;

  private:
    struct Aside;

    void UpdatePreview();
    /// Foresees command's batch on another thread; the preview shows it once it is there.
    void startAside(int command, std::function<void(const BatchContext&)> batch, bool makeWay, bool skip,
                    CString problem);
    /// Shows rows foreseen for command, with the boxes as enabled, and the summary or problem.
    void showForecast(int command, ChoicesEnabled enabled, const CString& problem);
    /// Runs the batch through the model on another thread, the windows repainting meanwhile; the rows come back.
    ForeseenRows foreseeBusy(const std::function<void(const BatchContext&)>& batch,
                             std::vector<RenameRequest>* requests);
    /// Foresees commandId's batch, its requests kept where a plan may need them (always when planned); the rows
    /// come back.
    ForeseenRows Foresee(int commandId, ForeseenRows reuse, bool planned);
    /// The folder the dialog's batch runs in: the batch context's, else the one current at its opening.
    const FolderHandle& Folder() const;

    const BatchContext* m_pBatchContext = nullptr;
    FolderHandle m_folder; ///< the folder current when the dialog opened, where no batch context gave one
    CPreviewList m_preview;
    std::optional<BatchForecast> m_forecast; ///< the folder as the dialog opened
    ForecastRows m_rows;
    bool m_runningOnFiles = false;
    std::vector<RenameRequest> m_requests; ///< of the batch last foreseen
    int m_foreseenCommand = 0;             ///< whose batch m_rows and m_requests show
    bool m_updateOwed = false;             ///< an update came while a forecast aside was waited for
    std::size_t m_skipped = 0;
    double m_secondsPerName = 150e-9; ///< what the last whole forecast took, per name
    ForeseenRows m_spareRows;         ///< storage for the next forecast aside
    CWorkAside m_aside;               ///< last, so that it stops before what it reads goes
    inline static bool s_alwaysAside = false;
};

} // namespace corvane
