// Undo and redo: every batch of this run of the program, kept in memory and played back in its own folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/Batch.h"
#include "platform/core/CString.h"
#include "platform/core/FolderHandle.h"

namespace corvane {

inline constexpr const char* kFolderGoneMessage = "The folder of this batch is no longer there:";

/// Takes a folder's real path; returns it as the person sees folders, "C:\\Music\\" with its closing backslash.
CString FolderShownAs(const std::string& realPath);

/// One batch as it can be taken back: what it is called, the folder it ran in (its path and identity, never held
/// open, so that a card it ran on can be taken out), and its renames in the order made.
struct BatchRecord {
    CString label; ///< the operation, such as "Add Text"
    FolderTrace folder;
    RenameSteps steps;

    /// The number of files the steps rename (a file renamed twice counts once).
    std::size_t Files() const;
};

/// Where an undo or redo acted.
struct Replayed {
    bool ran = false; ///< false when the folder was not found: nothing was renamed, the record stays
    std::string path; ///< the folder's real path, where it is now
    FolderIdentity identity;
};

class RenameHistory {
  public:
    /// The most batches kept; the oldest drops off.
    static constexpr std::size_t kKept = 100;

    /// Takes a finished batch; keeps it for Undo when it renamed anything, and then forgets what Redo held.
    void Add(BatchRecord record);

    /// The batch Undo would take back next, or nullptr.
    const BatchRecord* NextUndo() const { return m_undo.empty() ? nullptr : &m_undo.back(); }
    /// The batch Redo would do again next, or nullptr.
    const BatchRecord* NextRedo() const { return m_redo.empty() ? nullptr : &m_redo.back(); }
    std::size_t UndoCount() const { return m_undo.size(); }

    /// Puts the newest batch's names back, last rename first, in its folder wherever it is now, through
    /// RenameOrAsk: a name taken meanwhile, or a file at the name that is no longer the one the batch renamed,
    /// asks whether to go on, and nothing is overwritten. What could not go back (or was not tried after a No)
    /// stays to be undone later; what went back can be redone. Where the folder is gone, one message says so,
    /// nothing is renamed and the record stays. observer, when given, watches the progress. Nothing when there
    /// was nothing to undo.
    std::optional<Replayed> Undo(BatchObserver* observer = nullptr);
    /// Does the renames that the last Undo took back once more, first rename first, likewise.
    std::optional<Replayed> Redo(BatchObserver* observer = nullptr);

  private:
    std::vector<BatchRecord> m_undo;
    std::vector<BatchRecord> m_redo;
};

} // namespace corvane
