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

/// The names a batch walks, read where they lie: in a NameList, or in an array of strings such as tests and a
/// pass over names changed in place hand over. Reading a name costs one branch and no copy; the names must
/// outlive the view.
class NameSpan {
  public:
    NameSpan() = default;
    NameSpan(const NameList& names) // NOLINT: a list is handed wherever names are taken
        : m_bytes(names.m_bytes.data()), m_ends(names.m_ends.data()), m_size(names.size()) {}
    template <StringRun Range>
    NameSpan(const Range& names) // NOLINT: so are vectors and spans of strings
        : m_strings(std::data(names)), m_size(std::size(names)) {}

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::string_view operator[](std::size_t index) const {
        if (m_strings) {
            return m_strings[index].str();
        }
        const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
        return {m_bytes + begin, m_ends[index] - begin};
    }
    /// Whether both views read the very same names, not only equal ones.
    bool SameNames(const NameSpan& other) const {
        return m_size == other.m_size && m_strings == other.m_strings && m_ends == other.m_ends;
    }

  private:
    const CString* m_strings = nullptr;
    const char* m_bytes = nullptr;
    const std::uint32_t* m_ends = nullptr;
    std::size_t m_size = 0;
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
