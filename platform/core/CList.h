// An ordered list with appending at the tail, emptying, and a walk from head to tail.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace corvane {

template <typename T> class CList {
  public:
    void AddTail(const T& item) { m_items.push_back(item); }
    void AddTail(T&& item) { m_items.push_back(std::move(item)); }
    void RemoveAll() { m_items.clear(); }
    /// Room for count entries in all, so that appending them moves none.
    void Reserve(std::size_t count) { m_items.reserve(count); }
    int GetCount() const { return static_cast<int>(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }

    /// The entries from head to tail.
    std::span<const T> Items() const { return m_items; }
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

  private:
    std::vector<T> m_items;
};

} // namespace corvane
