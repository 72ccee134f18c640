// The entries of a list box: appended, or inserted in sorted place, and read by row, all fast for lists of
// a million entries. A single vector would move half the list for every sorted insertion, and a string
// object per entry would cost more than most names: each block keeps its entries' bytes end to end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/NameBlocks.h"

namespace corvane::ui {

class EntryList {
  public:
    using Less = bool (*)(std::string_view, std::string_view);

    int Size() const { return m_size; }
    /// The entry's bytes, valid until the list next changes.
    std::string_view At(int row) const;
    /// Appends text; returns its row.
    int Append(std::string_view text);
    /// The row InsertSorted would give text: after every entry that is not greater under less.
    int SortedRow(std::string_view text, Less less) const;
    /// Inserts text at SortedRow; returns that row.
    int InsertSorted(std::string_view text, Less less);
    void Clear();
    /// The entries' bytes where the list keeps them, valid until the list next changes, when every block but
    /// the last is full, as a list only appended to keeps them; nothing otherwise.
    std::optional<NameBlocks> InPlace() const;

  private:
    struct Block {
        std::string bytes;
        std::vector<std::uint32_t> ends; ///< where each entry ends in bytes
        std::size_t Count() const { return ends.size(); }
        std::string_view Entry(std::size_t k) const {
            const std::uint32_t start = k == 0 ? 0 : ends[k - 1];
            return std::string_view(bytes).substr(start, ends[k] - start);
        }
        void Insert(std::size_t k, std::string_view text);
    };

    /// The block that takes text, and its place there.
    std::pair<std::size_t, std::size_t> sortedPlace(std::string_view text, Less less) const;
    int blockStart(std::size_t block) const;
    void splitIfFull(std::size_t block);
    void seal(Block& block);

    std::vector<Block> m_blocks;
    mutable std::vector<int> m_starts; ///< first row of each block, rebuilt after a change
    mutable bool m_startsKnown = true;
    int m_size = 0;
};

} // namespace corvane::ui
