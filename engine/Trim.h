// Trim: cut characters from the left, the right or the middle of every selected base name.
#pragma once

#include <span>

#include "engine/Batch.h"
#include "platform/core/CString.h"

namespace corvane {

enum class TrimChoice { Left, Right, Middle };

/// Takes a text; returns how many characters it holds (one per valid UTF-8 sequence, one per other byte).
int CountCharacters(const CString& text);

/// Takes a name, the choice and the three numbers; returns the name with its base name trimmed, counts in
/// characters and clamped to the base (a From more than 1 above To cuts nothing).
CString TrimName(const CString& name, TrimChoice choice, int howMany, int from, int to);

/// What the user chose when "Change" is pressed: the three box texts as typed.
struct TrimOptions {
    TrimChoice choice = TrimChoice::Middle;
    CString howMany;
    CString from;
    CString to;
};

/// Takes the options and the selection list; reads the three numbers once and renames every entry.
/// Returns false when the user stopped it.
bool TrimFiles(const BatchContext& context, const TrimOptions& options, NameSpan names);

} // namespace corvane
