#include "engine/Preview.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Batch.h"
#include "platform/core/CFileFind.h"
#include "platform/core/FolderFacts.h"
#include "platform/core/Rename.h"

namespace corvane {

PreviewSummary Summarize(std::span<const PreviewRow> rows) {
    PreviewSummary summary;
    for (const PreviewRow& row : rows) {
        if (Fails(row.status)) {
            ++summary.failed;
        } else if (row.status == PreviewStatus::Renamed) {
            ++summary.changed;
        } else {
            ++summary.unchanged;
        }
    }
    return summary;
}

FolderSnapshot FolderSnapshot::ReadCurrentDirectory() {
    FolderSnapshot folder;
    CFileFind find;
    bool more = find.FindFile("*");
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDots()) {
            folder.names.push_back(find.GetFileName().str());
        }
    }
    find.Close();
    folder.longestName = LongestNameLength();
    folder.ignoresCase = KnownToIgnoreLetterCase();
    if (!folder.ignoresCase) {
        // Ask the file system itself: one name of the folder in other letter case, not listed, yet found.
        for (const std::string& name : folder.names) {
            std::string flipped = name;
            for (char& ch : flipped) {
                if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
                    ch = static_cast<char>(ch ^ 0x20);
                }
            }
            if (flipped != name && std::find(folder.names.begin(), folder.names.end(), flipped) == folder.names.end()) {
                folder.ignoresCase = EntryExists(CString(flipped));
                break;
            }
        }
    }
    return folder;
}

namespace {

char folded(char ch) {
    return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch | 0x20) : ch;
}

std::size_t tableSizeFor(std::size_t count) {
    std::size_t size = 16;
    while (size < 2 * count) {
        size *= 2;
    }
    return size;
}

} // namespace

std::string_view BatchForecast::key(std::string_view name, std::string& buffer) const {
    if (!m_folder.ignoresCase) {
        return name;
    }
    buffer.assign(name);
    for (char& ch : buffer) {
        ch = folded(ch);
    }
    return buffer;
}

std::uint64_t BatchForecast::hashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}

std::int32_t BatchForecast::entryOf(std::string_view key, std::uint64_t hash) const {
    if (const std::size_t bit = presenceBit(hash); !((m_present[bit / 64] >> (bit % 64)) & 1)) {
        return -1;
    }
    const std::size_t mask = m_table.size() - 1;
    const auto low = static_cast<std::uint32_t>(hash);
    for (std::size_t at = low & mask;; at = (at + 1) & mask) {
        const Slot& slot = m_table[at];
        if (slot.index < 0) {
            return -1;
        }
        if (slot.hash == low && m_keys[static_cast<std::size_t>(slot.index)] == key) {
            return slot.index;
        }
    }
}

// Assigning {} would empty the listing but keep its storage: the swap gives the storage back.
void BatchForecast::releaseListing() {
    std::vector<std::string>().swap(m_folder.names);
}

