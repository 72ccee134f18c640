// The program icon, resource 128, as PNG images of 32 x 32 and 16 x 16 pixels in the drawing's few colours,
// rendered from res/icons/corvane.svg when the program is built.
#pragma once

#include <span>

namespace corvane::res {

inline constexpr unsigned IDR_MAINFRAME = 128;

/// The PNG file of the icon at size 16 or 32; empty for any other id or size.
std::span<const unsigned char> IconImage(unsigned id, int size);

} // namespace corvane::res
