/*
 * Feeds a batch run a rule that works from each name alone, ignoring its place in the list.
 */
#include "engine/RemoveNumbers.h"

#include "engine/Batch.h"

namespace corvane {

CString RemoveNumbersFromName(const CString& name) {
    const SplitName split = SplitFileName(name);
    // Digits in the extension survive: "track 01.mp3" becomes "track.mp3".
    return StripDigits(split.base) + split.extension;
}

bool RemoveNumbers(const BatchContext& context, NameSpan names) {
    return RunBatch(context, names, [](std::size_t, const CString& name) { return RemoveNumbersFromName(name); });
}

} // namespace corvane
