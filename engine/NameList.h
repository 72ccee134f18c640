// Lists of names that cost their bytes rather than a string object each, and a view that reads the names of
// such a list or of an array of strings alike, for the batches and forecasts that walk a selection.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/NameBlocks.h"

namespace corvane {

/// Names one after another in one buffer: a folder's listing or a selection of a million names costs their
/// bytes and four more each, not a string object and a heap block each.
class NameList {
  public:
    NameList() = default;
    NameList(std::initializer_list<std::string_view> names); // NOLINT: a list of literals converts
    void push_back(std::string_view name);
    /// Room for count names of bytes in all, so that appending them moves none.
    void reserve(std::size_t count, std::size_t bytes);
    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    std::string_view operator[](std::size_t index) const {
        const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
        return {m_bytes.data() + begin, m_ends[index] - begin};
    }
    /// Folds the letter case of every name, as a case-insensitive file system compares names.
    void FoldLetterCase();
    /// Empties the list and gives its storage back, which clearing alone keeps.
    void Release();
    /// Gives back room reserved for names beyond an eighth more than the names take.
    void Fit();
    /// The names' bytes in all.
    std::size_t Bytes() const { return m_bytes.size(); }
    /// How much storage the list holds apart from itself, in bytes, whether or not it is in use.
    std::size_t Capacity() const {
        return m_bytes.capacity() + m_ends.capacity() * sizeof(std::uint32_t);
    }

    /// As the user interface's lists count and test.
    int GetCount() const { return static_cast<int>(size()); }
    bool IsEmpty() const { return empty(); }

  private:
    friend class NameSpan;

    // NOTE: not a string, whose few bytes of a short list would lie inside the list itself: a view stays valid
    // when the list is moved, as one of a vector does.
    std::vector<char> m_bytes;
    std::vector<std::uint32_t> m_ends; ///< where each name ends in m_bytes
};

/// A contiguous run of strings, which a view reads in place: a vector, a span, an array.
template <class Range>
concept StringRun = requires(const Range& names) {
    { std::data(names) } -> std::convertible_to<const CString*>;
    { std::size(names) } -> std::convertible_to<std::size_t>;
};

/// The names a batch walks, read where they lie: in a NameList, in an array of strings such as tests and a pass
/// over names changed in place hand over, or in the blocks of a list that lends them (some of its rows or all).
/// Reading a name costs a branch or two and no copy; the names must outlive the view.
class NameSpan {
  public:
    NameSpan() = default;
    NameSpan(const NameList& names) // NOLINT: a list is handed wherever names are taken
        : m_bytes(names.m_bytes.data()), m_ends(names.m_ends.data()), m_size(names.size()) {}
    template <StringRun Range>
    NameSpan(const Range& names) // NOLINT: so are vectors and spans of strings
        : m_strings(std::data(names)), m_size(std::size(names)) {}
    /// The names of rows (ascending) of blocks, or with no rows every name of them.
    NameSpan(const NameBlocks& blocks, const int* rows, std::size_t count)
        : m_blocks(blocks.blocks.data()), m_rows(rows), m_shift(blocks.shift), m_size(count) {}

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::string_view operator[](std::size_t index) const {
        if (m_strings) {
            return m_strings[index].str();
        }
        if (m_blocks) {
            const std::size_t row = m_rows ? static_cast<std::size_t>(m_rows[index]) : index;
            const NameBlock& block = m_blocks[row >> m_shift];
            const std::size_t k = row & ((std::size_t{1} << m_shift) - 1);
            const std::size_t begin = k == 0 ? 0 : block.ends[k - 1];
            return {block.bytes + begin, block.ends[k] - begin};
        }
        const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
        return {m_bytes + begin, m_ends[index] - begin};
    }
    /// Whether both views read the very same names, not only equal ones.
    bool SameNames(const NameSpan& other) const {
        return m_size == other.m_size && m_strings == other.m_strings && m_ends == other.m_ends &&
               m_blocks == other.m_blocks && m_rows == other.m_rows;
    }

  private:
    const CString* m_strings = nullptr;
    const char* m_bytes = nullptr;
    const std::uint32_t* m_ends = nullptr;
    const NameBlock* m_blocks = nullptr;
    const int* m_rows = nullptr;
    unsigned m_shift = 0;
    std::size_t m_size = 0;
};

/// The names a dialog is given: read in place from the list they were chosen in, which must not change until
/// they are let go, or copied where that list cannot lend them.
class NameSelection {
  public:
    NameSelection() = default;
    /// The names of rows (ascending, each once) of blocks.
    NameSelection(NameBlocks blocks, std::vector<int> rows);
    explicit NameSelection(NameList copy) : m_copy(std::move(copy)) {}

    NameSpan View() const;
    operator NameSpan() const { return View(); } // NOLINT: handed wherever names are taken

    std::size_t size() const { return m_lent ? m_count : m_copy.size(); }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t index) const { return View()[index]; }
    int GetCount() const { return static_cast<int>(size()); }
    bool IsEmpty() const { return empty(); }
    /// How much storage the selection holds apart from itself, in bytes, names lent to it not counted.
    std::size_t Capacity() const;
    /// Empties the selection and gives its storage back; a list that lent its names may change after.
    void Release();

  private:
    bool m_lent = false;
    NameBlocks m_blocks;
    std::vector<int> m_rows; ///< empty when every row is selected
    std::size_t m_count = 0;
    NameList m_copy;
};

/// Takes names; returns a list of them.
NameList ListOf(NameSpan names);
/// Takes names; returns them as strings, for a batch that changes them in place as it goes.
std::vector<CString> StringsOf(NameSpan names);

/// A string that a batch's rule reads a name from, filled again for each name: a loop over a million names
/// makes no string per name.
inline const CString& Fill(CString& buffer, std::string_view name) {
    buffer.str().assign(name);
    return buffer;
}

} // namespace corvane
