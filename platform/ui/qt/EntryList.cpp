#include "platform/ui/qt/EntryList.h"

#include <algorithm>

namespace corvane::ui {

namespace {
// Blocks split when they pass this size, so an insertion moves at most this many entries.
constexpr std::size_t kBlockLimit = 1024;
} // namespace

const CString& EntryList::At(int row) const {
    if (!m_startsKnown) {
        m_starts.resize(m_blocks.size());
        int start = 0;
        for (std::size_t b = 0; b < m_blocks.size(); ++b) {
            m_starts[b] = start;
            start += static_cast<int>(m_blocks[b].size());
        }
        m_startsKnown = true;
    }
    const auto block =
        static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), row) - m_starts.begin() - 1);
    return m_blocks[block][static_cast<std::size_t>(row - m_starts[block])];
}

int EntryList::Append(const CString& text) {
    if (m_blocks.empty() || m_blocks.back().size() >= kBlockLimit) {
        m_blocks.emplace_back().reserve(kBlockLimit);
    }
    m_blocks.back().push_back(text);
    m_startsKnown = false;
    return m_size++;
}

std::pair<std::size_t, std::size_t> EntryList::sortedPlace(const CString& text, Less less) const {
    // The first block whose last entry is greater takes the text; past every block, the last one does.
    auto block = static_cast<std::size_t>(
        std::partition_point(m_blocks.begin(), m_blocks.end(),
                             [&](const std::vector<CString>& b) { return !less(text, b.back()); }) -
        m_blocks.begin());
    block = std::min(block, m_blocks.size() - 1);
    const std::vector<CString>& entries = m_blocks[block];
    const auto place = std::upper_bound(entries.begin(), entries.end(), text, less);
    return {block, static_cast<std::size_t>(place - entries.begin())};
}

int EntryList::SortedRow(const CString& text, Less less) const {
    if (m_blocks.empty()) {
        return 0;
    }
    const auto [block, place] = sortedPlace(text, less);
    return blockStart(block) + static_cast<int>(place);
}

int EntryList::InsertSorted(const CString& text, Less less) {
    if (m_blocks.empty()) {
        return Append(text);
    }
    const auto [block, place] = sortedPlace(text, less);
    const int row = blockStart(block) + static_cast<int>(place);
    std::vector<CString>& entries = m_blocks[block];
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(place), text);
    ++m_size;
    m_startsKnown = false;
    splitIfFull(block);
    return row;
}

void EntryList::Clear() {
    m_blocks.clear();
    m_starts.clear();
    m_startsKnown = true;
    m_size = 0;
}

int EntryList::blockStart(std::size_t block) const {
    int start = 0;
    for (std::size_t b = 0; b < block; ++b) {
        start += static_cast<int>(m_blocks[b].size());
    }
    return start;
}

void EntryList::splitIfFull(std::size_t block) {
    std::vector<CString>& full = m_blocks[block];
    if (full.size() <= 2 * kBlockLimit) {
        return;
    }
    std::vector<CString> upper(std::make_move_iterator(full.begin() + static_cast<std::ptrdiff_t>(kBlockLimit)),
                               std::make_move_iterator(full.end()));
    full.resize(kBlockLimit);
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(upper));
}

} // namespace corvane::ui
