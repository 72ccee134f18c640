// Starting the toolkit: the program's main routine does it, and so does the test driver.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/core/CString.h"
#include "platform/ui/Types.h"

namespace corvane {
class CDialog;
}

namespace corvane::ui {

/// Starts the toolkit once (further calls do nothing): the application object, the dialog look, a fixed
/// 96-dpi font size, and the message-box window as the answer of AfxMessageBox.
void StartToolkit(int& argc, char** argv);
/// Aborts with a message when the toolkit was not started: no dialog can run without it.
void RequireToolkit();
bool ToolkitStarted();

/// The executable's file name without extension.
CString ExecutableName();

/// The message box's template id and the id of its text.
inline constexpr unsigned IDD_MESSAGE_BOX = 0;
inline constexpr int IDC_MESSAGE_TEXT = 0xFFFF;

/// Icons of the desktop's own, for an icon control: a message box's kind.
inline constexpr unsigned IDI_QUESTION = 32514;
inline constexpr unsigned IDI_WARNING = 32515;
inline constexpr unsigned IDI_INFORMATION = 32516;

/// Shows a modal message box captioned with the program's name, with the desktop's icon for its kind (a
/// question for Yes/No, a warning for OK and OK/Cancel); the answer of AfxMessageBox.
int ShowMessageBox(const CString& text, UINT type);

/// The user guide installed beside the program (share/doc/corvane/Corvane.txt under the program's prefix), or
/// nothing when it is not there.
std::optional<std::string> InstalledUserGuide();
/// Opens a file in the desktop's viewer for its kind, without waiting; false when that could not start.
bool OpenDocument(const std::string& path);
/// Replaces what OpenDocument does (for tests); returns the previous opener, empty for the desktop's.
using DocumentOpener = std::function<bool(const std::string& path)>;
DocumentOpener SetDocumentOpener(DocumentOpener opener);

/// The handle of icon resource id, or nullptr when the program has none.
HICON LoadIcon(unsigned id);

/// Called with each modal dialog once it is shown, before its loop runs; returns the previous hook.
using ModalStartHook = std::function<void(CDialog&)>;
ModalStartHook SetModalStartHook(ModalStartHook hook);

enum class ImageFrame { ClientOnly, WithFrame };
/// Saves an open dialog as a PNG: its client area, or with a drawn frame and caption bar as its window
/// style asks (the offscreen platform draws none).
bool SaveDialogImage(CDialog& dialog, const std::string& path, ImageFrame frame = ImageFrame::ClientOnly);

/// Resizes an open dialog as the person dragging its corner would, by these many pixels (at scale 1) wider
/// and taller, within the sizes it allows; false for a dialog without a window.
bool GrowDialog(CDialog& dialog, int extraWidth, int extraHeight);

/// Handles every event already queued (layouts, repaints), as the modal loop would next.
void ProcessPendingEvents();

/// Runs the toolkit's own loop until the program quits (after an InitInstance that returned true).
int RunLoop();

} // namespace corvane::ui
