#include "engine/AddText.h"

#include "engine/Batch.h"

namespace corvane {

std::optional<CString> AddTextToName(const CString& name, const CString& textToAdd, const CString& selectedText,
                                     TextPlace place) {
    if (place == TextPlace::Beginning) {
        return textToAdd + name;
    }
    const SplitName split = SplitFileName(name);
    if (place == TextPlace::End) {
        return split.base + textToAdd + split.extension;
    }
    // Only the base name is searched, so a text found only in the extension leaves the file alone.
    int at = split.base.Find(selectedText);
    if (at < 0) {
        return std::nullopt;
    }
    if (place == TextPlace::AfterSelectedText) {
        at += selectedText.GetLength();
    }
    return split.base.Left(at) + textToAdd + split.base.Mid(at) + split.extension;
}

bool AddTextToFiles(const BatchContext& context, const AddTextOptions& options, NameSpan names) {
    return RunBatch(context, names, [&](std::size_t, const CString& old) {
        return AddTextToName(old, options.textToAdd, options.selectedText, options.place);
    });
}

} // namespace corvane
