#include "engine/NameNumber.h"

#include <string>

#include "engine/Batch.h"
#include "platform/core/CharClass.h"

namespace corvane {

CString SeparatorText(SeparatorChoice choice, const CString& customSeparator) {
    switch (choice) {
    case SeparatorChoice::NoSpaces:
        return CString();
    case SeparatorChoice::Spaces:
        break;
    case SeparatorChoice::Custom:
        if (!customSeparator.IsEmpty()) {
            return customSeparator;
        }
        break;
    }
    return " ";
}

int NumberWidth(std::size_t fileCount) {
    return static_cast<int>(std::to_string(fileCount).size());
}

CString NumberText(std::int64_t counter, int width, const CString& optionalText, TextPosition textPosition) {
    // NOTE: 64 bits, so a start number near the top of the 32-bit range keeps counting and is written in full.
    std::string digits = std::to_string(counter);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return textPosition == TextPosition::Before ? optionalText + CString(std::move(digits))
                                                : CString(std::move(digits)) + optionalText;
}

std::optional<CString> NumberedName(const CString& name, const NameNumberOptions& options, NumberMode mode,
                                    std::int64_t counter, int width) {
    SplitName split = SplitFileName(name);
    if (options.removeNumbers) {
        split.base = StripDigits(split.base);
    }
    const CString s = SeparatorText(options.separator, options.customSeparator);
    const CString n = NumberText(counter, width, options.optionalText, options.textPosition);
    const bool before = options.numberPosition == NumberPosition::BeforeName;

    if (!options.selectedText.IsEmpty()) {
        int at = split.base.Find(options.selectedText);
        if (at < 0) {
            return std::nullopt;
        }
        if (options.selectionPosition == SelectionPosition::After) {
            at += options.selectedText.GetLength();
        }
        const CString x = options.bothSides ? s + n + s : before ? s + n : n + s;
        return split.base.Left(at) + x + split.base.Mid(at) + split.extension;
    }
    const CString x = options.bothSides ? s + n + s : before ? n + s : s + n;
    if (mode == NumberMode::Append) {
        return before ? x + split.base + split.extension : split.base + x + split.extension;
    }
    // Before the name, a full rename drops the old extension: a user who wants one types it into the name.
    return before ? x + options.newFileName : options.newFileName + x + split.extension;
}

bool NumberFiles(const BatchContext& context, const NameNumberOptions& options, NumberMode mode,
                 std::span<const CString> names) {
    const int width = NumberWidth(names.size());
    std::int64_t counter = atoi(options.startNumber);
    return RunBatch(
        context, names,
        [&](std::size_t, const CString& old) { return NumberedName(old, options, mode, counter, width); },
        [&](std::size_t, const CString&, RenameOutcome outcome) {
            if (outcome == RenameOutcome::Renamed) {
                ++counter;
            }
        });
}

} // namespace corvane
