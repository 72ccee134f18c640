// Add Text: insert a text at the start, before the extension, or beside a selected text of every name.
#pragma once

#include <optional>
#include <span>

#include "engine/Batch.h"
#include "platform/core/CString.h"

namespace corvane {

enum class TextPlace { Beginning, End, BeforeSelectedText, AfterSelectedText };

/// Takes a name, the text to add, the selected text and the place; returns the new name, or nothing when the
/// place is beside the selected text and the base name does not contain it.
std::optional<CString> AddTextToName(const CString& name, const CString& textToAdd, const CString& selectedText,
                                     TextPlace place);

/// What the user chose when "Add" is pressed, both texts exactly as typed.
struct AddTextOptions {
    CString textToAdd;
    CString selectedText;
    TextPlace place = TextPlace::Beginning;
};

/// Takes the options and the selection list; renames every entry whose new name exists, leaving the others
/// alone without a word. Returns false when the user stopped it.
bool AddTextToFiles(const BatchContext& context, const AddTextOptions& options, NameSpan names);

} // namespace corvane
