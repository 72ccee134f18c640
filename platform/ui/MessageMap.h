// Message maps: a static table per class from (notification, control id) to a member function without
// arguments, looked up when the notification arrives.
#pragma once

#include <cstddef>
#include <span>

namespace corvane {

enum class Notification {
    Clicked,   ///< a push button, check box or radio button was clicked, by mouse or keyboard
    Change,    ///< an edit box's text changed, by the user or by the program
    KillFocus, ///< an edit box lost the keyboard focus
    SelChange, ///< the user changed a list box's selection
    Command,   ///< a command without a control (ID_HELP)
};

inline constexpr Notification BN_CLICKED = Notification::Clicked;
inline constexpr Notification EN_CHANGE = Notification::Change;
inline constexpr Notification EN_KILLFOCUS = Notification::KillFocus;
inline constexpr Notification LBN_SELCHANGE = Notification::SelChange;
inline constexpr Notification COMMAND = Notification::Command;

class CCmdTarget;

/// A message map seen without its class: the layer dispatches through it and checks its ids.
class MessageMapBase {
  public:
    virtual ~MessageMapBase() = default;
    /// Calls the handler for (code, id) on target; false when the map has none.
    virtual bool Dispatch(CCmdTarget& target, Notification code, int id) const = 0;
    virtual std::size_t Size() const = 0;
    virtual int IdAt(std::size_t index) const = 0;
    virtual Notification CodeAt(std::size_t index) const = 0;
};

template <class D> struct MessageEntry {
    Notification code;
    int id;
    void (D::*handler)();
};

/// A map over a static table of entries of class D. Declare the table inside D's GetMessageMap, where the
/// handlers are accessible:
///     static constexpr MessageEntry<CMyDlg> kEntries[] = {{BN_CLICKED, 1064, &CMyDlg::OnChange}};
///     static const MessageMap<CMyDlg> map(kEntries);
///     return map;
template <class D> class MessageMap final : public MessageMapBase {
  public:
    constexpr explicit MessageMap(std::span<const MessageEntry<D>> entries) : m_entries(entries) {}
    bool Dispatch(CCmdTarget& target, Notification code, int id) const override {
        for (const MessageEntry<D>& entry : m_entries) {
            if (entry.code == code && entry.id == id) {
                (static_cast<D&>(target).*entry.handler)();
                return true;
            }
        }
        return false;
    }
    std::size_t Size() const override { return m_entries.size(); }
    int IdAt(std::size_t index) const override { return m_entries[index].id; }
    Notification CodeAt(std::size_t index) const override { return m_entries[index].code; }

  private:
    std::span<const MessageEntry<D>> m_entries;
};

/// A map without entries.
class EmptyMessageMap final : public MessageMapBase {
  public:
    bool Dispatch(CCmdTarget&, Notification, int) const override { return false; }
    std::size_t Size() const override { return 0; }
    int IdAt(std::size_t) const override { return 0; }
    Notification CodeAt(std::size_t) const override { return Notification::Command; }
};

/// Anything that receives notifications through a message map.
class CCmdTarget {
  public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    /// The class's own map; the base has none.
    virtual const MessageMapBase& GetMessageMap() const;
};

} // namespace corvane
