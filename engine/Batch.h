// The file-name model and the batch rename loop that every operation runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "engine/NameList.h"
#include "platform/core/CString.h"
#include "platform/core/FolderHandle.h"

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

/// One rename that was made, as undo plays it back.
struct RenameStep {
    CString oldName;
    CString newName;
    ino_t inode = 0; ///< the file renamed, as its folder's file system numbers it
    /// When that file was made, in nanoseconds, where the file system tells (else 0): a file made after ours
    /// was deleted may get its inode number.
    std::uint64_t born = 0;
};

/// Which file an entry is, as a step keeps it.
struct EntryIdentity {
    ino_t inode = 0;
    std::uint64_t born = 0; ///< 0 where the file system does not tell
};

/// Takes a folder and a name in it; returns which file the entry there is, or nothing when there is none.
std::optional<EntryIdentity> IdentityOfEntry(const FolderHandle& folder, const CString& name);

/// The inode number of each entry of a batch's folder as its listing gives them, read in one pass once the batch
/// has renamed its first file: where the listing's numbers are the files' own (checked on that first file), each
/// recorded step takes its number from here instead of asking the file system once more per file, which costs a
/// batch on a local disk about a tenth of its time.
class ListedIdentities {
  public:
    /// Takes the folder and a rename just made in it; returns the identity of the file renamed.
    std::optional<EntryIdentity> Renamed(const FolderHandle& folder, const CString& oldName, const CString& newName);

  private:
    enum class Trust { Unread, Yes, No };
    struct Entry {
        std::uint32_t offset; ///< of its name in m_names
        std::uint32_t length;
        ino_t inode; ///< 0 once the name was renamed from: what bears it later is another file
    };
    void read(const FolderHandle& folder);
    /// The entry named name, or nullptr.
    Entry* find(std::string_view name);
    /// Puts the entry in the table, made twice as large first where it would be more than half full.
    void index(std::size_t entry);
    /// The file of inode now bears name: a later step from that name (a temporary name, a second pass) takes
    /// its number from here too.
    void bears(std::string_view name, ino_t inode);

    std::string m_names;
    std::vector<Entry> m_entries;
    std::vector<std::int32_t> m_table; ///< open addressing by name into m_entries, -1 empty; a power of two
    Trust m_trust = Trust::Unread;
};

/// Told before each rename request of a batch how far it is, so that a long batch can show it and be
/// cancelled; a false answer stops the batch at once, as No at the failure prompt does.
class BatchObserver {
  public:
    virtual bool KeepGoing(std::size_t done, std::size_t total) = 0;

  protected:
    ~BatchObserver() = default;
};

/// Stands in for the folder and the user while a batch is only foreseen: the batch runs its own code, every
/// rename request reaches the model.
class BatchModel {
  public:
    virtual RenameOutcome RenameOrAsk(const CString& oldName, const CString& newName) = 0;
    /// The same, for oldName as the batch read it from names at index: a model that holds those very names
    /// knows the file without looking its name up.
    virtual RenameOutcome RenameListedOrAsk(NameSpan names, std::size_t index, const CString& oldName,
                                            const CString& newName) {
        (void)names;
        (void)index;
        return RenameOrAsk(oldName, newName);
    }
    /// A rule leaves the file oldName alone for a reason the person should see.
    virtual void LeftAlone(const CString& oldName, const CString& reason) = 0;
    /// A pass over the names begins: a batch of two passes asks for a file's name twice.
    virtual void PassStarts() {}
    /// A rename to newName will be asked for soon: the model may fetch what it will look at meanwhile.
    virtual void Expect(const CString& newName) { (void)newName; }

  protected:
    ~BatchModel() = default;
};

/// Where and how one batch runs, handed from the dialog down to every rename: the folder its names are in, or
/// the model that stands in for it while the batch is only foreseen; where its renames are recorded for undo;
/// and who watches its progress. Nothing points to it from elsewhere; it lives as long as its batch.
struct BatchContext {
    const FolderHandle* folder = nullptr;     ///< the folder renamed in (also while foreseen); not owned
    BatchModel* model = nullptr;              ///< when set, the batch is only foreseen and nothing on disk changes
    std::vector<RenameStep>* steps = nullptr; ///< when set, every rename made is appended, in the order made
    ListedIdentities* identities = nullptr;   ///< when set, where the steps take their files' identities from
    BatchObserver* observer = nullptr;        ///< when set, asked before each request whether to go on
};

/// Takes a batch's context and two bare names of its folder; renames without replacing anything and asks the
/// user whether to go on when that fails. Returns what happened. A foreseen batch's model answers instead and
/// nothing on disk changes.
RenameOutcome RenameOrAsk(const BatchContext& context, const CString& oldName, const CString& newName);
/// The same, for oldName as the batch read it from names at index (see BatchModel::RenameListedOrAsk).
RenameOutcome RenameListedOrAsk(const BatchContext& context, NameSpan names, std::size_t index,
                                const CString& oldName, const CString& newName);

/// Takes a batch's context and how far it is; returns whether it may go on: the observer's answer, true
/// without one and for a batch that is only foreseen.
bool BatchKeepsGoing(const BatchContext& context, std::size_t done, std::size_t total);

/// For a rule that leaves the file oldName alone for a reason the person should see (a detail the file lacks, a
/// pattern too costly for its name): a foreseen batch marks its row with the reason, a batch that renames goes
/// on without a word, as for any file a rule leaves alone.
void NoteLeftAlone(const BatchContext& context, const CString& oldName, const CString& reason);

/// The new name for the entry at index, or nothing to leave that file alone without a word.
using NameRule = std::function<std::optional<CString>(std::size_t index, const CString& oldName)>;
/// Told the outcome of each rename request, for operations that act on it.
using OutcomeHook = std::function<void(std::size_t index, const CString& newName, RenameOutcome outcome)>;

/// Takes a batch's context, the names in order and an operation's rule; walks them once, head to tail, through
/// RenameOrAsk, stopping at once on No. Returns false when the user stopped it. The rule reads each name from a
/// string that a later name fills again.
bool RunBatch(const BatchContext& context, NameSpan names, const NameRule& rule,
              const OutcomeHook& onOutcome = {});

} // namespace corvane
