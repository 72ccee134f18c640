// Replace: replace every occurrence of a text in the base name of every selected name.
#pragma once

#include <optional>
#include <span>

#include "engine/Batch.h"
#include "platform/core/CString.h"

namespace corvane {

/// Takes a text, a search text and a replacement; returns the text with every occurrence of the search text,
/// found left to right without overlap, replaced, inserted text never searched again (an empty search text
/// matches nothing).
CString ReplaceAll(const CString& text, const CString& search, const CString& replacement);

/// Takes a name, a search text and a replacement; returns the name with its base name replaced through, or
/// nothing when the base name does not contain the search text (or the search text is empty).
std::optional<CString> ReplaceInName(const CString& name, const CString& search, const CString& replacement);

/// What the user chose when "Change" is pressed, both texts exactly as typed.
struct ReplaceOptions {
    CString search;
    CString replacement;
};

/// Takes the options and the selection list; renames every entry whose base name contains the search text,
/// leaving the others alone without a word. Returns false when the user stopped it.
bool ReplaceInFiles(const BatchContext& context, const ReplaceOptions& options, NameSpan names);

} // namespace corvane
