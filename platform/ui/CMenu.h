// A window's system menu: the toolkit's entries followed by those the program appends.
#pragma once

#include <vector>

#include "platform/core/CString.h"
#include "platform/ui/Types.h"

namespace corvane {

class CMenu {
  public:
    struct Item {
        UINT flags; ///< MF_STRING or MF_SEPARATOR
        UINT id;
        CString text; ///< '&' marks the underlined letter
    };

    /// Appends a separator (MF_SEPARATOR) or a text item (MF_STRING) whose command reaches OnSysCommand.
    bool AppendMenu(UINT flags, UINT id = 0, const CString& text = {});
    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    const std::vector<Item>& Items() const { return m_items; }

  private:
    std::vector<Item> m_items;
};

} // namespace corvane
