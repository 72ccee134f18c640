// The entries of a list box: appended, or inserted in sorted place, and read by row, all fast for lists of
// 100,000 entries. A single vector would move half the list for every sorted insertion.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/CString.h"

namespace corvane::ui {

class EntryList {
  public:
    using Less = bool (*)(const CString&, const CString&);

    int Size() const { return m_size; }
    const CString& At(int row) const;
    /// Appends text; returns its row.
    int Append(const CString& text);
    /// The row InsertSorted would give text: after every entry that is not greater under less.
    int SortedRow(const CString& text, Less less) const;
    /// Inserts text at SortedRow; returns that row.
    int InsertSorted(const CString& text, Less less);
    void Clear();

  private:
    /// The block that takes text, and its place there.
    std::pair<std::size_t, std::size_t> sortedPlace(const CString& text, Less less) const;
    int blockStart(std::size_t block) const;
    void splitIfFull(std::size_t block);

    std::vector<std::vector<CString>> m_blocks;
    mutable std::vector<int> m_starts; ///< first row of each block, rebuilt after a change
    mutable bool m_startsKnown = true;
    int m_size = 0;
};

} // namespace corvane::ui
