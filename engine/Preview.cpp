#include "engine/Preview.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/Batch.h"
#include "engine/RenamePlan.h"
#include "platform/core/CFileFind.h"
#include "platform/core/FolderFacts.h"
#include "platform/core/Rename.h"
#include "platform/core/Unicode.h"

namespace corvane {

PreviewSummary Summarize(const ForeseenRows& rows) {
    PreviewSummary summary;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const PreviewStatus status = rows.Status(row);
        if (Fails(status)) {
            ++summary.failed;
        } else if (status == PreviewStatus::Renamed) {
            ++summary.changed;
        } else {
            ++summary.unchanged;
            summary.leftAlone += status == PreviewStatus::LeftAlone ? 1 : 0;
        }
    }
    return summary;
}

namespace {

// Offsets into the buffers of names are 32 bits wide: four gigabytes of names is past any folder.
std::uint32_t offsetIn(const std::string& buffer, std::size_t adding) {
    if (buffer.size() + adding >= UINT32_MAX) {
        throw std::length_error("too many names to foresee");
    }
    return static_cast<std::uint32_t>(buffer.size());
}

} // namespace

FolderSnapshot FolderSnapshot::ReadCurrentDirectory() {
    return Read(FolderHandle::OpenCurrent());
}

FolderSnapshot FolderSnapshot::Read(const FolderHandle& handle) {
    FolderSnapshot folder;
    CFileFind find;
    bool more = find.FindFile(handle, "*");
    while (more) {
        more = find.FindNextFile();
        if (!find.IsDots()) {
            folder.names.push_back(find.GetFileName().str());
        }
    }
    find.Close();
    folder.longestName = LongestNameLength(handle);
    folder.ignoresCase = KnownToIgnoreLetterCase(handle);
    if (!folder.ignoresCase) {
        // Ask the file system itself: one name of the folder in other letter case, not listed, yet found.
        for (std::size_t i = 0; i < folder.names.size(); ++i) {
            const std::string_view name = folder.names[i];
            std::string flipped(name);
            for (char& ch : flipped) {
                if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
                    ch = static_cast<char>(ch ^ 0x20);
                }
            }
            if (flipped == name) {
                continue;
            }
            bool listed = false;
            for (std::size_t j = 0; j < folder.names.size() && !listed; ++j) {
                listed = folder.names[j] == flipped;
            }
            if (!listed) {
                folder.ignoresCase = EntryExists(handle, CString(flipped));
                break;
            }
        }
    }
    return folder;
}

std::string_view BatchForecast::key(std::string_view name, std::string& buffer) const {
    if (!m_folder.ignoresCase) {
        return name;
    }
    return FoldLetterCase(name, buffer);
}

// The names the batch gives that the folder did not hold, and the rest of the model's state: kept from one
// Foresee to the next, so that a keystroke's forecast allocates nothing and touches no fresh pages.
struct BatchForecast::Scratch {
    struct Extra {
        std::uint32_t offset; ///< of its key: in the rows' names, or where letter case does not count in keys
        std::uint32_t length;
        std::int32_t holder;
        std::uint32_t hash;
        std::int32_t next; ///< the extra given before it whose bits lie in the same word, or -1
    };

    std::vector<std::int32_t> own;                         ///< per row: who bears the name it was listed with
    std::unordered_map<std::int32_t, std::int32_t> others; ///< unselected names that changed hands
    /// The names given, each listed from the index's word where its bits lie (Given): whether a name is the
    /// folder's or one given before is told by one read of memory, not two, and the few names whose bits are all
    /// set look through a list of a few extras rather than a table of them all, which every name given would
    /// have to be put into.
    std::vector<Extra> extras;
    std::string keys;   ///< the folded keys of extras, where letter case does not count
    std::string buffer; ///< a folded key, reused
    std::string newKey; ///< the same for the new name of a request, looked up after the old one
};

std::string_view BatchForecast::keyOfEntry(std::size_t entry) const {
    if (m_folder.ignoresCase) {
        return m_folder.names[entry];
    }
    const std::int32_t holder = m_holders[entry];
    return holder >= 0 ? m_selection[static_cast<std::size_t>(holder)]
                       : m_folder.names[static_cast<std::size_t>(~holder)];
}

