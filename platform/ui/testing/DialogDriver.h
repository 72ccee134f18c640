// Drives real dialogs headless: each modal window that opens (dialogs and, when asked, message boxes)
// runs the next step the test queued, inside its own modal loop, and acts on controls by id as a person
// would. Message boxes are answered from a script; an unexpected box or dialog fails the test at once and
// is answered the safe way (No, Cancel), never as if the user had agreed.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/DialogUnits.h"
#include "tests/support/ScriptedMessageBoxes.h"

namespace corvane {
class CDialog;
namespace ui {
class DialogWindow;
}
} // namespace corvane

namespace corvane::testing {

enum class Modifier { None, Ctrl, Shift, CtrlShift };
enum class ListKey { Up, Down, Home, End, PageUp, PageDown, SelectAll };
enum class Key { Up, Down, Left, Right, Home, End, Space };

/// A window's client area as drawn, in 0xAARRGGBB pixels, row by row.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    bool operator==(const Image&) const = default;
};

/// What a screen reader is told about a window or a control (through the toolkit's accessibility interface).
struct AccessibleInfo {
    enum class Role {
        Dialog,
        Alert,
        PushButton,
        RadioButton,
        CheckBox,
        EditBox,
        List,
        Label,
        Grouping,
        Graphic,
        Other
    };
    Role role = Role::Other;
    std::string name;
    std::string description;
    /// The key that it tells activates the control ("Alt+P"), empty for none.
    std::string shortcut;
    bool checkable = false;
    bool checked = false;
};

/// One object of the accessible tree, as a screen reader meets it.
struct AccessibleNode {
    std::string role; ///< "dialog", "push button", "progress bar", "popup menu", "menu item", "label", ...
    std::string name;
    std::string description;
    std::string value;
    std::string accelerator; ///< the key that chooses it, such as "Alt+C"
    bool checkable = false;
    bool checked = false;
};

/// A row of a preview as its three columns show it.
struct PreviewRowText {
    std::string current;
    std::string newName; ///< a failing row's with its mark
    std::string why{};   ///< why it fails, or why the rule leaves it alone; else empty
    bool operator==(const PreviewRowText&) const = default;
};

/// An open modal window, seen by a step.
class DialogHandle {
  public:
    explicit DialogHandle(ui::DialogWindow& window) : m_window(&window) {}

    /// The template id; ui::IDD_MESSAGE_BOX (0) for a message box.
    unsigned TemplateId() const;
    CDialog& Dialog() const;
    /// False once the dialog has ended (EndDialog ran).
    bool IsOpen() const;
    CString Caption() const;

    // What the controls hold, by id.
    bool Has(int id) const;
    CString Text(int id) const;
    bool IsEnabled(int id) const;
    bool IsChecked(int id) const;
    /// The id of the control with the focus, 0 when none has it.
    int FocusedId() const;
    int ListCount(int id) const;
    /// The control's tooltip as UTF-8 bytes.
    CString ToolTip(int id) const;
    /// The list box's current entry (LB_GETCURSEL), -1 for none.
    int ListCurrent(int id) const;
    CString ListText(int id, int index) const;
    /// An entry as the list shows it (UTF-8).
    std::string ListDisplay(int id, int index) const;
    /// How far the list scrolls sideways, in pixels: 0 when every entry fits its width.
    int ListScrollWidth(int id) const;
    /// The first and the last entry that the list shows whole, as laid out now; (-1, -1) when it shows none.
    std::pair<int, int> ListShownRows(int id) const;
    /// The selected entries, ascending.
    std::vector<int> ListSelection(int id) const;
    /// The system menu's entries, or none when the window has no system menu.
    std::vector<CMenu::Item> SystemMenu() const;
    bool IsOwnerEnabled() const;
    /// Whether the window under this one (its owner) shows on the screen.
    bool IsOwnerVisible() const;

    /// The control's object name and accessible name, as accessibility tools see them.
    std::string ObjectName(std::size_t templateIndex) const;
    std::string AccessibleName(std::size_t templateIndex) const;
    /// The window and the control at this template index as screen readers see them.
    AccessibleInfo WindowAccessible() const;
    AccessibleInfo Accessible(std::size_t templateIndex) const;
    /// The access key that the control at this template index shows (a lower-case letter or digit), or 0.
    char AccessKey(std::size_t templateIndex) const;
    /// The tooltip that resting the mouse on entry index of a list box shows, or nothing.
    std::optional<std::string> ListToolTip(int id, int index) const;

