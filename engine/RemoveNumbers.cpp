#include "engine/RemoveNumbers.h"

#include "engine/Batch.h"

namespace corvane {

CString RemoveNumbersFromName(const CString& name) {
    const SplitName split = SplitFileName(name);
    return StripDigits(split.base) + split.extension;
}

bool RemoveNumbers(std::span<const CString> names) {
    return RunBatch(names, [](std::size_t, const CString& name) { return RemoveNumbersFromName(name); });
}

} // namespace corvane