BatchForecast::BatchForecast(FolderSnapshot folder, NameSpan selection)
    : m_folder(std::move(folder)), m_selection(selection), m_scratch(std::make_unique<Scratch>()) {
    if (m_folder.ignoresCase) {
        m_folder.names.FoldLetterCase();
    }
    const std::size_t count = m_folder.names.size();
    // Until the selected names are found, every entry's key is its name in the listing; a selected one's is
    // then the selection's own string, the same bytes.
    m_holders.resize(count);
    for (std::size_t entry = 0; entry < count; ++entry) {
        m_holders[entry] = ~static_cast<std::int32_t>(entry);
    }
    // As many presence bits as the names a batch may give need, since the model keeps its bits for those in the
    // same words.
    m_index = NameIndex<Given>(count, m_selection.size() + 8);
    const auto keyOf = [this](std::size_t entry) { return keyOfEntry(entry); };
    for (std::size_t entry = 0; entry < count; ++entry) {
        const std::string_view name = m_folder.names[entry];
        m_index.Add(static_cast<std::int32_t>(entry), name, HashOfName(name), keyOf); // once for a name listed twice
    }
    std::string buffer;
    for (std::size_t row = 0; row < m_selection.size(); ++row) {
        m_selectionBytes += m_selection[row].size();
    }
    m_rowEntries.assign(m_selection.size(), -1);
    for (std::size_t row = 0; row < m_selection.size(); ++row) {
        const std::string_view name = m_selection[row];
        const std::string_view k = key(name, buffer);
        const std::int32_t entry = m_index.EntryOf(k, HashOfName(k), keyOf);
        if (entry >= 0 && m_holders[static_cast<std::size_t>(entry)] < 0) {
            m_holders[static_cast<std::size_t>(entry)] = static_cast<std::int32_t>(row);
            if (name.size() <= m_folder.longestName && IsBareText(name)) {
                m_rowEntries[row] = entry;
            }
        } else if (entry < 0) {
            // No longer in the folder: its name stays free, and its rename will find no file.
            m_missing.emplace(std::string(k), static_cast<std::int32_t>(row));
        }
    }
    if (!m_folder.ignoresCase) {
        // A selected name is its own key; only the names of the other entries are kept, so a folder whose
        // files are all selected costs no second copy of their names.
        NameList others;
        for (std::size_t entry = 0; entry < count; ++entry) {
            if (m_holders[entry] < 0) {
                m_holders[entry] = ~static_cast<std::int32_t>(others.size());
                others.push_back(m_folder.names[entry]);
            }
        }
        // NOTE: a swap, not a move: moving an empty string into one keeps the latter's storage.
        std::swap(m_folder.names, others);
    }
}

std::string_view ForeseenRows::TakenName(std::size_t row) const {
    const auto at = std::lower_bound(m_taken.begin(), m_taken.end(), row,
                                     [](const Taken& taken, std::size_t wanted) { return taken.row < wanted; });
    if (at == m_taken.end() || at->row != row) {
        return {};
    }
    return std::string_view(m_takenNames).substr(at->offset, at->length);
}

std::string_view ForeseenRows::LeftAloneReason(std::size_t row) const {
    if (m_status[row] != PreviewStatus::LeftAlone) {
        return {};
    }
    const auto at = std::lower_bound(m_leftAlone.begin(), m_leftAlone.end(), row,
                                     [](const Taken& told, std::size_t wanted) { return told.row < wanted; });
    return at == m_leftAlone.end() || at->row != row ? std::string_view()
                                                     : std::string_view(m_reasons).substr(at->offset, at->length);
}

BatchForecast::~BatchForecast() = default;

// The folder as the batch changes it: the holder of each of the folder's names, and of each name that the
// batch has given that the folder did not hold. Every lookup is one read of the presence bits, and rarely a
// probe of the folder's table or a walk through a few names given.
class BatchForecast::Model final : public BatchModel {
  public:
    static constexpr std::int32_t kOther = -1; ///< holder of a name: an entry outside the selection
    static constexpr std::int32_t kFree = -2;  ///< nobody holds the name

