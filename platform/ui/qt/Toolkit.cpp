#include "platform/ui/Toolkit.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/qt/DialogFont.h"
#include "platform/ui/qt/Icons.h"
#include "platform/ui/qt/Text.h"

#include <QApplication>
#include <QFileInfo>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>

namespace corvane::ui {

namespace {
QApplication* g_application = nullptr;
}

void StartToolkit(int& argc, char** argv) {
    if (g_application || QApplication::instance()) {
        return;
    }
    g_application = new QApplication(argc, argv);
    // Every window is a modal dialog with its own loop; hiding the last one must not end the others.
    QApplication::setQuitOnLastWindowClosed(false);
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    }
    QApplication::setFont(DialogQFont(DialogFont("MS Sans Serif", 8)));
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
