#include "engine/AddText.h"

#include <string>
#include <string_view>

#include "engine/Batch.h"

namespace corvane {

namespace {

// The new name written into out, whose storage the next name fills again; false where the text goes beside
// the selected text and the base name lacks it.
bool WriteAdded(std::string_view name, std::string_view textToAdd, std::string_view selectedText, TextPlace place,
                std::string& out) {
    out.clear();
    if (place == TextPlace::Beginning) {
        out.append(textToAdd).append(name);
        return true;
    }
    const auto [base, extension] = SplitFileNameView(name);
    if (place == TextPlace::End) {
        out.append(base).append(textToAdd).append(extension);
        return true;
    }
    // Only the base name is searched, so a text found only in the extension leaves the file alone.
    std::size_t at = base.find(selectedText);
    if (at == std::string_view::npos) {
        return false;
    }
    if (place == TextPlace::AfterSelectedText) {
        at += selectedText.size();
    }
    out.append(base.substr(0, at)).append(textToAdd).append(base.substr(at)).append(extension);
    return true;
}

} // namespace

std::optional<CString> AddTextToName(const CString& name, const CString& textToAdd, const CString& selectedText,
                                     TextPlace place) {
    std::string added;
    if (!WriteAdded(name.str(), textToAdd.str(), selectedText.str(), place, added)) {
        return std::nullopt;
    }
    return CString(std::move(added));
}

bool AddTextToFiles(const BatchContext& context, const AddTextOptions& options, NameSpan names) {
    return RunBatch(context, names, [&](std::size_t, std::string_view old, std::string& added) {
        return WriteAdded(old, options.textToAdd.str(), options.selectedText.str(), options.place, added);
    });
}

} // namespace corvane
