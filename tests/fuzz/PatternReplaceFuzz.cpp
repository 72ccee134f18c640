// Feeds arbitrary patterns, replacements and names to Replace with a regular expression: none may crash or
// hang, a whole-match replacement must give every name back byte for byte, and an empty one only drop bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

#include "engine/Batch.h"
#include "engine/PatternReplace.h"

namespace corvane {
namespace {

void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// Goes through whole once and moves on in part at each byte that fits. For "ac" in "abc", a and c
// advance at and b is passed over, so at ends at 2, the length of part. An empty part always
// holds.
bool isSubsequence(std::string_view part, std::string_view whole) {
    std::size_t at = 0;
    for (const char c : whole) {
        if (at < part.size() && part[at] == c) {
            ++at;
        }
    }
    return at == part.size();
}

} // namespace
} // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    using Outcome = PatternReplace::Outcome;
    FuzzedDataProvider in(data, size);
    const CString pattern(in.ConsumeRandomLengthString(64));
    const CString replacement(in.ConsumeRandomLengthString(32));
    const std::string name = in.ConsumeRandomLengthString(300);

    // The three rules share one pattern and differ only in the replacement: $0 stands for the
    // match itself, the empty text deletes it, and the third is arbitrary.
    const PatternReplace whole(pattern, "$0");
    const PatternReplace removing(pattern, "");
    const PatternReplace rule(pattern, replacement);
    check(whole.IsValid() == removing.IsValid(), "the pattern alone decides validity");
    if (!whole.IsValid()) {
        // rule has the same pattern, so it must report a problem too, whatever its replacement is.
        check(!whole.Problem().IsEmpty() && !rule.Problem().IsEmpty(), "an invalid pattern says why");
        return 0;
    }
    const PatternReplace::Result same = whole.ReplaceAll(name);
    check(same.text == name, "replacing every match by itself gives the name back");
    const PatternReplace::Result fewer = removing.ReplaceAll(name);
    // Dropping bytes keeps the rest in order, which is what a subsequence means. Other outcomes
    // are left to the next check, which wants the text unchanged.
    check(fewer.outcome != Outcome::Replaced || isSubsequence(fewer.text, name), "removing matches only drops");
    check(fewer.outcome == Outcome::Replaced || fewer.text == name, "a name without a match stays whole");
    // A valid pattern is not enough here, since the replacement can be at fault by itself.
    if (rule.IsValid()) {
        const PatternReplace::Result result = rule.ReplaceAll(name);
        check(result.outcome == Outcome::Replaced || result.text == name, "a name without a match stays whole");
        const CString extension = SplitFileName(CString(name)).extension;
        const std::optional<CString> renamed = rule.ReplaceInName(CString(name));
        // No new name is an accepted answer; a new name has to end in the old extension.
        check(!renamed ||
                  (renamed->GetLength() >= extension.GetLength() && renamed->Right(extension.GetLength()) == extension),
              "the extension stays");
    } else {
        check(!rule.Problem().IsEmpty(), "an invalid replacement says why");
    }
    return 0;
}
