// Name and Number: give every selected file a running number, optionally with a new common name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/Batch.h"
#include "platform/core/CString.h"

namespace corvane {

/// Append File Name adds the number to each file's own name; Fully Rename File puts New File Name instead.
enum class NumberMode { Append, FullyRename };
/// Where the number goes; in selection mode, where the separator goes next to the number.
enum class NumberPosition { BeforeName, AfterName };
/// Where the optional text goes next to the number.
enum class TextPosition { Before, After };
/// Where the number goes next to the selected text.
enum class SelectionPosition { Before, After };
enum class SeparatorChoice { NoSpaces, Spaces, Custom };

/// What the user chose when a command is pressed: texts exactly as typed, check boxes as checked.
struct NameNumberOptions {
    CString selectedText; ///< selection mode is on when it is not empty
    CString startNumber;  ///< read with atoi once per batch
    NumberPosition numberPosition = NumberPosition::AfterName;
    TextPosition textPosition = TextPosition::Before;
    SelectionPosition selectionPosition = SelectionPosition::After;
    bool removeNumbers = false;
    bool bothSides = false;
    SeparatorChoice separator = SeparatorChoice::NoSpaces;
    CString customSeparator;
    CString optionalText;
    CString newFileName;
};

/// Takes the separator choice and the custom text; returns the separator (one blank for an empty custom text).
CString SeparatorText(SeparatorChoice choice, const CString& customSeparator);
/// Takes the number of selected files; returns how many characters that count has when written in decimal.
int NumberWidth(std::size_t fileCount);
/// Takes the counter, the width and the optional text with its place; returns the zero-filled number text.
CString NumberText(std::int64_t counter, int width, const CString& optionalText, TextPosition textPosition);
/// Takes a name, the options, the mode, the counter and the width; returns the numbered name, or nothing when
/// in selection mode the base name lacks the selected text.
std::optional<CString> NumberedName(const CString& name, const NameNumberOptions& options, NumberMode mode,
                                    std::int64_t counter, int width);

/// Takes the options, the mode and the selection list; numbers the entries from the start number, the
/// counter moving on only after a rename that succeeded. Returns false when the user stopped it.
bool NumberFiles(const BatchContext& context, const NameNumberOptions& options, NumberMode mode,
                 NameSpan names);

} // namespace corvane
