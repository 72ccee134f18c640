// Dialog templates as data: every window of the program is built from one of these tables.
#pragma once

#include <span>

namespace corvane::res {

enum class ControlKind { Label, GroupBox, PushButton, RadioButton, CheckBox, EditBox, ListBox, Icon };

// Control styles that change behaviour. The bit values are this program's own.
inline constexpr unsigned WS_GROUP = 1u << 0;         ///< starts a group (radio groups, Tab)
inline constexpr unsigned WS_TABSTOP = 1u << 1;       ///< reached by Tab
inline constexpr unsigned WS_BORDER = 1u << 2;        ///< thin border
inline constexpr unsigned WS_VSCROLL = 1u << 3;       ///< vertical scroll bar when needed
inline constexpr unsigned WS_HSCROLL = 1u << 4;       ///< horizontal scroll bar when needed
inline constexpr unsigned BS_DEFPUSHBUTTON = 1u << 5; ///< the dialog's default button (Enter)
inline constexpr unsigned BS_AUTO = 1u << 6;          ///< auto radio button / auto check box
inline constexpr unsigned BS_ICON = 1u << 7;          ///< shows an image instead of its text
inline constexpr unsigned LBS_SORT = 1u << 8;         ///< the list box sorts its entries itself
inline constexpr unsigned LBS_NOTIFY = 1u << 9;       ///< the list box tells its parent of selection changes
inline constexpr unsigned LBS_EXTENDEDSEL = 1u << 10; ///< extended multiple selection
inline constexpr unsigned ES_AUTOHSCROLL = 1u << 11;  ///< the edit box scrolls its text horizontally
inline constexpr unsigned WS_DISABLED = 1u << 12;     ///< starts disabled
/// Takes an access key only where one of its letters is left free by the window's other captions, whose keys
/// then stay as they were without it: for a control added to a window whose keys people already know.
inline constexpr unsigned KEY_IF_FREE = 1u << 13;

// Dialog styles.
inline constexpr unsigned WS_CAPTION = 1u << 0;      ///< caption bar
inline constexpr unsigned WS_SYSMENU = 1u << 1;      ///< system menu and close box
inline constexpr unsigned WS_MINIMIZEBOX = 1u << 2;  ///< minimize box
inline constexpr unsigned DS_MODALFRAME = 1u << 3;   ///< fixed-size dialog frame
inline constexpr unsigned WS_VISIBLE = 1u << 4;      ///< visible at once
inline constexpr unsigned WS_EX_APPWINDOW = 1u << 5; ///< shown in the task bar

inline constexpr int IDC_STATIC = -1;

struct ControlTemplate {
    int id; ///< IDC_STATIC for a control without id
    ControlKind kind;
    const char* text; ///< for an icon control, unused
    int x, y, cx, cy; ///< dialog units
    unsigned style = 0;
    unsigned resource = 0; ///< the icon shown by an icon control
};

/// The face and size that every template is laid out for; the dialog layer's own windows (the message box)
/// and its default font use them too, so that all windows share one look.
inline constexpr const char* kDialogFontName = "MS Sans Serif";
inline constexpr int kDialogPointSize = 8;

struct DialogTemplate {
    unsigned id;
    const char* caption;
    int x, y, cx, cy; ///< dialog units; position 0, 0 asks for a centred window
    const char* fontName;
    int pointSize;
    unsigned style;
    std::span<const ControlTemplate> controls; ///< template order, which is the Tab order
    const char* accessibleName = nullptr;      ///< what screen readers call a window without a caption
};

inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDD_MAIN = 102;
inline constexpr unsigned IDD_NAME_NUMBER = 133;
inline constexpr unsigned IDD_CASE_SPACE = 135;
inline constexpr unsigned IDD_EXTENSION = 136;
inline constexpr unsigned IDD_REPLACE = 137;
inline constexpr unsigned IDD_ADD_TEXT = 140;
inline constexpr unsigned IDD_TRIM = 145;
inline constexpr unsigned IDD_GO_TO_FOLDER = 150;
inline constexpr unsigned IDD_NAME_FROM_DETAILS = 160;

/// The templates of the program's resources, in ascending id order.
std::span<const DialogTemplate* const> BuiltInTemplates();

/// Makes a template of a test or a tool findable by id. It must outlive every lookup; an id that is
/// already taken aborts.
void RegisterTemplate(const DialogTemplate& dialog);
/// Removes a template registered with RegisterTemplate.
void UnregisterTemplate(unsigned id);

/// The template with this id, or nullptr.
const DialogTemplate* FindTemplate(unsigned id);

} // namespace corvane::res