    /// The size of the client area in pixels (x and y are 0).
    ui::PixelRect ClientRect() const;
    /// Where the control at this template index is, in pixels of the dialog's client area.
    ui::PixelRect Geometry(std::size_t templateIndex) const;
    /// The part of the control that shows something: a label's lines, a check box's or radio button's box
    /// and caption, the whole of other controls.
    ui::PixelRect ContentRect(std::size_t templateIndex) const;
    /// The width the control's caption needs in pixels (indicator and gap included for check boxes and
    /// radio buttons); 0 for controls without a caption.
    int NeededWidth(std::size_t templateIndex) const;
    /// The lines a label shows, as wrapped into its width, and how many fit into its height.
    std::vector<std::string> LabelLines(std::size_t templateIndex) const;
    int VisibleLabelLines(std::size_t templateIndex) const;

    // Mouse and keys.
    /// A left click in the middle of the control (the click moves the focus, as a dialog click does).
    void Click(int id);
    /// Puts the focus on the control as a click would, without clicking it.
    void Focus(int id);
    /// Clicks into the edit box and types text (UTF-8) at the caret, one key per character.
    void Type(int id, std::string_view text);
    /// Clicks into the edit box and pastes text at the caret in one go (Ctrl+V).
    void Paste(int id, std::string_view text);
    /// Clicks into the edit box, puts the caret at the end and presses Backspace count times.
    void Backspace(int id, int count = 1);
    /// Clicks into the edit box, selects everything and deletes it (one change).
    void ClearText(int id);
    void PressEnter();
    void PressEscape();
    void PressTab();
    void PressShiftTab();
    /// Space on the focused control.
    void PressSpace();
    /// A letter key (A to Z) with Ctrl and Shift as given, on the focused control, shortcuts first.
    void PressLetter(char letter, Modifier modifier);
    /// Function key F1 to F12 on the focused control, shortcuts first.
    void PressFunctionKey(int number);
    /// Alt+letter (A to Z, 0 to 9) as a person presses it: Alt down, the letter, then Alt up.
    void PressAlt(char letter);
    /// Only Alt, down or up, to the focused control.
    void HoldAlt(bool down);
    /// Moves the mouse over the window, no key held, through the window system as a real mouse does.
    void MoveMouse();
    /// A key on the focused control, with Ctrl and Shift as given.
    void PressKey(Key key, Modifier modifier = Modifier::None);
    /// Types text (UTF-8) into the focused control, one key per character, without clicking anywhere.
    void TypeKeys(std::string_view text);
    /// The window's close box.
    void CloseBox();
    /// A click on entry index of a list box, with Ctrl or Shift held as given.
    void ClickListItem(int id, int index, Modifier modifier = Modifier::None);
    /// A key in a list box (which gets the focus first).
    void PressListKey(int id, ListKey key, Modifier modifier = Modifier::None);
    /// Drops files or folders (paths on disk) on the window, as from a file manager.
    void DropFiles(const std::vector<std::string>& paths);
    /// Chooses an entry of the system menu; fails the test when the menu has no such entry.
    void ChooseSystemCommand(unsigned id);

    /// The client area as drawn now.
    Image Grab() const;
    /// Saves the client area as a PNG.
    bool SaveImage(const std::string& path) const;

    // The preview pane, read as it shows after any update still pending.
    bool HasPreview() const;
    /// Each row as the list shows it: current name, new name, why.
    std::vector<PreviewRowText> PreviewRows() const;
    /// The header of each column.
    std::vector<std::string> PreviewColumns() const;
    /// The row's cells as a screen reader reads them (current name, new name, outcome), from the accessible
    /// table the toolkit makes of the list.
    std::vector<std::string> PreviewAccessibleRow(int row) const;
    /// The window menu, opened as a right-click on the window opens it and found from the application's
    /// accessible root: the menu and then its entries (separators left out); the menu is closed again.
    std::vector<AccessibleNode> WindowMenuAccessibleTree();
    /// What a screen reader reads as the name of entry index of a list box.
    std::string ListEntryAccessibleName(int id, int index) const;
    /// The accessible object that has the focus: the current cell while the list has the focus; its name and
    /// its description, which reads the whole row.
    AccessibleInfo FocusedAccessible() const;
    /// True while the preview's list has the keyboard focus.
    bool PreviewHasFocus() const;
    /// The list's current row, -1 for none.
    int PreviewCurrentRow() const;
    /// Resizes the window as a person dragging its corner would, to a client area of this size (the window
    /// keeps within its smallest size); gives the size it took.
    ui::PixelRect ResizeTo(int width, int height);
    /// The sizes the window may be given by the person: smallest and largest client area.
    std::pair<ui::PixelRect, ui::PixelRect> SizeLimits() const;
    /// The rows that stand out as failing by colour.
    std::vector<int> PreviewHighlighted() const;
    /// The colours a preview cell is drawn in, as 0xAARRGGBB: its text and its background.
    std::pair<std::uint32_t, std::uint32_t> PreviewCellColours(int row, int column) const;
    std::string PreviewSummary() const;
    /// The preview's check box which (0 or 1) under its summary: its text, whether it is enabled and ticked;
    /// a click on it as a person's.
    std::string PreviewChoiceText(int which) const;
    bool PreviewChoiceEnabled(int which) const;
    bool PreviewChoiceChecked(int which) const;
    void ClickPreviewChoice(int which);
    /// A cell's tooltip: its whole text where its column cuts it off, else empty.
    std::string PreviewToolTip(int row, int column) const;
    /// Where the pane is, in pixels of the client area, and how many rows its list shows at once.
    ui::PixelRect PreviewGeometry() const;
    int PreviewVisibleRows() const;
    /// How much of a row the list shows under its last whole one (0: the list ends on a row's edge).
    int PreviewCutOffRowPixels() const;
    /// The height of the screen's area that windows may take, in the pixels of ClientRect.
    int AvailableScreenHeight() const;
    /// The window with its frame, and the screen's area that windows may take, both in screen pixels.
    ui::PixelRect FrameOnScreen() const;
    ui::PixelRect AvailableScreen() const;

