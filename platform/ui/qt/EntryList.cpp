/*
 * Keeps list entries in blocks of packed bytes with end offsets, so that an insertion shifts
 * entries in one block only. Append fills the last block and opens another at 1024 entries;
 * InsertSorted searches for a block, then for a place in it, and splits the block once it passes
 * 2048. Both drop the row index, which At rebuilds on its next call. No block is left empty, and
 * the sorted search relies on that.
 */
#include "platform/ui/qt/EntryList.h"

#include <algorithm>

namespace corvane::ui {

namespace {
// Blocks split when they pass twice this size, so an insertion moves at most that many entries.
constexpr unsigned kBlockShift = 10;
constexpr std::size_t kBlockLimit = std::size_t{1} << kBlockShift;
} // namespace

// The new end starts out as the entry's start offset, then it and the later ends grow by the
// text's length: putting "x" between "ab" and "cde" turns ends 2, 5 into 2, 2, 5 and then 2, 3, 6.
void EntryList::Block::Insert(std::size_t k, std::string_view text) {
    const std::uint32_t start = k == 0 ? 0 : ends[k - 1];
    bytes.insert(start, text);
    const auto length = static_cast<std::uint32_t>(text.size());
    ends.insert(ends.begin() + static_cast<std::ptrdiff_t>(k), start);
    for (std::size_t e = k; e < ends.size(); ++e) {
        ends[e] += length;
    }
}

// The row must lie in [0, Size()). The last block that starts at or before it holds it: with
// starts 0, 1024 and 2048, row 1030 is entry 6 of block 1.
std::string_view EntryList::At(int row) const {
    if (!m_startsKnown) {
        m_starts.resize(m_blocks.size());
        int start = 0;
        for (std::size_t b = 0; b < m_blocks.size(); ++b) {
            m_starts[b] = start;
            start += static_cast<int>(m_blocks[b].Count());
        }
        m_startsKnown = true;
    }
    const auto block =
        static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), row) - m_starts.begin() - 1);
    return m_blocks[block].Entry(static_cast<std::size_t>(row - m_starts[block]));
}

std::optional<NameBlocks> EntryList::InPlace() const {
    NameBlocks lent;
    lent.shift = kBlockShift;
    lent.count = static_cast<std::size_t>(m_size);
    lent.blocks.reserve(m_blocks.size());
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
        if (b + 1 < m_blocks.size() && m_blocks[b].Count() != kBlockLimit) {
            return std::nullopt;
        }
        lent.blocks.push_back(NameBlock{m_blocks[b].bytes.data(), m_blocks[b].ends.data()});
    }
    return lent;
}

// A full block gives back what its buffers grew beyond its entries: a list of a million names keeps no
// slack of a million names' worth.
void EntryList::seal(Block& block) {
    block.bytes.shrink_to_fit();
    block.ends.shrink_to_fit();
}

int EntryList::Append(std::string_view text) {
    if (m_blocks.empty() || m_blocks.back().Count() >= kBlockLimit) {
        if (!m_blocks.empty()) {
            seal(m_blocks.back());
        }
        m_blocks.emplace_back().ends.reserve(kBlockLimit);
    }
    Block& last = m_blocks.back();
    last.bytes.append(text);
    last.ends.push_back(static_cast<std::uint32_t>(last.bytes.size()));
    m_startsKnown = false;
    return m_size++;
}

// Needs at least one block, which both callers check, and entries already sorted under the same
// less. Equal texts count as not greater, so a duplicate goes after those present: "c" into "a",
// "c", "c" gets place 3.
std::pair<std::size_t, std::size_t> EntryList::sortedPlace(std::string_view text, Less less) const {
    // The first block whose last entry is greater takes the text; past every block, the last one does.
    auto block = static_cast<std::size_t>(
        std::partition_point(m_blocks.begin(), m_blocks.end(),
                             [&](const Block& b) { return !less(text, b.Entry(b.Count() - 1)); }) -
        m_blocks.begin());
    block = std::min(block, m_blocks.size() - 1);
    const Block& entries = m_blocks[block];
    // upper_bound over the block's entries by position.
    std::size_t low = 0;
    std::size_t high = entries.Count();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (less(text, entries.Entry(middle))) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    return {block, low};
}

int EntryList::SortedRow(std::string_view text, Less less) const {
    if (m_blocks.empty()) {
        return 0;
    }
    const auto [block, place] = sortedPlace(text, less);
    return blockStart(block) + static_cast<int>(place);
}

int EntryList::InsertSorted(std::string_view text, Less less) {
    if (m_blocks.empty()) {
        return Append(text);
    }
    const auto [block, place] = sortedPlace(text, less);
    const int row = blockStart(block) + static_cast<int>(place);
    m_blocks[block].Insert(place, text);
    ++m_size;
    m_startsKnown = false;
    splitIfFull(block);
    return row;
}

void EntryList::Clear() {
    m_blocks.clear();
    m_blocks.shrink_to_fit();
    m_starts.clear();
    m_starts.shrink_to_fit();
    m_startsKnown = true;
    m_size = 0;
}

// Adds up the counts directly, since an insertion leaves m_starts stale and needs no start of a
// later block.
int EntryList::blockStart(std::size_t block) const {
    int start = 0;
    for (std::size_t b = 0; b < block; ++b) {
        start += static_cast<int>(m_blocks[b].Count());
    }
    return start;
}

void EntryList::splitIfFull(std::size_t block) {
    Block& full = m_blocks[block];
    if (full.Count() <= 2 * kBlockLimit) {
        return;
    }
    Block upper;
    // At 2049 entries the first 1024 stay and 1025 move up, their ends lowered by cut so that they
    // count from the new block's first byte.
    const std::uint32_t cut = full.ends[kBlockLimit - 1];
    upper.bytes.assign(full.bytes, cut);
    upper.ends.reserve(full.Count() - kBlockLimit);
    for (std::size_t k = kBlockLimit; k < full.Count(); ++k) {
        upper.ends.push_back(full.ends[k] - cut);
    }
    full.bytes.resize(cut);
    full.ends.resize(kBlockLimit);
    seal(full);
    // Comes last because inserting into m_blocks can move the blocks, after which the reference
    // full is no longer valid.
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(upper));
}

} // namespace corvane::ui
