// Foreseeing a batch: the outcome of every rename request, worked out by the batch's own code against a
// model of the folder as the batch will find it at each step, so that what is shown is what will happen.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/NameIndex.h"
#include "engine/NameList.h"
#include "platform/core/CString.h"
#include "platform/core/FolderHandle.h"

namespace corvane {

struct BatchContext;

enum class PreviewStatus : std::uint8_t {
    Unchanged,
    Renamed,
    LeftAlone,        ///< the rule leaves the file alone, for a reason told with it; the batch does not ask
    TakenBySelection, ///< fails: the new name is a selected file's at that moment
    TakenByOther,     ///< fails: the new name is an unselected file's or folder's
    Invalid,          ///< fails: empty, ".", "..", holds '/' or is longer than the file system takes
    Missing,          ///< fails: the file is no longer there
};

/// Takes a status; returns whether the rename fails there, so that the batch stops to ask.
constexpr bool Fails(PreviewStatus status) {
    return status >= PreviewStatus::TakenBySelection;
}

/// One foreseen row, read from ForeseenRows; the name is a view into them.
struct PreviewRow {
    std::string_view newName; ///< the name the file will bear after the batch (its own where nothing changes)
    PreviewStatus status = PreviewStatus::Unchanged;
};

/// The foreseen rows of a selection, one per selected file in selection order. The new names lie one after
/// another in one buffer and a file that keeps its name is read from the selection, so that a hundred
/// thousand rows cost about their names' bytes rather than a string object each.
class ForeseenRows {
  public:
    std::size_t size() const { return m_status.size(); }
    bool empty() const { return m_status.empty(); }
    std::string_view NewName(std::size_t row) const {
        const Place& at = m_at[row];
        return at.offset == kOwnName ? m_selection[row]
                                     : std::string_view(m_names).substr(at.offset, at.length);
    }
    PreviewStatus Status(std::size_t row) const { return m_status[row]; }
    PreviewRow operator[](std::size_t row) const { return {NewName(row), Status(row)}; }
    /// For a row whose first failure is a taken name: the name it asked for; else empty.
    std::string_view TakenName(std::size_t row) const;
    /// For a row that the rule leaves alone: why; else empty.
    std::string_view LeftAloneReason(std::size_t row) const;

  private:
    friend class BatchForecast;
    static constexpr std::uint32_t kOwnName = UINT32_MAX;
    struct Place {
        std::uint32_t offset = kOwnName; ///< in m_names, or kOwnName for the selected name itself
        std::uint32_t length = 0;
    };
    struct Taken {
        std::uint32_t row, offset, length; ///< offset and length in m_takenNames
    };

    NameSpan m_selection;
    std::string m_names;
    std::vector<Place> m_at;
    std::vector<PreviewStatus> m_status;
    // Only rows that fail on a taken name are here, by row: most batches have none, and a row fails first once.
    std::vector<Taken> m_taken;
    std::string m_takenNames;
    // Rows that a rule leaves alone for a reason, likewise, in the order told.
    std::vector<Taken> m_leftAlone;
    std::string m_reasons;
};

struct PreviewSummary {
    std::size_t changed = 0;
    std::size_t unchanged = 0;
    std::size_t failed = 0; ///< also the number of times the batch will ask whether to go on
    std::size_t leftAlone = 0; ///< of the unchanged: those the rule leaves alone for a reason
};

/// Takes foreseen rows; returns how many will change, stay and fail.
PreviewSummary Summarize(const ForeseenRows& rows);

/// The names of a folder as a batch will find them, and the file system's rules for new names.
struct FolderSnapshot {
    NameList names;                ///< every entry but "." and "..", files and folders alike
    bool ignoresCase = false;      ///< NOTES.TXT and notes.txt name one entry
    std::size_t longestName = 255; ///< in bytes

    /// Reads the current directory.
    static FolderSnapshot ReadCurrentDirectory();
    /// Reads folder, wherever the current directory is.
    static FolderSnapshot Read(const FolderHandle& folder);
};

/// Foresees batches over one selection in one folder; set up once (linear in the folder's size), then each
/// Foresee costs about what the batch's own rules cost. Not for use from two threads at once: the working
/// state of a forecast is kept from one Foresee to the next.
struct RenameRequest;

/// Thrown out of a forecast asked to stop: the batch unwinds as it does for a failure that ends it.
struct ForecastStopped {};

class BatchForecast {
  public:
    /// selection[i] becomes row i; the names must outlive the forecast.
    BatchForecast(FolderSnapshot folder, NameSpan selection);
    ~BatchForecast();
    BatchForecast(const BatchForecast&) = delete;
    BatchForecast& operator=(const BatchForecast&) = delete;

    /// Takes a batch that renames the selection through RenameOrAsk in the context it is handed; runs it with
    /// the model plugged into that context, every failure answered Yes. Returns one row per selected file, in
    /// selection order. reuse: the rows of an earlier forecast, whose storage is filled again.
    /// requests: where given, every rename request of the batch is put there in order, with its outcome.
    /// stop: where given, the forecast throws ForecastStopped at the first request after it was set.
    ForeseenRows Foresee(const std::function<void(const BatchContext&)>& batch, ForeseenRows reuse = {},
                         std::vector<RenameRequest>* requests = nullptr, const std::atomic<bool>* stop = nullptr) const;
    /// The folder as the forecast keeps it: where letter case counts only the entries not selected, else every
    /// entry's folded name.
    const FolderSnapshot& Folder() const { return m_folder; }
    /// The same, stopped at the rename request after the first requests ones. A row's outcome depends only
    /// on the requests before it, so for a batch that takes each file once, in selection order, the first
    /// requests rows are right (those after them stand unchanged); a batch of two passes gets no right rows.
    ForeseenRows ForeseeFirst(std::size_t requests, const std::function<void(const BatchContext&)>& batch,
                              ForeseenRows reuse = {}) const;

  private:
    class Model;
    struct Scratch;

    /// The model's own beside each word of the index's presence bits: two bits per hash value of the names a
    /// batch gives that the folder did not hold, and the head of the list of those whose bits lie there.
    struct Given {
        std::uint32_t bits = 0;
        std::int32_t last = -1; ///< the extra given last whose bits lie in this word, or -1
    };

    /// The name as the file system looks it up: itself, or folded to lower case into buffer.
    std::string_view key(std::string_view name, std::string& buffer) const;
    /// The looked-up name of an entry of the folder.
    std::string_view keyOfEntry(std::size_t entry) const;

    FolderSnapshot m_folder; ///< where letter case counts, only the names of the entries not selected
    NameSpan m_selection;
    /// Per entry: its row where selected, else ~i for the i-th name of m_folder.names (where letter case counts)
    /// or ~entry (where it does not, and m_folder.names holds every entry's folded name).
    std::vector<std::int32_t> m_holders;
    /// The folder's entries by key. Most names that a batch gives, new to the folder, are told apart by its
    /// presence bits without probing its table; the model keeps its bits for those names beside them, set anew
    /// by each Foresee, hence mutable (and a forecast not for two threads).
    mutable NameIndex<Given> m_index;
    /// Per row: the entry of its name, or -1 when gone or when the name is no valid one (never so for a name
    /// read from the folder), so that a request for that row's listed name needs neither lookup nor check.
    std::vector<std::int32_t> m_rowEntries;
    std::unordered_map<std::string, std::int32_t> m_missing; ///< selected, but gone from the folder
    std::size_t m_selectionBytes = 0;                        ///< of all the selected names
    std::unique_ptr<Scratch> m_scratch;                      ///< the model's storage, kept from one Foresee to the next
};

} // namespace corvane