BatchForecast::BatchForecast(FolderSnapshot folder, std::span<const CString> selection)
    : m_folder(std::move(folder)), m_selection(selection) {
    std::string buffer;
    m_keys.reserve(m_folder.names.size());
    if (m_folder.ignoresCase) {
        m_ownKeys.reserve(m_folder.names.size());
        for (const std::string& name : m_folder.names) {
            m_keys.emplace_back(m_ownKeys.emplace_back(key(name, buffer)));
        }
        releaseListing();
    } else {
        // Views of the listing for now; once the selected names are found, the keys move out of it.
        m_keys.assign(m_folder.names.begin(), m_folder.names.end());
    }
    m_holders.assign(m_keys.size(), kOther);
    m_table.assign(tableSizeFor(m_keys.size()), Slot{});
    m_present.assign(m_table.size() / 8, 0); // eight bits per slot, sixteen or more per name: few false hits
    const std::size_t mask = m_table.size() - 1;
    for (std::size_t entry = 0; entry < m_keys.size(); ++entry) {
        const std::uint64_t hash = hashOf(m_keys[entry]);
        if (entryOf(m_keys[entry], hash) >= 0) {
            continue; // listed twice: one name, one entry
        }
        const std::size_t bit = presenceBit(hash);
        m_present[bit / 64] |= std::uint64_t{1} << (bit % 64);
        std::size_t at = hash & mask;
        while (m_table[at].index >= 0) {
            at = (at + 1) & mask;
        }
        m_table[at] = {static_cast<std::uint32_t>(hash), static_cast<std::int32_t>(entry)};
    }
    m_rowEntries.assign(m_selection.size(), -1);
    for (std::size_t row = 0; row < m_selection.size(); ++row) {
        const std::string_view k = key(m_selection[row].str(), buffer);
        const std::int32_t entry = entryOf(k, hashOf(k));
        if (entry >= 0 && m_holders[static_cast<std::size_t>(entry)] == kOther) {
            m_holders[static_cast<std::size_t>(entry)] = static_cast<std::int32_t>(row);
            m_rowEntries[row] = entry;
        } else if (entry < 0) {
            // No longer in the folder: its name stays free, and its rename will find no file.
            m_missing.emplace(std::string(k), static_cast<std::int32_t>(row));
        }
    }
    if (!m_folder.ignoresCase) {
        // A selected name is its own key; only the names of the other entries are kept, so a folder whose
        // files are all selected costs no second copy of their names.
        std::size_t others = 0;
        for (const std::int32_t holder : m_holders) {
            others += holder < 0 ? 1 : 0;
        }
        m_ownKeys.reserve(others); // never grows past this, so the views of its strings stay valid
        for (std::size_t entry = 0; entry < m_keys.size(); ++entry) {
            const std::int32_t holder = m_holders[entry];
            if (holder >= 0) {
                m_keys[entry] = m_selection[static_cast<std::size_t>(holder)].str();
            } else {
                m_keys[entry] = m_ownKeys.emplace_back(std::move(m_folder.names[entry]));
            }
        }
        releaseListing();
    }
}

// The folder as the batch changes it: the holder of each of the folder's names, and of each name that the
// batch has given that the folder did not hold. Every lookup is one probe of an open-addressing table.
class BatchForecast::Model final : public BatchModel {
  public:
    Model(const BatchForecast& forecast, std::vector<PreviewRow> rows)
        : m_forecast(forecast), m_own(forecast.m_selection.size()), m_renamed(forecast.m_selection.size(), 0),
          m_rows(std::move(rows)), m_keyOf(forecast.m_selection.size(), -1),
          m_failure(forecast.m_selection.size(), PreviewStatus::Unchanged),
          m_table(tableSizeFor(forecast.m_selection.size() + 8), Slot{}), m_given(m_table.size() / 8, 0) {
        for (std::size_t row = 0; row < m_own.size(); ++row) {
            m_own[row] = static_cast<std::int32_t>(row);
        }
        m_rows.resize(forecast.m_selection.size());
        m_extras.reserve(forecast.m_selection.size()); // one new name per file: a second pass alone grows it
    }

    RenameOutcome RenameOrAsk(const CString& oldName, const CString& newName) override {
        const Name from = holderOfOld(oldName);
        const std::int32_t row = from.holder;
        if (!isValid(oldName) || !isValid(newName)) {
            return fail(row, PreviewStatus::Invalid);
        }
        if (row == kFree) {
            std::string buffer;
            const auto missing = m_forecast.m_missing.find(std::string(m_forecast.key(oldName.str(), buffer)));
            return fail(missing == m_forecast.m_missing.end() ? kFree : missing->second, PreviewStatus::Missing);
        }
        if (oldName == newName) {
            return RenameOutcome::Renamed;
        }
        const Name to = find(newName.str());
        if (!from.Same(to)) {
            if (to.holder != kFree) {
                return fail(row, to.holder >= 0 ? PreviewStatus::TakenBySelection : PreviewStatus::TakenByOther);
            }
            setHolder(from, kFree);
            if (row >= 0) {
                releaseKeyOf(static_cast<std::size_t>(row));
            }
            setHolder(to, row);
        } else if (row >= 0) {
            releaseKeyOf(static_cast<std::size_t>(row));
        }
        if (row >= 0) {
            m_rows[static_cast<std::size_t>(row)].newName = newName;
            m_renamed[static_cast<std::size_t>(row)] = 1;
        }
        return RenameOutcome::Renamed;
    }

