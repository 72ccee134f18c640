// Remove All Numbers: the one operation without an option dialog.
#pragma once

#include <span>

#include "engine/Batch.h"
#include "platform/core/CString.h"

namespace corvane {

/// Takes a file name; returns it with the digits of its base name removed (then trailing white space),
/// the extension unchanged.
CString RemoveNumbersFromName(const CString& name);

/// Takes the selected names in list order; renames each by RemoveNumbersFromName. Returns false when the
/// user stopped the batch.
bool RemoveNumbers(const BatchContext& context, NameSpan names);

} // namespace corvane
