// Foreseeing a batch: the outcome of every rename request, worked out by the batch's own code against a
// model of the folder as the batch will find it at each step, so that what is shown is what will happen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/CString.h"

namespace corvane {

enum class PreviewStatus {
    Unchanged,
    Renamed,
    TakenBySelection, ///< fails: the new name is a selected file's at that moment
    TakenByOther,     ///< fails: the new name is an unselected file's or folder's
    Invalid,          ///< fails: empty, ".", "..", holds '/' or is longer than the file system takes
    Missing,          ///< fails: the file is no longer there
};

/// Takes a status; returns whether the rename fails there, so that the batch stops to ask.
constexpr bool Fails(PreviewStatus status) {
    return status >= PreviewStatus::TakenBySelection;
}

struct PreviewRow {
    CString newName; ///< the name the file will bear after the batch (its own where nothing changes)
    PreviewStatus status = PreviewStatus::Unchanged;
};

struct PreviewSummary {
    std::size_t changed = 0;
    std::size_t unchanged = 0;
    std::size_t failed = 0; ///< also the number of times the batch will ask whether to go on
};

/// Takes foreseen rows; returns how many will change, stay and fail.
PreviewSummary Summarize(std::span<const PreviewRow> rows);

/// The names of a folder as a batch will find them, and the file system's rules for new names.
struct FolderSnapshot {
    std::vector<std::string> names; ///< every entry but "." and "..", files and folders alike
    bool ignoresCase = false;       ///< NOTES.TXT and notes.txt name one entry
    std::size_t longestName = 255;  ///< in bytes

    /// Reads the current directory.
    static FolderSnapshot ReadCurrentDirectory();
};

/// Foresees batches over one selection in one folder; set up once (linear in the folder's size), then each
/// Foresee costs about what the batch's own rules cost.
class BatchForecast {
  public:
    /// selection[i] becomes row i; the names must outlive the forecast.
    BatchForecast(FolderSnapshot folder, std::span<const CString> selection);

    /// Takes a batch that renames the selection through RenameOrAsk; runs it against the model, every
    /// failure answered Yes. Returns one row per selected file, in selection order.
    /// reuse: the rows of an earlier forecast, whose names' storage is filled again rather than allocated.
    std::vector<PreviewRow> Foresee(const std::function<void()>& batch, std::vector<PreviewRow> reuse = {}) const;

  private:
    static constexpr std::int32_t kOther = -1; ///< holder of a name: an entry outside the selection
    static constexpr std::int32_t kFree = -2;  ///< nobody holds the name

    class Model;

    /// An open-addressing table from a name's hash to an index into a list of keys; -1 marks an empty slot.
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t index = -1;
    };

    /// The name as the file system looks it up: itself, or folded to lower case into buffer.
    std::string_view key(std::string_view name, std::string& buffer) const;
    static std::uint64_t hashOf(std::string_view key);
    void releaseListing();
    /// The entry of the folder named key, or -1.
    std::int32_t entryOf(std::string_view key, std::uint64_t hash) const;
    std::size_t presenceBit(std::uint64_t hash) const { return (hash >> 40) & (64 * m_present.size() - 1); }

    FolderSnapshot m_folder;
    std::span<const CString> m_selection;
    /// The folder's names as looked up: a selected name where letter case counts is the selection's own
    /// string; the others are held in m_ownKeys.
    std::vector<std::string_view> m_keys;
    std::vector<std::string> m_ownKeys;
    std::vector<std::int32_t> m_holders; ///< per entry of m_keys: its row, or kOther
    std::vector<Slot> m_table;           ///< m_keys by hash; a power of two in size
    /// One bit per hash value for the folder's names: most names that a batch gives, new to the folder, are
    /// told apart here, in memory small enough to stay in the cache, without probing the table.
    std::vector<std::uint64_t> m_present;
    std::vector<std::int32_t> m_rowEntries;                  ///< per row: the entry of its name, or -1 when gone
    std::unordered_map<std::string, std::int32_t> m_missing; ///< selected, but gone from the folder
};

} // namespace corvane
