// The order of the file list: an exchange sort whose result, ties included, users see and the batch follows.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/CStringArray.h"

namespace corvane {

/// Naturally: as alphabetically, but a run of digits counts as one number, so scan_2 comes before scan_10.
enum class SortOrder { Alphabetical, ByExtension, Naturally };

/// Takes two names; true when the key of a is strictly less than the key of b under order. Naturally, the
/// key is the natural one (NaturalCompare) and then the alphabetical key.
bool FileKeyLess(const CString& a, const CString& b, SortOrder order);

/// Takes two names; below, at or above 0 as a comes before, with or after b naturally: byte by byte with
/// A to Z lowered, except that two runs of ASCII digits compare by their value, of any length, so that
/// leading zeros count for nothing ("7" and "007" are equal here).
int NaturalCompare(std::string_view a, std::string_view b);

/// Takes the names in enumeration order; sorts them in place into exactly the order of the file list's
/// exchange procedure (for every i, for every j: swap when key(i) < key(j)), in O(n log n). Naturally, the
/// names sort by NaturalCompare, and names equal under it keep their places of the alphabetical order, so
/// the order is as total, and as repeatable, as that one.
void SortFileNames(CStringArray& names, SortOrder order);
void SortFileNames(std::vector<CString>& names, SortOrder order);

} // namespace corvane
