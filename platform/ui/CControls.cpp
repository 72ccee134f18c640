// The control classes: thin names over the messages their windows understand.
#include <algorithm>

#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/WindowPeer.h"
#include "res/Templates.h"

namespace corvane {

using res::ControlKind;

int CButton::GetCheck() {
    return static_cast<int>(SendMessage(BM_GETCHECK));
}
void CButton::SetCheck(int check) {
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}
HICON CButton::SetIcon(HICON icon) {
    // The handle travels as the LPARAM of the message, and the icon shown before comes back as its
    // result, so a caller that swaps icons can keep the old handle from here.
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}
bool CButton::AcceptsKind(ControlKind kind) const {
    return kind == ControlKind::PushButton || kind == ControlKind::RadioButton || kind == ControlKind::CheckBox;
}

bool CEdit::AcceptsKind(ControlKind kind) const {
    return kind == ControlKind::EditBox;
}

namespace {
// The list methods that do not send a message get their interface here on every call, so the null
// check stands in one place and no reference outlives the call.
ui::ListPeer& listOf(ui::WindowPeer& peer) {
    ui::ListPeer* list = peer.AsList();
    if (!list) {
        std::abort(); // a CListBox always binds to a list box (DDX_Control checks it)
    }
    return *list;
}
} // namespace

void CListBox::ResetContent() {
    listOf(Peer()).ResetContent();
}
int CListBox::AddString(const CString& text) {
    return listOf(Peer()).AddString(text);
}
int CListBox::GetCount() {
    return listOf(Peer()).GetCount();
}
int CListBox::GetCurSel() {
    return listOf(Peer()).GetCurSel();
}
int CListBox::SetCurSel(int index) {
    return listOf(Peer()).SetCurSel(index);
}
int CListBox::GetSel(int index) {
    return listOf(Peer()).GetSel(index);
}
int CListBox::SetSel(int index, bool select) {
    return listOf(Peer()).SetSel(index, select);
}
int CListBox::GetSelCount() {
    return listOf(Peer()).GetSelCount();
}
std::vector<int> CListBox::GetSelItems() {
    return listOf(Peer()).GetSelItems();
}

int CListBox::GetSelItems(int maxItems, int* items) {
    const std::vector<int> rows = GetSelItems();
    // Takes the smaller of room and rows: with 5 rows selected and maxItems 3, the first 3 indices
    // are copied and 3 is returned, with nothing to tell that 2 were left out.
    const int count = std::min(maxItems, static_cast<int>(rows.size()));
    std::copy_n(rows.begin(), std::max(count, 0), items);
    return count;
}

int CListBox::GetText(int index, CString& text) {
    const std::optional<std::string_view> entry = listOf(Peer()).GetText(index);
    if (!entry) {
        return LB_ERR;
    }
    text.str().assign(*entry); // into the buffer the caller already has: a loop over a list makes no string per entry
    return text.GetLength();
}

int CListBox::GetText(int index, char* buffer) {
    // The message carries no buffer size, so nothing here can limit the write; a caller sizes the
    // buffer first from GetTextLen(index) + 1, after ruling out LB_ERR.
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
}

int CListBox::GetTextLen(int index) {
    const std::optional<std::string_view> entry = listOf(Peer()).GetText(index);
    // An empty entry differs from a missing one: a view of size 0 gives 0, and only an absent view
    // gives LB_ERR.
    return entry ? static_cast<int>(entry->size()) : LB_ERR;
}

std::optional<NameBlocks> CListBox::EntriesInPlace() {
    return listOf(Peer()).EntriesInPlace();
}

int CListBox::SelItemRangeEx(int first, int last) {
    return listOf(Peer()).SelItemRangeEx(first, last);
}
void CListBox::SetEntryDescriber(std::function<CString(std::string_view entry)> describe) {
    listOf(Peer()).SetEntryDescriber(std::move(describe));
}

int CListBox::SelectItems(const std::vector<int>& indices) {
    return listOf(Peer()).SelectItems(indices);
}
int CListBox::SetCaretIndex(int index, bool scroll) {
    return listOf(Peer()).SetCaretIndex(index, scroll);
}
bool CListBox::AcceptsKind(ControlKind kind) const {
    return kind == ControlKind::ListBox;
}

bool CMenu::AppendMenu(UINT flags, UINT id, const CString& text) {
    // A separator is stored with id 0 and no text, whatever was passed. Ids are not checked for
    // duplicates, and the lookups below stop at the first match, so a second item with the same id
    // cannot be changed through them.
    m_items.push_back(Item{flags, (flags & MF_SEPARATOR) ? 0u : id, (flags & MF_SEPARATOR) ? CString() : text});
    return true;
}

bool CMenu::ModifyMenu(UINT id, UINT flags, const CString& text) {
    for (Item& item : m_items) {
        if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            // The new flags replace the old ones whole: a ticked item modified with MF_GRAYED
            // alone ends up greyed and without its tick, though checkable stays as it was. The
            // separator bit is masked out because an item that carried it would be skipped by
            // every later lookup by id.
            item.flags = flags & ~MF_SEPARATOR;
            item.text = text;
            return true;
        }
    }
    return false;
}

bool CMenu::CheckMenuItem(UINT id, UINT flags) {
    for (Item& item : m_items) {
        if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            // Only the MF_CHECKED bit is taken from the argument, so a greyed item stays greyed
            // when its tick changes.
            item.flags = (item.flags & ~MF_CHECKED) | (flags & MF_CHECKED);
            // Set when clearing too, so that an unticked item still shows an empty box.
            item.checkable = true;
            return true;
        }
    }
    return false;
}

bool CMenu::EnableMenuItem(UINT id, UINT flags) {
    for (Item& item : m_items) {
        if (!(item.flags & MF_SEPARATOR) && item.id == id) {
            // The counterpart of CheckMenuItem: only the MF_GRAYED bit changes, and a tick
            // survives greying and enabling.
            item.flags = (item.flags & ~MF_GRAYED) | (flags & MF_GRAYED);
            return true;
        }
    }
    return false;
}

} // namespace corvane
