// A growable array of strings, indexed from 0. The strings lie end to end in chunks of 64 KiB: a folder's
// worth of names costs their bytes and four more each, not a heap block apiece, and growing never copies
// them into a buffer twice the size.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CString.h"

namespace corvane {

class CStringArray {
  public:
    int Add(std::string_view item) {
        if (m_chunks.empty() || m_chunks.back().size() + item.size() > kChunk) {
            m_chunks.emplace_back().reserve(std::max(kChunk, item.size()));
        }
        std::string& chunk = m_chunks.back();
        m_starts.push_back(static_cast<std::uint32_t>((m_chunks.size() - 1) << kChunkBits | chunk.size()));
        chunk.append(item);
        if (!m_order.empty()) {
            m_order.push_back(static_cast<std::uint32_t>(m_starts.size() - 1));
        }
        return GetSize() - 1;
    }
    int Add(const CString& item) { return Add(std::string_view(item.str())); }
    int Add(const char* item) { return Add(std::string_view(item)); }

    int GetSize() const { return static_cast<int>(m_starts.size()); }
    /// The entry's bytes, valid until the array next changes.
    std::string_view View(int index) const {
        const auto i = static_cast<std::size_t>(index);
        const std::size_t stored = m_order.empty() ? i : m_order[i];
        const std::uint32_t start = m_starts[stored];
        const std::string& chunk = m_chunks[start >> kChunkBits];
        const std::size_t offset = start & (kChunk - 1);
        // An entry ends where the next one starts in the same chunk, or else where the chunk's bytes end.
        const bool nextHere =
            stored + 1 < m_starts.size() && (m_starts[stored + 1] >> kChunkBits) == (start >> kChunkBits);
        const std::size_t end = nextHere ? (m_starts[stored + 1] & (kChunk - 1)) : chunk.size();
        return std::string_view(chunk).substr(offset, end - offset);
    }
    CString GetAt(int index) const { return CString(View(index)); }
    CString operator[](int index) const { return GetAt(index); }

    void RemoveAll() {
        m_chunks.clear();
        m_chunks.shrink_to_fit();
        m_starts.clear();
        m_starts.shrink_to_fit();
        m_order.clear();
        m_order.shrink_to_fit();
    }
    void Reserve(int count) { m_starts.reserve(static_cast<std::size_t>(count)); }

    /// Puts the entries in the given order: entry k becomes the one that stood at order[k], which must name
    /// every entry once. The bytes stay where they are; only the order is kept.
    void Reorder(std::vector<std::uint32_t> order) {
        if (!m_order.empty()) {
            for (std::uint32_t& from : order) {
                from = m_order[from];
            }
        }
        m_order = std::move(order);
    }

  private:
    // A start is a chunk's number and a place in it; an entry longer than a chunk gets one of its own, at 0.
    static constexpr unsigned kChunkBits = 16;
    static constexpr std::size_t kChunk = std::size_t{1} << kChunkBits;

    std::vector<std::string> m_chunks;
    std::vector<std::uint32_t> m_starts; ///< where each stored entry starts
    std::vector<std::uint32_t> m_order;  ///< the stored entry at each index; empty while they are the same
};

} // namespace corvane
