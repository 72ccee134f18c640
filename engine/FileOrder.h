// The order of the file list: an exchange sort whose result, ties included, users see and the batch follows.
#pragma once

#include <vector>

#include "platform/core/CString.h"
#include "platform/core/CStringArray.h"

namespace corvane {

enum class SortOrder { Alphabetical, ByExtension };

/// Takes two names; true when the key of a is strictly less than the key of b under order.
bool FileKeyLess(const CString& a, const CString& b, SortOrder order);

/// Takes the names in enumeration order; sorts them in place into exactly the order of the file list's
/// exchange procedure (for every i, for every j: swap when key(i) < key(j)), in O(n log n).
void SortFileNames(CStringArray& names, SortOrder order);
void SortFileNames(std::vector<CString>& names, SortOrder order);

} // namespace corvane
