#include "engine/Preview.h"

#include <unordered_set>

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
        const std::unordered_set<std::string_view> listed(folder.names.begin(), folder.names.end());
        for (const std::string& name : folder.names) {
            std::string flipped = name;
            for (char& ch : flipped) {
                if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')) {
                    ch = static_cast<char>(ch ^ 0x20);
                }
            }
            if (flipped != name && !listed.contains(flipped)) {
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

} // namespace

std::string BatchForecast::key(std::string_view name) const {
    std::string text(name);
    if (m_folder.ignoresCase) {
        for (char& ch : text) {
            ch = folded(ch);
        }
    }
    return text;
}

BatchForecast::BatchForecast(FolderSnapshot folder, std::span<const CString> selection)
    : m_folder(std::move(folder)), m_selection(selection) {
    m_keys.reserve(m_folder.names.size());
    for (const std::string& name : m_folder.names) {
        m_keys.push_back(key(name));
    }
    m_holders.reserve(m_keys.size());
    for (const std::string& k : m_keys) {
        m_holders.emplace(k, kOther);
    }
    for (std::size_t row = 0; row < m_selection.size(); ++row) {
        const auto held = m_holders.find(key(m_selection[row].str()));
        if (held != m_holders.end() && held->second == kOther) {
            held->second = static_cast<std::int32_t>(row);
        } else if (held == m_holders.end()) {
            // No longer in the folder: its name stays free, and its rename will find no file.
            m_missing.emplace(key(m_selection[row].str()), static_cast<std::int32_t>(row));
        }
    }
    // The folder's names are no longer needed: the keys hold them as the file system looks them up.
    m_folder.names = {};
}

// The folder as the batch changes it: the names at the start, and what the requests so far have moved.
class BatchForecast::Model final : public BatchModel {
  public:
    explicit Model(const BatchForecast& forecast)
        : m_forecast(forecast), m_current(forecast.m_selection.begin(), forecast.m_selection.end()),
          m_failure(forecast.m_selection.size(), PreviewStatus::Unchanged) {
        m_moved.reserve(2 * forecast.m_selection.size());
    }

    RenameOutcome RenameOrAsk(const CString& oldName, const CString& newName) override {
        const std::string oldKey = m_forecast.key(oldName.str());
        const std::int32_t row = holderOf(oldKey);
        if (!isValid(oldName) || !isValid(newName)) {
            return fail(row, PreviewStatus::Invalid);
        }
        if (row == kFree) {
            const auto missing = m_forecast.m_missing.find(oldKey);
            return fail(missing == m_forecast.m_missing.end() ? kFree : missing->second, PreviewStatus::Missing);
        }
        if (oldName == newName) {
            return RenameOutcome::Renamed;
        }
        std::string newKey = m_forecast.key(newName.str());
        if (newKey != oldKey) {
            const std::int32_t holder = holderOf(newKey);
            if (holder != kFree) {
                return fail(row, holder >= 0 ? PreviewStatus::TakenBySelection : PreviewStatus::TakenByOther);
            }
            m_moved[oldKey] = kFree;
            m_moved[std::move(newKey)] = row;
        }
        if (row >= 0) {
            m_current[static_cast<std::size_t>(row)] = newName;
        }
        return RenameOutcome::Renamed;
    }

    std::vector<PreviewRow> Rows() && {
        std::vector<PreviewRow> rows(m_current.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].status = m_failure[i] != PreviewStatus::Unchanged    ? m_failure[i]
                             : m_current[i] == m_forecast.m_selection[i] ? PreviewStatus::Unchanged
                                                                         : PreviewStatus::Renamed;
            rows[i].newName = std::move(m_current[i]);
        }
        return rows;
    }

  private:
    std::int32_t holderOf(const std::string& k) const {
        if (const auto moved = m_moved.find(k); moved != m_moved.end()) {
            return moved->second;
        }
        const auto held = m_forecast.m_holders.find(k);
        return held == m_forecast.m_holders.end() ? kFree : held->second;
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
    std::vector<CString> m_current;                        ///< each row's name at this point of the batch
    std::vector<PreviewStatus> m_failure;                  ///< each row's first failure, Unchanged for none
    std::unordered_map<std::string, std::int32_t> m_moved; ///< names the batch has taken or given up
};

std::vector<PreviewRow> BatchForecast::Foresee(const std::function<void()>& batch) const {
    Model model(*this);
    {
        const BatchModelScope scope(model);
        batch();
    }
    return std::move(model).Rows();
}

} // namespace corvane
