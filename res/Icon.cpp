/*
 * Hands out views of PNG arrays built into the program, which nobody frees; sizes match exactly,
 * so 24 gets an empty span.
 */
#include "res/Icon.h"

namespace corvane::res {

namespace {
#include "icons/corvane16_png.inc"
#include "icons/corvane32_png.inc"
} // namespace

std::span<const unsigned char> IconImage(unsigned id, int size) {
    if (id != IDR_MAINFRAME) {
        return {};
    }
    if (size == 16) {
        return corvane16_png;
    }
    return size == 32 ? std::span<const unsigned char>(corvane32_png) : std::span<const unsigned char>();
}

} // namespace corvane::res