  private:
    ui::DialogWindow* m_window;
};

class DialogDriver {
  public:
    using Step = std::function<void(DialogHandle&)>;

    /// Starts the toolkit headless if needed and takes over modal windows and message boxes.
    DialogDriver();
    /// Fails the test for steps and boxes that never came and for any top-level window left open.
    ~DialogDriver();
    DialogDriver(const DialogDriver&) = delete;
    DialogDriver& operator=(const DialogDriver&) = delete;

    /// The next modal window to open must have this template and is driven by step. When the step returns
    /// with the window still open, the test fails and the window is cancelled.
    void OnModal(unsigned templateId, Step step);
    /// The next message box must have this type (and text, unless empty) and is answered with answer.
    void ExpectMessageBox(UINT type, int answer, std::string text = {});
    /// Message boxes open as real windows instead, driven by OnModal(ui::IDD_MESSAGE_BOX, ...) steps.
    void UseMessageBoxWindows();

    /// Runs step once, milliseconds from now, from within whatever loop is then handling events: a modal
    /// loop, or a long batch letting the windows repaint.
    void After(int milliseconds, std::function<void()> step);
    /// Runs step once, as soon as the next progress window has come up, from within the batch's rounds of
    /// events; never, if no progress window comes up while this driver lives.
    void OnProgressShown(std::function<void()> step);
    /// Runs step once, as soon as condition holds, from within whatever loop is then handling events; the
    /// condition is asked every few milliseconds until then. A test waits for what it needs, not for a time.
    void When(std::function<bool()> condition, std::function<void()> step);
    /// The text of the progress window of a running batch, or nothing while none is shown.
    static std::optional<std::string> ProgressText();
    /// How a person stops a long batch.
    enum class ProgressStop { ClickCancel, PressEscape, CloseBox };
    /// Clicks the progress window's Cancel button, presses Escape in it, or uses its close box, through the
    /// window system as a mouse, a keyboard or the window manager would (so every filter a real event meets
    /// sees it); false when no progress window is shown.
    static bool CancelProgress(ProgressStop how = ProgressStop::ClickCancel);

    /// The progress window of a running batch, found from the application's accessible root: the window and
    /// then every object inside it, depth first; empty while none is shown.
    static std::vector<AccessibleNode> ProgressAccessibleTree();

    /// How many times a progress window came up since this driver started.
    int ProgressWindowsShown() const;

    /// Every message box asked so far, in order.
    const std::vector<AskedBox>& AskedBoxes() const { return m_boxes->Asked(); }
    /// Template ids of the modal windows opened so far, in order.
    const std::vector<unsigned>& Opened() const { return m_opened; }

  private:
    struct PendingStep {
        unsigned templateId;
        Step step;
    };
    void started(ui::DialogWindow& window);
    void runStep(ui::DialogWindow& window);

    std::deque<PendingStep> m_steps;
    /// Made once the toolkit runs, since starting it puts the real message boxes in place.
    std::optional<ScriptedMessageBoxes> m_boxes;
    std::vector<unsigned> m_opened;
    struct ProgressWatch;
    std::unique_ptr<ProgressWatch> m_progressWatch;
    /// Lives as long as the driver: a condition still waited for when the test ends is asked no more.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace corvane::testing
