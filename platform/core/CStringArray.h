// A growable array of strings, indexed from 0.
#pragma once

#include <vector>

#include "platform/core/CString.h"

namespace corvane {

class CStringArray {
  public:
    int Add(const CString& item) {
        m_items.push_back(item);
        return static_cast<int>(m_items.size()) - 1;
    }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    const CString& GetAt(int index) const { return m_items[static_cast<std::size_t>(index)]; }
    void SetAt(int index, const CString& item) { m_items[static_cast<std::size_t>(index)] = item; }
    CString& operator[](int index) { return m_items[static_cast<std::size_t>(index)]; }
    const CString& operator[](int index) const { return GetAt(index); }
    void RemoveAll() { m_items.clear(); }
    void Reserve(int count) { m_items.reserve(static_cast<std::size_t>(count)); }

    std::vector<CString>& Items() { return m_items; }
    const std::vector<CString>& Items() const { return m_items; }

  private:
    std::vector<CString> m_items;
};

} // namespace corvane
