// A window's system menu: the toolkit's entries followed by those the program appends.
#pragma once

#include <vector>

#include "platform/core/CString.h"
#include "platform/ui/Types.h"

namespace corvane {

class CMenu {
  public:
    struct Item {
        UINT flags; ///< MF_STRING or MF_SEPARATOR, with MF_GRAYED for an item that cannot be chosen
        UINT id;
        CString text;           ///< '&' marks the underlined letter; after a tab, the key that chooses it
        bool checkable = false; ///< shown with a check box, ticked while flags hold MF_CHECKED
    };

    /// Appends a separator (MF_SEPARATOR) or a text item (MF_STRING) whose command reaches OnSysCommand.
    bool AppendMenu(UINT flags, UINT id = 0, const CString& text = {});
    /// Gives the item with command id a new text and state (MF_GRAYED or MF_ENABLED); false without one.
    bool ModifyMenu(UINT id, UINT flags, const CString& text);
    /// Ticks (MF_CHECKED) or clears (MF_UNCHECKED) the item with command id, which shows a check box from now
    /// on; false when there is none.
    bool CheckMenuItem(UINT id, UINT flags);
    /// Greys or enables the item with command id; false when there is none.
    bool EnableMenuItem(UINT id, UINT flags);
    int GetMenuItemCount() const { return static_cast<int>(m_items.size()); }
    const std::vector<Item>& Items() const { return m_items; }

  private:
    std::vector<Item> m_items;
};

} // namespace corvane
