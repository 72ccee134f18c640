// The file-name model and the batch rename loop that every operation runs.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/CString.h"

namespace corvane {

struct SplitName {
    CString base;
    CString extension; ///< from the last '.' to the end, dot included; empty without a '.'
};

/// Takes a file name; returns its base name and its extension.
SplitName SplitFileName(const CString& name);

/// Takes a text; returns it without decimal digits and without trailing white space.
CString StripDigits(const CString& text);

enum class RenameOutcome {
    Renamed,
    NotRenamedGoOn, ///< the user answered Yes at the failure prompt
    NotRenamedStop, ///< the user answered No
};

inline constexpr const char* kRenameErrorPrompt =
    "Error Renaming:  File Already Exists or Path is Invalid\n\nAttempt to Rename the Rest of the Files?";

/// Takes two bare names of the current directory; renames without replacing anything and asks the user
/// whether to go on when that fails. Returns what happened. While a BatchModelScope lives, its model answers
/// instead and nothing on disk changes.
RenameOutcome RenameOrAsk(const CString& oldName, const CString& newName);

/// One rename that was made, as undo plays it back.
struct RenameStep {
    CString oldName;
    CString newName;
};

/// Records every rename that RenameOrAsk makes while it lives, in the order made: the one place where a
/// batch of any operation is taken down for undo.
class BatchRecording {
  public:
    BatchRecording();
    ~BatchRecording();
    BatchRecording(const BatchRecording&) = delete;
    BatchRecording& operator=(const BatchRecording&) = delete;

    /// The renames made so far; taken from the recording.
    std::vector<RenameStep> Take() { return std::move(m_steps); }

  private:
    friend RenameOutcome RenameOrAsk(const CString&, const CString&);
    std::vector<RenameStep> m_steps;
    BatchRecording* m_previous;
};

/// Told before each rename request of a batch how far it is, so that a long batch can show it and be
/// cancelled; a false answer stops the batch at once, as No at the failure prompt does.
class BatchObserver {
  public:
    virtual bool KeepGoing(std::size_t done, std::size_t total) = 0;

  protected:
    ~BatchObserver() = default;
};

/// Makes observer hear of every batch run while it lives.
class BatchObserverScope {
  public:
    explicit BatchObserverScope(BatchObserver& observer);
    ~BatchObserverScope();
    BatchObserverScope(const BatchObserverScope&) = delete;
    BatchObserverScope& operator=(const BatchObserverScope&) = delete;

  private:
    BatchObserver* m_previous;
};

/// Takes how far a batch is; returns whether it may go on: the observer's answer, true without one and for
/// a batch that is only foreseen.
bool BatchKeepsGoing(std::size_t done, std::size_t total);

/// Stands in for the folder and the user while a batch is only foreseen: the batch runs its own code, every
/// rename request reaches the model.
class BatchModel {
  public:
    virtual RenameOutcome RenameOrAsk(const CString& oldName, const CString& newName) = 0;
    /// A rule leaves the file oldName alone for a reason the person should see.
    virtual void LeftAlone(const CString& oldName, const CString& reason) = 0;
    /// A pass over the names begins: a batch of two passes asks for a file's name twice.
    virtual void PassStarts() {}

  protected:
    ~BatchModel() = default;
};

/// Sends every RenameOrAsk to model while it lives.
class BatchModelScope {
  public:
    explicit BatchModelScope(BatchModel& model);
    ~BatchModelScope();
    BatchModelScope(const BatchModelScope&) = delete;
    BatchModelScope& operator=(const BatchModelScope&) = delete;

  private:
    BatchModel* m_previous;
};

/// For a rule that leaves the file oldName alone for a reason the person should see (a detail the file lacks, a
/// pattern too costly for its name): a foreseen batch marks its row with the reason, a batch that renames goes
/// on without a word, as for any file a rule leaves alone.
void NoteLeftAlone(const CString& oldName, const CString& reason);

/// The new name for the entry at index, or nothing to leave that file alone without a word.
using NameRule = std::function<std::optional<CString>(std::size_t index, const CString& oldName)>;
/// Told the outcome of each rename request, for operations that act on it.
using OutcomeHook = std::function<void(std::size_t index, const CString& newName, RenameOutcome outcome)>;

/// Takes the names in order and an operation's rule; walks them once, head to tail, through RenameOrAsk,
/// stopping at once on No. Returns false when the user stopped it.
bool RunBatch(std::span<const CString> names, const NameRule& rule, const OutcomeHook& onOutcome = {});

} // namespace corvane