    /// requests: how many requests the batch will be let make; the rows' names get room for that many.
    Model(const BatchForecast& forecast, ForeseenRows rows, std::size_t requests = SIZE_MAX)
        : requestsLeft(requests), m_forecast(forecast), m_index(forecast.m_index), m_state(*forecast.m_scratch),
          m_rows(std::move(rows)) {
        const std::size_t count = forecast.m_selection.size();
        m_rows.m_selection = forecast.m_selection;
        m_rows.m_names.clear();
        m_rows.m_taken.clear();
        m_rows.m_takenNames.clear();
        m_rows.m_leftAlone.clear();
        m_rows.m_reasons.clear();
        // Room for as many bytes as the selected names and a few more each: a batch that adds a little to
        // every name fills it without growing it. The first screen's rows need the room of their own names only.
        const std::size_t named = std::min(requests, count);
        m_rows.m_names.reserve(named == count ? forecast.m_selectionBytes + 8 * count
                                              : forecast.m_selectionBytes / count * named + 8 * named);
        m_rows.m_at.assign(count, ForeseenRows::Place{});
        m_rows.m_status.assign(count, PreviewStatus::Unchanged);
        m_state.own.resize(count);
        std::iota(m_state.own.begin(), m_state.own.end(), 0);
        m_state.others.clear();
        for (Index::Word& word : m_index.Words()) {
            word.beside = Given{};
        }
        m_state.extras.clear();
        m_state.extras.reserve(count); // one new name per file: a second pass alone grows it
        m_state.keys.clear();
    }

    /// Thrown at the request after the last one wanted, to stop the batch there.
    struct Enough {};
    std::size_t requestsLeft;
    const std::atomic<bool>* stop = nullptr;

    RenameOutcome RenameOrAsk(const CString& oldName, const CString& newName) override {
        return request(oldName, newName, kNotListed);
    }

    RenameOutcome RenameListedOrAsk(NameSpan names, std::size_t index, const CString& oldName,
                                    const CString& newName) override {
        return request(oldName, newName, names.SameNames(m_forecast.m_selection) ? index : kNotListed);
    }

