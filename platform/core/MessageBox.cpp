#include "platform/core/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace corvane {

namespace {

MessageBoxHandler& currentHandler() {
    static MessageBoxHandler handler;
    return handler;
}

} // namespace

int AfxMessageBox(const CString& text, UINT type) {
    MessageBoxHandler& handler = currentHandler();
    if (!handler) {
        // NOTE: no one to ask is a programming error; guessing an answer could rename what the user refused.
        std::fprintf(stderr, "corvane: message box without a handler: %s\n", text.GetString());
        std::abort();
    }
    return handler(text, type);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    return std::exchange(currentHandler(), std::move(handler));
}

} // namespace corvane
