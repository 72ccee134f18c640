#include "platform/ui/Toolkit.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include "platform/core/MessageBox.h"
#include "platform/ui/qt/Accessibility.h"
#include "platform/ui/qt/DesktopStyle.h"
#include "platform/ui/qt/DialogFont.h"
#include "platform/ui/qt/Icons.h"
#include "platform/ui/qt/Text.h"
#include "res/Icon.h"
#include "res/Templates.h"

namespace corvane::ui {

namespace {

QApplication* g_application = nullptr;

// While the toolkit starts, Qt's own messages are held back: when no display can be opened Qt ends the
// process through a fatal message (a core dump), after a screenful of plugin advice. Instead the user
// gets one plain line and a failure status.
QStringList& heldMessages() {
    static QStringList held;
    return held;
}

void startupMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs("corvane: cannot open a display; Corvane needs a graphical desktop (is DISPLAY set?)\n", stderr);
        std::_Exit(1);
    }
    if (type != QtDebugMsg && type != QtInfoMsg) {
        heldMessages().append(message);
    }
}

} // namespace

void StartToolkit(int& argc, char** argv) {
    if (g_application || QApplication::instance()) {
        return;
    }
    const QtMessageHandler previous = qInstallMessageHandler(startupMessages);
    g_application = new QApplication(argc, argv);
    qInstallMessageHandler(previous);
    for (const QString& message : std::exchange(heldMessages(), {})) {
        std::fprintf(stderr, "%s\n", FromQt(message).GetString());
    }
    // The windows belong to the desktop entry, also where the window system names them by it (Wayland).
    QGuiApplication::setDesktopFileName(QStringLiteral("corvane"));
    // Every window is a modal dialog with its own loop; hiding the last one must not end the others.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallDesktopStyle();
    InstallAccessibility();
    QApplication::setFont(DialogQFont(DialogFont(res::kDialogFontName, res::kDialogPointSize)));
    // Option dialogs and message boxes set no icon of their own; the desktop then shows the program's.
    QApplication::setWindowIcon(MakeQIcon(LoadIconResource(res::IDR_MAINFRAME)));
    SetMessageBoxHandler(ShowMessageBox);
}

bool ToolkitStarted() {
    return QApplication::instance() != nullptr;
}

void RequireToolkit() {
    if (!ToolkitStarted()) {
        std::fprintf(stderr, "corvane: a dialog was opened before the toolkit was started\n");
        std::abort();
    }
}

CString ExecutableName() {
    if (!QCoreApplication::instance()) {
        return "Corvane";
    }
    return FromQt(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
}

namespace {
DocumentOpener& documentOpener() {
    static DocumentOpener opener;
    return opener;
}
} // namespace

std::optional<std::string> InstalledUserGuide() {
    if (!QCoreApplication::instance()) {
        return std::nullopt;
    }
    // bin/corvane and share/doc/corvane/Corvane.txt under one prefix, wherever the package put it.
    const QFileInfo guide(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/doc/corvane/Corvane.txt"));
    if (!guide.isFile()) {
        return std::nullopt;
    }
    return FromQt(guide.canonicalFilePath()).str();
}

bool OpenDocument(const std::string& path) {
    if (documentOpener()) {
        return documentOpener()(path);
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(PathToQt(path)));
}

DocumentOpener SetDocumentOpener(DocumentOpener opener) {
    return std::exchange(documentOpener(), std::move(opener));
}

HICON LoadIcon(unsigned id) {
    return LoadIconResource(id);
}

void ProcessPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int RunLoop() {
    return QApplication::exec();
}

} // namespace corvane::ui
