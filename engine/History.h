// Undo and redo: every batch of this run of the program, kept in memory and played back in its own folder.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/Batch.h"
#include "platform/core/CString.h"
#include "platform/core/CurrentDirectory.h"

namespace corvane {

/// One batch as it can be taken back: what it is called, the folder it ran in (held open, so that it is found
/// after being renamed or moved), and its renames in the order made.
struct BatchRecord {
    CString label; ///< the operation, such as "Add Text"
    HeldDirectory folder;
    std::vector<RenameStep> steps;

    /// The number of files the steps rename (a file renamed twice counts once).
    std::size_t Files() const;
};

class RenameHistory {
  public:
    /// Takes a finished batch; keeps it for Undo when it renamed anything, and then forgets what Redo held.
    void Add(BatchRecord record);

    /// The batch Undo would take back next, or nullptr.
    const BatchRecord* NextUndo() const { return m_undo.empty() ? nullptr : &m_undo.back(); }
    /// The batch Redo would do again next, or nullptr.
    const BatchRecord* NextRedo() const { return m_redo.empty() ? nullptr : &m_redo.back(); }

    /// Puts the newest batch's names back, last rename first, in its folder, through RenameOrAsk: a name
    /// taken meanwhile asks whether to go on, and nothing is overwritten. What could not go back (or was not
    /// tried after a No) stays to be undone later; what went back can be redone. The current directory is the
    /// same afterwards. False when there was nothing to undo.
    bool Undo();
    /// Does the renames that the last Undo took back once more, first rename first, likewise.
    bool Redo();

  private:
    std::vector<BatchRecord> m_undo;
    std::vector<BatchRecord> m_redo;
};

} // namespace corvane
