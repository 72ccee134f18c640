// Dialog units: template coordinates scaled by the base units of the dialog font actually used.
#pragma once

#include <string>

namespace corvane::ui {

struct BaseUnits {
    int x; ///< average width of the 52 letters A-Z a-z, rounded as the dialog manager does
    int y; ///< the font's height
};

struct DialogFontInfo {
    std::string family; ///< the template's face where installed, else Liberation Sans, else the default sans
    int pixelSize;
    int stretch; ///< percent; below 100 when a substitute is narrowed to the letter widths the templates were made for
    BaseUnits base;
};

/// The dialog font for a template's face and point size. Needs the toolkit started.
const DialogFontInfo& DialogFont(const char* faceName, int pointSize);

struct PixelRect {
    int x, y, width, height;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// Dialog units to pixels: x * base.x / 4 and y * base.y / 8, each rounded to the nearest pixel.
PixelRect MapDialogRect(const BaseUnits& base, int x, int y, int cx, int cy);

} // namespace corvane::ui
