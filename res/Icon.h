// The program icon, resource 128, as 16-colour images of 32 x 32 and 16 x 16 pixels (XPM data).
#pragma once

namespace corvane::res {

inline constexpr unsigned IDR_MAINFRAME = 128;

/// The XPM rows of the icon at size 16 or 32; nullptr for any other id or size.
const char* const* IconImage(unsigned id, int size);

} // namespace corvane::res