    std::vector<PreviewRow> Rows() && {
        const std::span<const CString> selection = m_forecast.m_selection;
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            PreviewRow& row = m_rows[i];
            if (!m_renamed[i]) {
                row.newName = selection[i];
            }
            row.status = m_failure[i] != PreviewStatus::Unchanged ? m_failure[i]
                         : row.newName == selection[i]            ? PreviewStatus::Unchanged
                                                                  : PreviewStatus::Renamed;
        }
        return std::move(m_rows);
    }

  private:
    /// Where a name stands: a name of the folder (entry), one the batch gave (extra), or neither.
    struct Name {
        std::int32_t holder = kFree;
        std::int32_t entry = -1;
        std::int32_t extra = -1;
        std::uint64_t hash = 0;
        std::size_t slot = 0; ///< where a new extra name goes in the table
        std::string_view key;

        bool Same(const Name& other) const {
            return (entry >= 0 && entry == other.entry) || (extra >= 0 && extra == other.extra);
        }
    };

    struct Extra {
        std::uint32_t offset; ///< in m_arena; only valid names get here, each at most longestName bytes
        std::uint32_t length;
        std::int32_t holder;
        std::uint32_t hash;
        std::int32_t keyRow; ///< the row whose new name is the key, else -1 for one in m_arena
    };

    std::string_view keyOf(const Extra& extra) const {
        if (extra.keyRow >= 0) {
            return m_rows[static_cast<std::size_t>(extra.keyRow)].newName.str();
        }
        return std::string_view(m_arena).substr(extra.offset, extra.length);
    }

    // A row about to bear another name: the name it gave up keeps its key, now a copy of its own.
    void releaseKeyOf(std::size_t row) {
        if (const std::int32_t index = m_keyOf[row]; index >= 0) {
            Extra& extra = m_extras[static_cast<std::size_t>(index)];
            const std::string& key = m_rows[row].newName.str();
            extra.offset = static_cast<std::uint32_t>(m_arena.size());
            extra.length = static_cast<std::uint32_t>(key.size());
            extra.keyRow = -1;
            m_arena.append(key);
            m_keyOf[row] = -1;
        }
    }

    static constexpr std::size_t kNotProbed = static_cast<std::size_t>(-1);

    // The batch asks for a selected name by the very list entry it walks: as long as that row is not renamed
    // it still bears its listed name (only its holder gives a name up), so the entry is known without a lookup.
    Name holderOfOld(const CString& oldName) {
        const std::span<const CString> selection = m_forecast.m_selection;
        if (!selection.empty() && &oldName >= selection.data() && &oldName < selection.data() + selection.size()) {
            const auto row = static_cast<std::size_t>(&oldName - selection.data());
            const std::int32_t entry = m_forecast.m_rowEntries[row];
            if (!m_renamed[row] && entry >= 0) {
                Name name;
                name.holder = static_cast<std::int32_t>(row);
                name.entry = entry;
                return name;
            }
        }
        return find(oldName.str());
    }

    Name find(std::string_view text) {
        Name name;
        name.key = m_forecast.key(text, m_buffer);
        name.hash = hashOf(name.key);
        name.entry = m_forecast.entryOf(name.key, name.hash);
        if (name.entry >= 0) {
            name.holder = holderOfEntry(name.entry);
            return name;
        }
        // Most names a batch gives are new to it: their bit is clear, and the table is not touched.
        const std::size_t bit = extraBit(name.hash);
        if (!((m_given[bit / 64] >> (bit % 64)) & 1)) {
            name.slot = kNotProbed;
            return name;
        }
        index();
        const std::size_t mask = m_table.size() - 1;
        const auto low = static_cast<std::uint32_t>(name.hash);
        for (std::size_t at = low & mask;; at = (at + 1) & mask) {
            const Slot& slot = m_table[at];
            if (slot.index < 0) {
                name.slot = at;
                return name;
            }
            const Extra& extra = m_extras[static_cast<std::size_t>(slot.index)];
            if (slot.hash == low && keyOf(extra) == name.key) {
                name.extra = slot.index;
                name.holder = extra.holder;
                return name;
            }
        }
    }

    // A folder's name first held by a row is tracked per row, in the order the batch walks the rows.
    std::int32_t holderOfEntry(std::int32_t entry) const {
        const std::int32_t first = m_forecast.m_holders[static_cast<std::size_t>(entry)];
        if (first >= 0) {
            return m_own[static_cast<std::size_t>(first)];
        }
        const auto changed = m_others.find(entry);
        return changed == m_others.end() ? kOther : changed->second;
    }

    void setHolder(const Name& name, std::int32_t holder) {
        if (name.entry >= 0) {
            const std::int32_t first = m_forecast.m_holders[static_cast<std::size_t>(name.entry)];
            if (first >= 0) {
                m_own[static_cast<std::size_t>(first)] = holder;
            } else {
                m_others[name.entry] = holder;
            }
        } else if (name.extra >= 0) {
            m_extras[static_cast<std::size_t>(name.extra)].holder = holder;
        } else {
            // A name the batch gives for the first time: its key is kept, since the table compares with it. On a
            // file system that minds letter case the key is the name itself, which the row is about to bear.
            const auto low = static_cast<std::uint32_t>(name.hash);
            const std::size_t bit = extraBit(name.hash);
            m_given[bit / 64] |= std::uint64_t{1} << (bit % 64);
            const auto index = static_cast<std::int32_t>(m_extras.size());
            if (holder >= 0 && !m_forecast.m_folder.ignoresCase) {
                m_extras.push_back({0, 0, holder, low, holder});
                m_keyOf[static_cast<std::size_t>(holder)] = index;
            } else {
                m_extras.push_back({static_cast<std::uint32_t>(m_arena.size()),
                                    static_cast<std::uint32_t>(name.key.size()), holder, low, -1});
                m_arena.append(name.key);
            }
            if (name.slot != kNotProbed && m_indexed + 1 == m_extras.size() && 2 * m_extras.size() <= m_table.size()) {
                m_table[name.slot] = {low, static_cast<std::int32_t>(m_extras.size() - 1)};
                m_indexed = m_extras.size();
            }
        }
    }

    std::size_t extraBit(std::uint64_t hash) const { return (hash >> 40) & (64 * m_given.size() - 1); }

    // Puts the names given since the last lookup into the table, all at once: their probes do not wait on
    // one another, where one probe per name given would each wait on memory.
    void index() {
        if (m_indexed == m_extras.size()) {
            return;
        }
        if (2 * m_extras.size() > m_table.size()) {
            std::size_t size = m_table.size();
            while (2 * m_extras.size() > size) {
                size *= 2;
            }
            m_table.assign(size, Slot{});
            m_indexed = 0;
        }
        const std::size_t mask = m_table.size() - 1;
        for (; m_indexed < m_extras.size(); ++m_indexed) {
            std::size_t at = m_extras[m_indexed].hash & mask;
            while (m_table[at].index >= 0) {
                at = (at + 1) & mask;
            }
            m_table[at] = {m_extras[m_indexed].hash, static_cast<std::int32_t>(m_indexed)};
        }
    }

    bool isValid(const CString& name) const {
        return IsBareName(name) && name.str().size() <= m_forecast.m_folder.longestName;
    }

    RenameOutcome fail(std::int32_t row, PreviewStatus why) {
        if (row >= 0 && m_failure[static_cast<std::size_t>(row)] == PreviewStatus::Unchanged) {
            m_failure[static_cast<std::size_t>(row)] = why;
        }
        return RenameOutcome::NotRenamedGoOn;
    }

    const BatchForecast& m_forecast;
    std::vector<std::int32_t> m_own;                         ///< per row: who bears the name it was listed with
    std::unordered_map<std::int32_t, std::int32_t> m_others; ///< unselected names that changed hands
    std::vector<std::uint8_t> m_renamed;                     ///< per row: whether the batch has renamed it
    std::vector<PreviewRow> m_rows;                          ///< per row renamed: its name at this point of the batch
    std::vector<std::int32_t> m_keyOf;                       ///< per row: the extra whose key is its new name, or -1
    std::vector<PreviewStatus> m_failure;                    ///< each row's first failure, Unchanged for none
    std::vector<Slot> m_table;                               ///< m_extras by hash
    std::size_t m_indexed = 0;          ///< how many of m_extras the table holds; the others only their bits
    std::vector<std::uint64_t> m_given; ///< one bit per hash value of m_extras
    std::vector<Extra> m_extras;        ///< names the batch has given that the folder did not hold
    std::string m_arena;                ///< the keys of m_extras, one after another
    std::string m_buffer;               ///< a folded key, reused
};

std::vector<PreviewRow> BatchForecast::Foresee(const std::function<void()>& batch,
                                               std::vector<PreviewRow> reuse) const {
    Model model(*this, std::move(reuse));
    {
        const BatchModelScope scope(model);
        batch();
    }
    return std::move(model).Rows();
}

} // namespace corvane
