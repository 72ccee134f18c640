#include "res/Icon.h"

namespace corvane::res {

namespace {
#include "res/icons/corvane16.xpm"
#include "res/icons/corvane32.xpm"
} // namespace

const char* const* IconImage(unsigned id, int size) {
    if (id != IDR_MAINFRAME) {
        return nullptr;
    }
    if (size == 16) {
        return corvane16_xpm;
    }
    return size == 32 ? corvane32_xpm : nullptr;
}

} // namespace corvane::res
