// List boxes. Entries keep their exact bytes; the program's own calls never notify LBN_SELCHANGE.
#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/NameBlocks.h"
#include "platform/ui/CWnd.h"

namespace corvane {

class CListBox : public CWnd {
  public:
    /// LB_RESETCONTENT: removes every entry, and so the selection.
    void ResetContent();
    /// LB_ADDSTRING: appends, or inserts in sorted place (case-insensitive) when the list sorts itself.
    /// Returns the index of the new entry.
    int AddString(const CString& text);
    /// LB_GETCOUNT.
    int GetCount();
    /// LB_GETCURSEL: the selected entry of a single-selection list, the focused entry of an extended one;
    /// LB_ERR when there is none.
    int GetCurSel();
    /// LB_SETCURSEL: selects index alone (-1 selects nothing); LB_ERR when index is out of range.
    int SetCurSel(int index);
    /// LB_GETSEL: nonzero when the entry is selected.
    int GetSel(int index);
    /// LB_SETSEL: selects or deselects one entry of an extended list (-1: every entry).
    int SetSel(int index, bool select = true);
    /// LB_GETSELCOUNT.
    int GetSelCount();
    /// LB_GETSELITEMS: up to maxItems selected indices, ascending, into items; returns how many.
    int GetSelItems(int maxItems, int* items);
    std::vector<int> GetSelItems();
    /// LB_GETTEXT: the entry's exact bytes; LB_ERR (and text unchanged) for an index out of range.
    int GetText(int index, CString& text);
    /// LB_GETTEXT into a buffer that must hold the entry and a terminating zero; returns the length.
    int GetText(int index, char* buffer);
    int GetTextLen(int index);
    /// Every entry's bytes where the list keeps them, for reading without a copy: valid until the list next
    /// changes, and readable from any thread until then. Nothing when the list does not keep them in equal
    /// blocks (a list that sorts itself may not); copy the entries then.
    std::optional<NameBlocks> EntriesInPlace();
    /// LB_SELITEMRANGEEX: selects first..last (limited to the last entry); first > last deselects last..first.
    int SelItemRangeEx(int first, int last);
    /// Gives each entry a description, formed from its text, that its tooltip shows and screen readers read
    /// as its name; an entry whose description is empty keeps its text for both.
    void SetEntryDescriber(std::function<CString(std::string_view entry)> describe);
    /// Selects every entry of indices (ascending) in one change; the others keep their state. LB_ERR when
    /// the list is not an extended one or an index is out of range (nothing changes then).
    int SelectItems(const std::vector<int>& indices);
    /// LB_SETCARETINDEX: makes index the focused entry, from which Shift extends a selection, leaving the
    /// selection as it is. With scroll, an entry that is not shown is brought to the top row (as far as the list
    /// scrolls), so that the entries after it show too. LB_ERR for an index out of range. NOTE: a list that does
    /// not show yet scrolls to its focused entry, just enough, when it comes up; call it once the window shows.
    int SetCaretIndex(int index, bool scroll = true);

  protected:
    bool AcceptsKind(res::ControlKind kind) const override;
};

} // namespace corvane
