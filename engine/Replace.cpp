#include "engine/Replace.h"

#include "engine/Batch.h"

namespace corvane {

// NOTE: one left-to-right scan that never looks at what it has inserted, so it ends for every search text and
// replacement, '*' included, which is an ordinary name character on Linux. Where no '*' is around it gives
// the same names as replacing in two phases through a "**" placeholder; with a '*' those phases need not end
// (a search text "*" keeps finding the placeholder, a replacement holding "**" keeps feeding the second).
CString ReplaceAll(const CString& text, const CString& search, const CString& replacement) {
    if (search.IsEmpty()) {
        return text;
    }
    const std::string& in = text.str();
    const std::string& what = search.str();
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = in.find(what); at != std::string::npos; at = in.find(what, from)) {
        out.append(in, from, at - from);
        out += replacement.str();
        from = at + what.size();
    }
    out.append(in, from, std::string::npos);
    return out;
}

std::optional<CString> ReplaceInName(const CString& name, const CString& search, const CString& replacement) {
    const SplitName split = SplitFileName(name);
    if (search.IsEmpty() || split.base.Find(search) < 0) {
        return std::nullopt;
    }
    return ReplaceAll(split.base, search, replacement) + split.extension;
}

bool ReplaceInFiles(const BatchContext& context, const ReplaceOptions& options, NameSpan names) {
    return RunBatch(context, names, [&](std::size_t, const CString& old) {
        return ReplaceInName(old, options.search, options.replacement);
    });
}

} // namespace corvane
