#include "engine/Replace.h"

#include "engine/Batch.h"

namespace corvane {

// NOTE: the classic way goes through a "**" placeholder in two phases, which ends and is exact only while no
// '*' is around. On Linux '*' is an ordinary name character: a search text "*" would keep finding the
// placeholder, and a replacement holding "**" would keep feeding the second phase. One left-to-right scan
// that never looks at what it inserted gives the same names wherever the two phases work, and ends always.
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

bool ReplaceInFiles(const ReplaceOptions& options, std::span<const CString> names) {
    return RunBatch(names, [&](std::size_t, const CString& old) {
        return ReplaceInName(old, options.search, options.replacement);
    });
}

} // namespace corvane
