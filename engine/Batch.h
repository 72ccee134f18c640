// The file-name model and the batch rename loop that every operation runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>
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

/// The same split, as views of the name's own bytes: a rule that writes its new name makes no string per part.
struct SplitNameView {
    std::string_view base;
    std::string_view extension;
};
SplitNameView SplitFileNameView(std::string_view name);

/// Takes a text; returns it without decimal digits and without trailing white space.
CString StripDigits(const CString& text);
/// The same into out, whose storage the next text fills again.
void StripDigitsInto(std::string_view text, std::string& out);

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

/// One recorded rename as its record holds it: the names are views into the record, valid while it is unchanged.
struct RenameStepView {
    std::string_view oldName;
    std::string_view newName;
    ino_t inode = 0;
    std::uint64_t born = 0;

    /// Returns the step with names of its own.
    RenameStep Step() const { return {CString(oldName), CString(newName), inode, born}; }
};

/// The renames of a batch in the order made, as undo keeps them for the whole run: every step's two names one
/// after the other in the byte buffer of its chunk, a fixed record of 16 bytes a step beside them, and a birth
/// time only for the steps that have one. A million steps of 25-byte names take about 66 MB, against 190 MB as
/// two strings a step. Chunks hold a fixed number of steps, so that a step is found at once, and no growth ever
/// copies more than one chunk: a record never stands twice in memory while it grows.
class RenameSteps {
  public:
    class Iterator;

    RenameSteps() = default;
    RenameSteps(RenameSteps&& other) noexcept { *this = std::move(other); }
    RenameSteps& operator=(RenameSteps&& other) noexcept {
        m_chunks = std::move(other.m_chunks);
        m_born = std::move(other.m_born);
        m_count = std::exchange(other.m_count, 0);
        other.m_chunks.clear();
        other.m_born.clear();
        return *this;
    }

    /// Takes the two names of a rename made and the identity of the file renamed; appends the step. Throws
    /// std::length_error rather than cut a name where one chunk's names would pass 4 GiB, which takes names of a
    /// megabyte each: no file system has them.
    void Add(std::string_view oldName, std::string_view newName, EntryIdentity identity = {});

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    /// Takes a step's index; returns a view of that step.
    RenameStepView operator[](std::size_t index) const;
    Iterator begin() const;
    Iterator end() const;

    /// Takes a number of steps to come; makes room for their chunks' table (the chunks themselves come as filled).
    void reserve(std::size_t steps);
    /// Gives back the room no step uses, for a record kept for the whole run.
    void shrink_to_fit();
    /// Returns the bytes the record holds on the heap.
    std::size_t HeapBytes() const;

    /// Takes a flag for every step; moves the flagged steps into the record returned and keeps the others here,
    /// both in their order. Each chunk is freed once passed, so the two never hold the steps twice.
    RenameSteps Take(const std::vector<bool>& taken);

  private:
    static constexpr std::size_t kChunkShift = 12;
    static constexpr std::size_t kChunkSteps = std::size_t{1} << kChunkShift;

    struct Record {
        std::uint32_t oldEnd; ///< in the chunk's bytes; the old name starts where the step before ended
        std::uint32_t newEnd;
        ino_t inode;
    };
    struct Chunk {
        std::vector<char> bytes;
        std::vector<Record> records;
    };

    std::vector<Chunk> m_chunks;
    std::vector<std::pair<std::size_t, std::uint64_t>> m_born; ///< step index and birth time, by index
    std::size_t m_count = 0;
};

class RenameSteps::Iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = RenameStepView;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = RenameStepView;

    Iterator() = default;
    Iterator(const RenameSteps* steps, std::size_t index) : m_steps(steps), m_index(index) {}
    RenameStepView operator*() const { return (*m_steps)[m_index]; }
    Iterator& operator++() {
        ++m_index;
        return *this;
    }
    Iterator operator++(int) {
        Iterator before = *this;
        ++m_index;
        return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_index == b.m_index; }

  private:
    const RenameSteps* m_steps = nullptr;
    std::size_t m_index = 0;
};

inline RenameSteps::Iterator RenameSteps::begin() const {
    return {this, 0};
}
inline RenameSteps::Iterator RenameSteps::end() const {
    return {this, m_count};
}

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
    const FolderHandle* folder = nullptr;   ///< the folder renamed in (also while foreseen); not owned
    BatchModel* model = nullptr;            ///< when set, the batch is only foreseen and nothing on disk changes
    RenameSteps* steps = nullptr;           ///< when set, every rename made is appended, in the order made
    ListedIdentities* identities = nullptr; ///< when set, where the steps take their files' identities from
    BatchObserver* observer = nullptr;      ///< when set, asked before each request whether to go on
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

/// A rule that writes the new name for the entry at index into newName, whose storage the next name fills
/// again, so that a forecast over a million names makes no string per name; returns false to leave that file
/// alone without a word.
using NameWriter = std::function<bool(std::size_t index, std::string_view oldName, std::string& newName)>;

/// The same walk, for a rule that writes its names.
bool RunBatch(const BatchContext& context, NameSpan names, const NameWriter& rule);

} // namespace corvane
