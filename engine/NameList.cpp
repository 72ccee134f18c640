/*
 * Stores many names as one run of bytes plus the 32-bit end of each, so a list needs two buffers
 * rather than one per name. A selection built with rows refers to blocks of names through them;
 * one without rows answers from its own copy. The last two functions turn either view into names
 * that stand alone.
 */
#include "engine/NameList.h"

#include <stdexcept>

#include "platform/core/Unicode.h"

namespace corvane {

NameList::NameList(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        push_back(name);
    }
}

void NameList::push_back(std::string_view name) {
    // The ends are 32 bits wide: four gigabytes of names is past any folder.
    if (m_bytes.size() + name.size() >= UINT32_MAX) {
        // Thrown before either vector changes, so the list stays as it was.
        throw std::length_error("too many names for one list");
    }
    m_bytes.insert(m_bytes.end(), name.begin(), name.end());
    // Adding ab and then cde leaves ends 2 and 5; an empty name repeats the end before it.
    m_ends.push_back(static_cast<std::uint32_t>(m_bytes.size()));
}

void NameList::reserve(std::size_t count, std::size_t bytes) {
    m_ends.reserve(count);
    m_bytes.reserve(bytes);
}

void NameList::FoldLetterCase() {
    // ASCII folds byte for byte, so the ends stay right.
    if (IsAscii(std::string_view(m_bytes.data(), m_bytes.size()))) {
        for (char& ch : m_bytes) {
            ch = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch | 0x20) : ch;
        }
        return;
    }
    // Folding can change a name's length (ẞ is ss), so the names are laid out again.
    NameList folded;
    std::string buffer;
    for (std::size_t i = 0; i < size(); ++i) {
        folded.push_back(corvane::FoldLetterCase((*this)[i], buffer));
    }
    *this = std::move(folded);
}

void NameList::Release() {
    std::vector<char>().swap(m_bytes);
    std::vector<std::uint32_t>().swap(m_ends);
}

void NameList::Fit() {
    // Slack up to an eighth stays: with 800 bytes used, a capacity of 900 is kept and 901 is
    // shrunk.
    if (m_bytes.capacity() - m_bytes.size() > m_bytes.size() / 8) {
        m_bytes.shrink_to_fit();
    }
    if (m_ends.capacity() - m_ends.size() > m_ends.size() / 8) {
        m_ends.shrink_to_fit();
    }
}

// Members initialise in declaration order: m_lent must come before m_rows, which empties rows, and
// m_count after it.
NameSelection::NameSelection(NameBlocks blocks, std::vector<int> rows)
    : m_lent(!rows.empty()), m_blocks(std::move(blocks)), m_rows(std::move(rows)), m_count(m_rows.size()) {
    if (!m_lent) {
        std::vector<NameBlock>().swap(m_blocks.blocks);
    } else if (m_count == m_blocks.count) {
        // Every row, each once: the rows are 0, 1, 2 ... and a million of them need not be kept.
        std::vector<int>().swap(m_rows);
    }
}

NameSpan NameSelection::View() const {
    if (!m_lent) {
        return m_copy;
    }
    // Null stands for every row, as the constructor dropped the full list.
    return NameSpan(m_blocks, m_rows.empty() ? nullptr : m_rows.data(), m_count);
}

std::size_t NameSelection::Capacity() const {
    return m_blocks.blocks.capacity() * sizeof(NameBlock) + m_rows.capacity() * sizeof(int) + m_copy.Capacity();
}

void NameSelection::Release() {
    // View now gives the emptied copy.
    m_lent = false;
    std::vector<NameBlock>().swap(m_blocks.blocks);
    m_blocks.count = 0;
    std::vector<int>().swap(m_rows);
    m_count = 0;
    m_copy.Release();
}

NameList ListOf(NameSpan names) {
    // Summing first lets the list reserve its bytes once.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        bytes += names[i].size();
    }
    NameList list;
    list.reserve(names.size(), bytes);
    for (std::size_t i = 0; i < names.size(); ++i) {
        list.push_back(names[i]);
    }
    return list;
}

std::vector<CString> StringsOf(NameSpan names) {
    std::vector<CString> strings;
    strings.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        strings.emplace_back(names[i]);
    }
    return strings;
}

} // namespace corvane
