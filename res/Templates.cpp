/*
 * Describes the program's dialogs as constant data and finds a dialog by its id. Each built-in
 * dialog is an array of controls and a DialogTemplate that adds the caption, size, font and frame,
 * and kBuiltIn gathers these for lookup. Other code can add templates at run time; they go to a
 * separate list that FindTemplate searches after the built-in ones, so both kinds share one range
 * of ids. A control id has a meaning only together with its dialog: 1079 is the Refresh button in
 * kMain but an edit box in kNameNumber.
 */
#include "res/Templates.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "res/Icon.h"

namespace corvane::res {

namespace {

using K = ControlKind;

// The frame of seven dialogs, so a flag added here reaches all of them. Trim and Go to Folder
// spell out their flags because they leave out WS_MINIMIZEBOX, and the About box takes
// DS_MODALFRAME alone.
constexpr unsigned kCaptioned = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME;
// ES_AUTOHSCROLL lets the text scroll sideways, so that a name longer than the box can still be
// typed.
constexpr unsigned kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
// The same as kEdit but for WS_BORDER; a flag meant for every edit box has to be added to both.
// Replace, Add Text and Trim use this one.
constexpr unsigned kBorderlessEdit = WS_TABSTOP | ES_AUTOHSCROLL;

// About box.
constexpr ControlTemplate kAbout[] = {
    {IDC_STATIC, K::Icon, "", 11, 17, 20, 20, 0, IDR_MAINFRAME},
    {IDC_STATIC, K::Label, "Corvane Version 1.0", 37, 17, 97, 8},
    {1, K::PushButton, "Cool", 61, 41, 32, 14, BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {IDC_STATIC, K::Label, "See Corvane.txt included with", 15, 62, 112, 8},
    {IDC_STATIC, K::Label, "program for instructions and details", 16, 70, 110, 8},
};

// Main window.
constexpr ControlTemplate kMain[] = {
    {IDC_STATIC, K::Label, "Drive", 6, 1, 19, 8},
    {1004, K::ListBox, "", 6, 9, 24, 50, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {IDC_STATIC, K::Label, "Directory", 36, 1, 29, 8},
    {1002, K::ListBox, "", 35, 9, 168, 50, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP},
    {1078, K::PushButton, "Go Up", 210, 9, 37, 13, WS_TABSTOP},
    {1079, K::PushButton, "Refresh", 210, 27, 37, 13, WS_TABSTOP | BS_DEFPUSHBUTTON},
    {1125, K::RadioButton, "Sort Alphabetically", 131, 77, 71, 8, BS_AUTO | WS_GROUP},
    {1126, K::RadioButton, "Sort by Extension", 205, 77, 70, 9, BS_AUTO},
    {1127, K::RadioButton, "Nat&urally", 279, 77, 42, 9, BS_AUTO},
    {1080, K::PushButton, "Select All Files", 6, 74, 60, 13, WS_TABSTOP},
    {1001, K::ListBox, "", 6, 87, 270, 167,
     LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP},
    {IDC_STATIC, K::Label, "File Mask", 255, 37, 32, 8, WS_GROUP},
    {1005, K::EditBox, "", 259, 47, 123, 12, kEdit},
    {IDC_STATIC, K::GroupBox, "Renaming Options", 281, 87, 101, 189},
    {1006, K::PushButton, "Name and Number", 288, 100, 88, 17, WS_TABSTOP},
    {1007, K::PushButton, "Case and Space", 288, 122, 87, 17, WS_TABSTOP},
    {1011, K::PushButton, "Add Text to File Name", 288, 144, 88, 17, WS_TABSTOP},
    {1008, K::PushButton, "Change Extension", 288, 166, 87, 17, WS_TABSTOP},
    {1009, K::PushButton, "Replace Part of Name", 288, 188, 87, 17, WS_TABSTOP},
    {1012, K::PushButton, "Trim Characters From Name", 288, 210, 88, 17, WS_TABSTOP},
    {1010, K::PushButton, "Remove All Numbers", 288, 231, 88, 17, WS_TABSTOP},
    {1013, K::PushButton, "Name from Details...", 288, 253, 88, 17, WS_TABSTOP | KEY_IF_FREE},
    {1, K::PushButton, "About", 355, 1, 27, 25, WS_TABSTOP | BS_ICON},
    {2, K::PushButton, "Close", 332, 28, 50, 14, WS_TABSTOP},
    {1085, K::Label, "Path:", 6, 63, 376, 9, WS_GROUP},
};

// Name and Number. Its radio groups start at 1049, 1043, 1080 and 1083; edit boxes, check boxes and push
// buttons take the Tab stops.
constexpr ControlTemplate kNameNumber[] = {
    {IDC_STATIC, K::GroupBox, "Numbering Options", 7, 7, 323, 98},
    {IDC_STATIC, K::Label, "Start", 23, 21, 16, 8},
    {IDC_STATIC, K::Label, "Number", 13, 29, 30, 9},
    {1039, K::EditBox, "", 43, 23, 38, 15, kEdit},
    {1110, K::GroupBox, "Number Position", 17, 45, 63, 41},
    {1049, K::RadioButton, "", 21, 58, 8, 8, BS_AUTO | WS_GROUP},
    {1111, K::Label, "Before Name", 31, 58, 47, 9},
    {1050, K::RadioButton, "", 21, 71, 8, 8, BS_AUTO},
    {1112, K::Label, "After Name", 31, 71, 47, 9},
    {IDC_STATIC, K::GroupBox, "Separate numbers by", 91, 17, 104, 69},
    {1043, K::RadioButton, "No Spaces", 99, 27, 50, 11, BS_AUTO | WS_GROUP},
    {1044, K::RadioButton, "Spaces", 111, 39, 40, 10, BS_AUTO},
    {1045, K::RadioButton, "Custom", 121, 50, 39, 14, BS_AUTO},
    {1046, K::EditBox, "", 163, 50, 17, 14, kEdit},
    {1109, K::CheckBox, "Separate on Both Sides", 99, 70, 90, 10, BS_AUTO | WS_TABSTOP},
    {IDC_STATIC, K::GroupBox, "Optional Text", 206, 17, 113, 69},
    {IDC_STATIC, K::Label, "Optional Text to Add to Number", 213, 28, 100, 8},
    {1079, K::EditBox, "", 213, 39, 99, 12, kEdit},
    {1120, K::GroupBox, "Position of Text to Number", 213, 56, 99, 22},
    {1080, K::RadioButton, "Before", 220, 66, 34, 10, BS_AUTO | WS_GROUP},
    {1081, K::RadioButton, "After", 266, 66, 39, 10, BS_AUTO},
    {1107, K::CheckBox, "Remove All Numbers In Current File Names Before Numbering", 18, 89, 210, 12,
     BS_AUTO | WS_TABSTOP},
    {1117, K::GroupBox, "Fully Rename File When Numbering", 7, 117, 234, 51},
    {1118, K::Label, "New File Name", 14, 127, 49, 8},
    {1005, K::EditBox, "", 13, 138, 143, 16, kEdit},
    {3, K::PushButton, "Fully Rename File", 164, 135, 70, 22, WS_TABSTOP},
    {1113, K::GroupBox, "Insert Number at Specified Point in File Name", 7, 184, 323, 67},
    {1114, K::Label, "Insert Relative to Selected Text in File Name", 16, 199, 142, 8},
    {1082, K::EditBox, "", 15, 210, 144, 17, kEdit},
    {1115, K::Label, "NOTE: When Appending, Number Position becomes Separator Position", 13, 230, 136, 8},
    {1116, K::Label, "becomes Position of Separator to Number", 36, 238, 132, 13},
    {1119, K::GroupBox, "Position of Number to Selection", 185, 194, 112, 26},
    {1083, K::RadioButton, "Before", 195, 207, 36, 9, BS_AUTO | WS_GROUP},
    {1084, K::RadioButton, "After", 241, 207, 37, 9, BS_AUTO},
    {1, K::PushButton, "Append File Name", 201, 226, 70, 19, WS_TABSTOP},
    {2, K::PushButton, "Cancel", 264, 137, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
};

// Case and Space.
constexpr ControlTemplate kCaseSpace[] = {
    {IDC_STATIC, K::GroupBox, "Change Case", 7, 7, 78, 117},
    {1100, K::RadioButton, "No Change", 19, 22, 52, 10, BS_AUTO | WS_GROUP},
    {1101, K::RadioButton, "Lowercase", 19, 42, 51, 10, BS_AUTO},
    {1102, K::RadioButton, "Uppercase", 19, 62, 49, 10, BS_AUTO},
    {1106, K::RadioButton, "Capitalize", 19, 82, 49, 10, BS_AUTO},
    {IDC_STATIC, K::GroupBox, "Change Space", 90, 7, 139, 117},
    {1043, K::RadioButton, "No Change", 99, 20, 63, 12, BS_AUTO | WS_GROUP},
    {1062, K::RadioButton, "Add Spaces Between Caps", 99, 34, 104, 12, BS_AUTO},
    {1082, K::CheckBox, "And Numbers", 166, 46, 56, 12, BS_AUTO | WS_TABSTOP},
    {1063, K::RadioButton, "Remove Spaces", 99, 62, 67, 12, BS_AUTO},
    {1065, K::RadioButton, "Remove Spaces and Capitalize", 99, 76, 111, 12, BS_AUTO},
    {1066, K::RadioButton, "Trim Leading and Trailing Spaces", 99, 90, 111, 12, BS_AUTO},
    {1067, K::RadioButton, "Reducing Spacing to Single Spacing", 99, 104, 122, 12, BS_AUTO},
    {1064, K::PushButton, "Change", 231, 7, 50, 14, WS_TABSTOP},
    {2, K::PushButton, "Cancel", 231, 24, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    // Last in the tab order, so that the first stop stays "Change".
    {1107, K::CheckBox, "Letters of every language", 7, 128, 110, 12, BS_AUTO | WS_TABSTOP | WS_GROUP},
};

// Extension.
constexpr ControlTemplate kExtension[] = {
    {IDC_STATIC, K::Label, "Extension", 7, 7, 32, 8, WS_GROUP},
    {1069, K::EditBox, "", 7, 21, 43, 13, kEdit},
    {IDC_STATIC, K::GroupBox, "Action", 59, 7, 84, 58},
    {1066, K::RadioButton, "Add Extension", 66, 23, 61, 11, BS_AUTO | WS_GROUP},
    {1067, K::RadioButton, "Change Extension", 66, 37, 70, 11, BS_AUTO},
    {1068, K::RadioButton, "Remove Extension", 66, 51, 74, 11, BS_AUTO},
    {IDC_STATIC, K::GroupBox, "When Adding Extension", 15, 74, 173, 89},
    {IDC_STATIC, K::Label, "If an extension is already present?", 21, 91, 108, 8, WS_GROUP},
    {1072, K::RadioButton, "Don't add new", 31, 103, 68, 9, BS_AUTO | WS_GROUP},
    {1073, K::RadioButton, "Add new extension  -> filename.old.new", 31, 116, 141, 9, BS_AUTO},
    {1074, K::RadioButton, "Add new extension only if different from old", 31, 129, 160, 9, BS_AUTO},
    {1075, K::RadioButton, "Overwrite old extension", 31, 142, 89, 9, BS_AUTO},
    {1064, K::PushButton, "Change", 150, 7, 50, 14, WS_TABSTOP},
    {2, K::PushButton, "Cancel", 150, 24, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
};

// Replace.
constexpr ControlTemplate kReplace[] = {
    {IDC_STATIC, K::Label, "Replace ", 7, 7, 30, 8},
    {1076, K::EditBox, "", 7, 17, 79, 14, kBorderlessEdit},
    {IDC_STATIC, K::Label, "With", 7, 46, 16, 8},
    {1077, K::EditBox, "", 7, 57, 80, 16, kBorderlessEdit},
    {1078, K::CheckBox, "Regular expression", 7, 78, 80, 10, BS_AUTO | WS_TABSTOP},
    {1064, K::PushButton, "&Change", 103, 7, 50, 14, WS_TABSTOP},
    {2, K::PushButton, "Cancel", 103, 27, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
};

// Add Text to File Name.
constexpr ControlTemplate kAddText[] = {
    {IDC_STATIC, K::Label, "Text to Add to File Name", 16, 17, 79, 8},
    {1082, K::EditBox, "", 15, 30, 126, 15, kBorderlessEdit},
    {IDC_STATIC, K::GroupBox, "Position of Added Text Within File Name", 13, 68, 219, 87},
    {1121, K::RadioButton, "Beginning of File Name", 17, 86, 85, 10, BS_AUTO | WS_GROUP},
    {1122, K::RadioButton, "End of File Name", 17, 100, 77, 10, BS_AUTO},
    {1123, K::RadioButton, "Before Selected Text", 17, 114, 85, 10, BS_AUTO},
    {1124, K::RadioButton, "After Selected Text", 17, 128, 83, 10, BS_AUTO},
    {IDC_STATIC, K::Label, "Selected Text Present in File Name", 114, 108, 112, 9, WS_GROUP},
    {1104, K::EditBox, "", 115, 120, 111, 14, kBorderlessEdit},
    {1105, K::PushButton, "Add", 182, 7, 50, 14, WS_TABSTOP},
    {2, K::PushButton, "Cancel", 182, 24, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
};

// Trim.
constexpr ControlTemplate kTrim[] = {
    {1130, K::RadioButton, "Trim Left Characters", 13, 14, 72, 12, BS_AUTO | WS_GROUP},
    {1131, K::RadioButton, "Trim Right Characters", 13, 25, 76, 12, BS_AUTO},
    {IDC_STATIC, K::Label, "How Many", 96, 14, 33, 8},
    {1133, K::EditBox, "", 97, 23, 33, 12, kBorderlessEdit},
    {1132, K::RadioButton, "Trim Middle Characters", 13, 48, 79, 12, BS_AUTO},
    {IDC_STATIC, K::Label, "From", 99, 56, 17, 8},
    {1134, K::EditBox, "", 99, 64, 30, 12, kBorderlessEdit},
    {IDC_STATIC, K::Label, "To", 145, 56, 19, 8},
    {1135, K::EditBox, "", 145, 64, 30, 12, kBorderlessEdit},
    {1, K::PushButton, "&Change", 144, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
    {2, K::PushButton, "Cancel", 144, 24, 50, 14, WS_TABSTOP},
};

// Go to Folder (Ctrl+L in the main window): a path typed or pasted.
constexpr ControlTemplate kGoToFolder[] = {
    {IDC_STATIC, K::Label, "Folder, such as ~/Pictures, /media/card or C:\\Pictures\\:", 7, 7, 246, 8},
    {1000, K::EditBox, "", 7, 18, 246, 12, kEdit},
    {1, K::PushButton, "OK", 147, 37, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON},
    {2, K::PushButton, "Cancel", 203, 37, 50, 14, WS_TABSTOP},
};

// Name from Details: a pattern of fields, the order the batch takes the files in, and the list of fields.
constexpr ControlTemplate kNameFromDetails[] = {
    {IDC_STATIC, K::Label, "New Name, with Fields in Braces (the extension stays)", 7, 7, 226, 8},
    {1200, K::EditBox, "", 7, 18, 226, 13, kEdit},
    {IDC_STATIC, K::Label, "File: {name}  {ext}  {n:width:start}  {modified:format}", 7, 42, 286, 8},
    {IDC_STATIC, K::Label, "Photo: {taken:format}  {camera}  {make}  {width}  {height}", 7, 52, 286, 8},
    {IDC_STATIC, K::Label, "Music: {artist}  {album}  {title}  {track:width}  {disc}  {year}  {genre}", 7, 62, 286, 8},
    {IDC_STATIC, K::Label, "Fallback: {taken|modified:%Y-%m-%d}   Formats: %Y %m %d %H %M %S %a %b", 7, 72, 286, 8},
    {IDC_STATIC, K::GroupBox, "Rename and Number in the Order of", 7, 86, 226, 38},
    {1210, K::RadioButton, "The File List", 15, 98, 90, 10, BS_AUTO | WS_GROUP},
    {1211, K::RadioButton, "Date Taken", 120, 98, 90, 10, BS_AUTO},
    {1212, K::RadioButton, "Date Modified", 15, 110, 90, 10, BS_AUTO},
    {1213, K::RadioButton, "Size", 120, 110, 90, 10, BS_AUTO},
    {1, K::PushButton, "Rename", 243, 7, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON | WS_GROUP},
    {2, K::PushButton, "Cancel", 243, 24, 50, 14, WS_TABSTOP},
};

// The only entry that fills the member after the control array; the others leave it at its
// default. The width follows from the version label, which ends at 37 + 97 = 134, plus a margin of
// 7, giving 141.
constexpr DialogTemplate kAboutBox = {
    IDD_ABOUTBOX, "", 0, 0, 141, 122, kDialogFontName, kDialogPointSize, DS_MODALFRAME, kAbout, "About Corvane"};
// The sizes here and below must keep room for the controls, which are placed from the dialog's top
// left corner. The options group box reaches furthest in this one: 281 + 101 = 382 across and 87 +
// 189 = 276 down, inside 390 x 283. WS_VISIBLE is set for this window alone.
constexpr DialogTemplate kMainWindow = {
    IDD_MAIN, "Corvane", 0, 0, 390, 283, kDialogFontName, kDialogPointSize, kCaptioned | WS_VISIBLE | WS_EX_APPWINDOW,
    kMain};
// The bottom group box ends at 184 + 67 = 251, and a margin of 7 gives the height of 258. A
// control added below it needs a greater height here as well. The default button is Cancel, not
// one of the two that rename.
constexpr DialogTemplate kNameNumberDlg = {IDD_NAME_NUMBER, "Name and Number", 0,          0,          338, 258,
                                           kDialogFontName, kDialogPointSize,  kCaptioned, kNameNumber};
// The height has to cover the check box for letters of every language, which stands below both
// group boxes and ends at 128 + 12 = 140, not just the boxes, which end at 124. The buttons end at
// 231 + 50 = 281, 7 short of the width.
constexpr DialogTemplate kCaseSpaceDlg = {IDD_CASE_SPACE,  "Case and Space", 0,          0,         288, 146,
                                          kDialogFontName, kDialogPointSize, kCaptioned, kCaseSpace};
// The buttons set the width, 150 + 50 + 7 = 207, and the lower group box the height, 74 + 89 + 7 =
// 170. The controls hold two separate radio groups, opened by WS_GROUP at 1066 and 1072, so one
// choice can be made in each.
constexpr DialogTemplate kExtensionDlg = {IDD_EXTENSION,   "Extension",      0,          0,         207, 170,
                                          kDialogFontName, kDialogPointSize, kCaptioned, kExtension};
// The height follows from the check box for regular expressions, the lowest control: 78 + 10 + 7 =
// 95. Its id, 1078, belongs to the Go Up button in the main window.
constexpr DialogTemplate kReplaceDlg = {IDD_REPLACE,     "Replace",        0,          0,       160, 95,
                                        kDialogFontName, kDialogPointSize, kCaptioned, kReplace};
// The position group box and the button column both end at 232, so the width of 239 leaves 7
// beside either; widening one alone breaks that line. The height is 68 + 87 + 7 = 162.
constexpr DialogTemplate kAddTextDlg = {IDD_ADD_TEXT,    "Add Text to File Name", 0,          0,       239, 162,
                                        kDialogFontName, kDialogPointSize,        kCaptioned, kAddText};
// Has no minimize box, unlike the dialogs framed by kCaptioned. The three radio buttons of kTrim
// are one group although edit boxes and labels stand between them, since only 1130 carries
// WS_GROUP; setting that flag on 1132 would split the middle trim off from the other two.
constexpr DialogTemplate kTrimDlg = {
    IDD_TRIM, "Trim", 0, 0, 201, 110, kDialogFontName, kDialogPointSize, WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    kTrim};

// Framed like Trim, without a minimize box. The edit box and the Cancel button both end at 253,
// and the buttons' lower edge is at 37 + 14 = 51; with margins of 7 that makes 260 x 58.
constexpr DialogTemplate kGoToFolderDlg = {IDD_GO_TO_FOLDER,
                                           "Go to Folder",
                                           0,
                                           0,
                                           260,
                                           58,
                                           kDialogFontName,
                                           kDialogPointSize,
                                           WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                           kGoToFolder};
// The field labels run the full width, to 7 + 286 = 293, and so pass under the button column. They
// start at 42 and Cancel ends at 24 + 14 = 38, so moving the buttons down or the labels up by more
// than 4 makes them overlap.
constexpr DialogTemplate kNameFromDetailsDlg = {IDD_NAME_FROM_DETAILS, "Name from Details", 0, 0, 300, 131,
                                                kDialogFontName,       kDialogPointSize,    kCaptioned,
                                                kNameFromDetails};

// A built-in template can be found only once it is listed here. The ids must differ from one
// another, because FindTemplate stops at the first match and the check in RegisterTemplate covers
// only templates added at run time.
constexpr const DialogTemplate* kBuiltIn[] = {&kAboutBox,     &kMainWindow,   &kNameNumberDlg,
                                              &kCaseSpaceDlg, &kExtensionDlg, &kReplaceDlg,
                                              &kAddTextDlg,   &kTrimDlg,      &kGoToFolderDlg,
                                              &kNameFromDetailsDlg};

// Created at the first call, so a static object in another source can register a template from its
// constructor, whatever the order of initialization. The list is then finished before that object
// is, and so is destroyed after it, which lets the object's destructor unregister. No lock guards
// the list: calls that change it must not overlap with others from another thread.
std::vector<const DialogTemplate*>& registered() {
    static std::vector<const DialogTemplate*> templates;
    return templates;
}

} // namespace

// Leaves out what RegisterTemplate added. The span views a constant array, so it stays valid and
// its order is that of kBuiltIn.
std::span<const DialogTemplate* const> BuiltInTemplates() {
    return kBuiltIn;
}

void RegisterTemplate(const DialogTemplate& dialog) {
    // The lookup covers built-in and registered templates alike, so neither can be given a rival.
    // A second template with the same id could never be found, as the first match wins; the
    // program therefore stops at once, in release builds too. Registering the same object twice
    // ends the same way.
    if (FindTemplate(dialog.id) != nullptr) {
        std::fprintf(stderr, "corvane: dialog template %u registered twice\n", dialog.id);
        std::abort();
    }
    // Only the address is kept. The caller must keep the template alive and in place until it has
    // unregistered it, since later lookups read its id through this pointer.
    registered().push_back(&dialog);
}

// Drops the pointer and leaves the template itself to its owner. An id that is not registered
// changes nothing, and a built-in one cannot be in this list, as RegisterTemplate refuses it. The
// search reads the id of the listed templates, so the others must still be alive too, not just the
// one being removed. Afterwards the id can be registered again.
void UnregisterTemplate(unsigned id) {
    std::erase_if(registered(), [id](const DialogTemplate* dialog) { return dialog->id == id; });
}

// Compares ids one by one, which is enough for so short a list: an unknown id with two templates
// registered costs 10 + 2 comparisons and gives nullptr. RegisterTemplate relies on that nullptr
// to tell that an id is free.
const DialogTemplate* FindTemplate(unsigned id) {
    for (const DialogTemplate* dialog : kBuiltIn) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    // What is returned from here belongs to whoever registered it, so the pointer is good only as
    // long as that owner keeps the template; a built-in one lasts for the whole run.
    for (const DialogTemplate* dialog : registered()) {
        if (dialog->id == id) {
            return dialog;
        }
    }
    return nullptr;
}

} // namespace corvane::res