    /// listed: the row whose listed name oldName was read from by the batch, or kNotListed.
    RenameOutcome request(const CString& oldName, const CString& newName, std::size_t listed) {
        if (requestsLeft == 0) {
            throw Enough{};
        }
        if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
            throw ForecastStopped{};
        }
        --requestsLeft;
        if (m_requests == nullptr) {
            return foresee(oldName, newName, listed);
        }
        m_why = PreviewStatus::Renamed;
        const RenameOutcome outcome = foresee(oldName, newName, listed);
        const bool same = oldName == newName;
        m_requests->push_back({oldName, newName, same && !Fails(m_why) ? PreviewStatus::Unchanged : m_why,
                               std::exchange(m_passStarts, false)});
        return outcome;
    }

    void TellRequests(std::vector<RenameRequest>* requests) { m_requests = requests; }

    void Expect(const CString& newName) override {
        std::string buffer;
        const std::string_view k = m_forecast.key(newName.str(), buffer);
        __builtin_prefetch(&m_index.WordAt(m_index.PresenceWord(HashOfName(k))));
    }

    void PassStarts() override { m_passStarts = true; }

    RenameOutcome foresee(const CString& oldName, const CString& newName, std::size_t listed) {
        // The new name's bits most likely lie outside the cache: they are asked for first, and the checks of
        // the old name and of validity run while they come.
        Name to = named(newName.str(), m_state.newKey);
        bool known = false;
        const Name from = holderOfOld(oldName, listed, known);
        const std::int32_t row = from.holder;
        if ((!known && !isValid(oldName)) || !isValid(newName)) {
            if (row != kFree) {
                return fail(row, PreviewStatus::Invalid);
            }
            // A selected file gone from the folder fails all the same. rename refuses a name that is no bare one
            // before it asks the system, which looks for the file before it weighs the new name's length.
            const bool lookedFor = isValid(oldName) && IsBareName(newName);
            return fail(missingRow(oldName), lookedFor ? PreviewStatus::Missing : PreviewStatus::Invalid);
        }
        if (row == kFree) {
            return fail(missingRow(oldName), PreviewStatus::Missing);
        }
        if (oldName == newName) {
            return RenameOutcome::Renamed;
        }
        // Most requests succeed: a row's new name is copied while the bits come, and taken back if it fails.
        const std::uint32_t at = row >= 0 ? append(newName.str()) : kNowhere;
        look(to);
        if (!from.Same(to)) {
            if (to.holder != kFree) {
                if (at != kNowhere) {
                    m_rows.m_names.resize(at);
                }
                return failTaken(row, to.holder >= 0 ? PreviewStatus::TakenBySelection : PreviewStatus::TakenByOther,
                                 newName.str());
            }
            setHolder(from, kFree);
            setHolder(to, row, at);
        }
        if (row >= 0) {
            bear(static_cast<std::size_t>(row), at, newName.str());
        }
        return RenameOutcome::Renamed;
    }

    void LeftAlone(const CString& oldName, const CString& reason) override {
        bool known = false;
        const std::int32_t row = holderOfOld(oldName, kNotListed, known).holder;
        if (row < 0 || m_rows.m_status[static_cast<std::size_t>(row)] != PreviewStatus::Unchanged) {
            return;
        }
        m_rows.m_status[static_cast<std::size_t>(row)] = PreviewStatus::LeftAlone;
        m_rows.m_leftAlone.push_back({static_cast<std::uint32_t>(row),
                                      static_cast<std::uint32_t>(m_rows.m_reasons.size()),
                                      static_cast<std::uint32_t>(reason.str().size())});
        m_rows.m_reasons.append(reason.str());
    }

    ForeseenRows Rows() && {
        if (m_rows.m_names.size() - m_live > m_live / 2) {
            compact();
        }
        // A second pass fails its rows in list order again, after the first pass's: put them in row order.
        const auto byRow = [](const ForeseenRows::Taken& a, const ForeseenRows::Taken& b) { return a.row < b.row; };
        std::sort(m_rows.m_taken.begin(), m_rows.m_taken.end(), byRow);
        std::stable_sort(m_rows.m_leftAlone.begin(), m_rows.m_leftAlone.end(), byRow);
        return std::move(m_rows);
    }

  private:
    static constexpr std::uint32_t kNowhere = UINT32_MAX;
    static constexpr std::size_t kNotListed = SIZE_MAX;

    /// Where a name stands: a name of the folder (entry), one the batch gave (extra), or neither.
    struct Name {
        std::int32_t holder = kFree;
        std::int32_t entry = -1;
        std::int32_t first = -1; ///< for an entry first held by a row: that row, whose holder is tracked in own
        std::int32_t extra = -1;
        std::uint64_t hash = 0;
        std::string_view key;

        bool Same(const Name& other) const {
            return (entry >= 0 && entry == other.entry) || (extra >= 0 && extra == other.extra);
        }
    };

    using Given = BatchForecast::Given;
    using Index = NameIndex<Given>;
    using Extra = Scratch::Extra;

    std::string_view keyOf(const Extra& extra) const {
        const std::string& keys = m_forecast.m_folder.ignoresCase ? m_state.keys : m_rows.m_names;
        return std::string_view(keys).substr(extra.offset, extra.length);
    }

    // The row takes the name that append put at offset; the names it bore before stay, as the keys of the names
    // it gave up, which later lookups still compare with. Whether the row changes is told here, while its listed
    // name is still in the cache from the batch's rule, rather than by a walk over every row at the end; a
    // failure already told stays.
    void bear(std::size_t row, std::uint32_t offset, std::string_view name) {
        ForeseenRows::Place& at = m_rows.m_at[row];
        m_live += name.size() - (at.offset == ForeseenRows::kOwnName ? 0 : at.length);
        at = {offset, static_cast<std::uint32_t>(name.size())};
        PreviewStatus& status = m_rows.m_status[row];
        if (!Fails(status)) {
            status = name == m_forecast.m_selection[row] ? PreviewStatus::Unchanged : PreviewStatus::Renamed;
        }
    }

    // Puts a name after the others in the rows' names; returns where.
    std::uint32_t append(std::string_view name) {
        std::string& names = m_rows.m_names;
        const std::uint32_t offset = offsetIn(names, name.size());
        if (names.size() + name.size() > names.capacity()) {
            // Half as much again, not twice: a buffer of names outgrown holds no more than a third unused.
            names.reserve(std::max(names.size() + name.size(), names.capacity() + names.capacity() / 2));
        }
        names.append(name);
        return offset;
    }

    // A batch that renamed files more than once leaves names no row bears: the rows keep only their own.
    void compact() {
        std::string names;
        names.reserve(m_rows.m_names.size() / 2);
        for (ForeseenRows::Place& at : m_rows.m_at) {
            if (at.offset != ForeseenRows::kOwnName) {
                const std::string_view name = std::string_view(m_rows.m_names).substr(at.offset, at.length);
                at.offset = static_cast<std::uint32_t>(names.size());
                names.append(name);
            }
        }
        m_rows.m_names = std::move(names);
    }

    // The batch asks for a selected name by the very list entry it walks: as long as that row is not renamed
    // it still bears its listed name (only its holder gives a name up), so the entry is known without a lookup,
    // and the name, read from the folder, is a valid one.
    Name holderOfOld(const CString& oldName, std::size_t listed, bool& known) {
        if (listed < m_forecast.m_selection.size()) {
            const std::size_t row = listed;
            const std::int32_t entry = m_forecast.m_rowEntries[row];
            if (m_rows.m_at[row].offset == ForeseenRows::kOwnName && entry >= 0) {
                Name name;
                name.holder = static_cast<std::int32_t>(row);
                name.entry = entry;
                name.first = name.holder; // the row was the entry's first holder, or it would have no entry
                known = true;
                return name;
            }
        }
        return find(oldName.str());
    }

    Name find(std::string_view text) {
        Name name = named(text, m_state.buffer);
        look(name);
        return name;
    }

    // The key and hash of a name not yet looked up; its bits are fetched meanwhile. buffer: where a folded key
    // is kept, as long as the name is.
    Name named(std::string_view text, std::string& buffer) const {
        Name name;
        name.key = m_forecast.key(text, buffer);
        name.hash = HashOfName(name.key);
        __builtin_prefetch(&m_index.WordAt(m_index.PresenceWord(name.hash)));
        return name;
    }

    // Where a name from named stands.
    void look(Name& name) {
        const Index::Word word = m_index.WordAt(m_index.PresenceWord(name.hash));
        if (Index::Present(word, name.hash)) {
            name.entry =
                m_index.Probe(name.key, name.hash, [this](std::size_t entry) { return m_forecast.keyOfEntry(entry); });
            if (name.entry >= 0) {
                name.first = m_forecast.m_holders[static_cast<std::size_t>(name.entry)];
                name.holder = holderOfEntry(name);
                return;
            }
        }
        // Most names a batch gives are new to it: one of their bits is clear, and no extra is read.
        const std::uint32_t given = givenMask(name.hash);
        if ((word.beside.bits & given) != given) {
            return;
        }
        const auto low = static_cast<std::uint32_t>(name.hash);
        for (std::int32_t index = word.beside.last; index >= 0;) {
            const Extra& extra = m_state.extras[static_cast<std::size_t>(index)];
            if (extra.hash == low && keyOf(extra) == name.key) {
                name.extra = index;
                name.holder = extra.holder;
                return;
            }
            index = extra.next;
        }
    }

    // The three bits of the given half of a word, which is half as wide as the folder's half: with a name given
    // for every file, four names share a word, and two bits each would let one lookup in fifty walk their list.
    // The third comes from the top of the low half, which picks a slot only in tables of a quarter billion.
    static std::uint32_t givenMask(std::uint64_t hash) {
        return (std::uint32_t{1} << ((hash >> 52) & 31)) | (std::uint32_t{1} << ((hash >> 58) & 31)) |
               (std::uint32_t{1} << ((hash >> 27) & 31));
    }

    // A folder's name first held by a row is tracked per row, in the order the batch walks the rows.
    std::int32_t holderOfEntry(const Name& name) const {
        if (name.first >= 0) {
            return m_state.own[static_cast<std::size_t>(name.first)];
        }
        const auto changed = m_state.others.find(name.entry);
        return changed == m_state.others.end() ? kOther : changed->second;
    }

    // at: where the name is in the rows' names when a row has just taken it, else kNowhere. Inlined in each
    // request, where the compiler left it a call: the call costs about what its common case does.
    [[gnu::always_inline]] void setHolder(const Name& name, std::int32_t holder, std::uint32_t at = kNowhere) {
        if (name.entry >= 0) {
            if (name.first >= 0) {
                m_state.own[static_cast<std::size_t>(name.first)] = holder;
            } else {
                m_state.others[name.entry] = holder;
            }
        } else if (name.extra >= 0) {
            m_state.extras[static_cast<std::size_t>(name.extra)].holder = holder;
        } else {
            // A name the batch gives for the first time: its key is kept, since a later lookup compares with it.
            // On a file system that minds letter case the key is the name itself, which the row has just taken.
            Given& given = m_index.WordAt(m_index.PresenceWord(name.hash)).beside;
            std::string& keys = m_forecast.m_folder.ignoresCase ? m_state.keys : m_rows.m_names;
            if (at == kNowhere || m_forecast.m_folder.ignoresCase) {
                at = offsetIn(keys, name.key.size());
                keys.append(name.key);
            }
            m_state.extras.push_back({at, static_cast<std::uint32_t>(name.key.size()), holder,
                                      static_cast<std::uint32_t>(name.hash), given.last});
            given.bits |= givenMask(name.hash);
            given.last = static_cast<std::int32_t>(m_state.extras.size() - 1);
        }
    }

    // The row of a selected file that is no longer in the folder under oldName, or kFree.
    std::int32_t missingRow(const CString& oldName) const {
        std::string buffer;
        const auto missing = m_forecast.m_missing.find(std::string(m_forecast.key(oldName.str(), buffer)));
        return missing == m_forecast.m_missing.end() ? kFree : missing->second;
    }

    bool isValid(const CString& name) const {
        return IsBareName(name) && name.str().size() <= m_forecast.m_folder.longestName;
    }

    // The name asked for is kept to be shown: "taken" alone leaves the user to guess which name that was.
    RenameOutcome failTaken(std::int32_t row, PreviewStatus why, std::string_view asked) {
        if (row >= 0 && !Fails(m_rows.m_status[static_cast<std::size_t>(row)])) {
            m_rows.m_taken.push_back({static_cast<std::uint32_t>(row),
                                      static_cast<std::uint32_t>(m_rows.m_takenNames.size()),
                                      static_cast<std::uint32_t>(asked.size())});
            m_rows.m_takenNames.append(asked);
        }
        return fail(row, why);
    }

    RenameOutcome fail(std::int32_t row, PreviewStatus why) {
        m_why = why;
        if (row >= 0 && !Fails(m_rows.m_status[static_cast<std::size_t>(row)])) {
            m_rows.m_status[static_cast<std::size_t>(row)] = why;
        }
        return RenameOutcome::NotRenamedGoOn;
    }

    const BatchForecast& m_forecast;
    Index& m_index;
    Scratch& m_state;
    ForeseenRows m_rows;    ///< per row: its name so far, and its first failure or whether it changes
    std::size_t m_live = 0; ///< bytes of the rows' names that rows bear now
    std::vector<RenameRequest>* m_requests = nullptr; ///< where every request goes, with its outcome, if anywhere
    PreviewStatus m_why = PreviewStatus::Renamed;     ///< the failure of the request being foreseen
    bool m_passStarts = false;                        ///< the next request is the first of a pass
};

ForeseenRows BatchForecast::Foresee(const std::function<void(const BatchContext&)>& batch, ForeseenRows reuse,
                                    std::vector<RenameRequest>* requests, const std::atomic<bool>* stop) const {
    Model model(*this, std::move(reuse));
    if (requests) {
        // Most batches ask once per file: a list grown by doubling would hold the old and the new copy at once.
        requests->reserve(requests->size() + m_selection.size());
    }
    model.TellRequests(requests);
    model.stop = stop;
    BatchContext context;
    context.model = &model;
    batch(context);
    return std::move(model).Rows();
}

ForeseenRows BatchForecast::ForeseeFirst(std::size_t requests, const std::function<void(const BatchContext&)>& batch,
                                         ForeseenRows reuse) const {
    Model model(*this, std::move(reuse), requests);
    BatchContext context;
    context.model = &model;
    try {
        batch(context);
    } catch (const Model::Enough&) {
        // The rows wanted are known; the batch's own storage went with the stack it unwound.
    }
    return std::move(model).Rows();
}

} // namespace corvane
