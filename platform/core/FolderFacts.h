// What the current directory's file system decides about names, asked without changing anything.
#pragma once

#include <cstddef>

#include "platform/core/CString.h"
#include "platform/core/FolderHandle.h"

namespace corvane {

/// Whether an entry of the current directory answers to name, as the file system looks names up (a
/// case-insensitive one finds "NOTES.TXT" for notes.txt).
bool EntryExists(const CString& name);
/// The longest name in bytes that the current directory's file system takes (255 where it does not say).
std::size_t LongestNameLength();
/// Whether the current directory lies on a file system that is known to ignore letter case (vfat, exFAT).
bool KnownToIgnoreLetterCase();

/// The same three for folder, wherever the current directory is.
bool EntryExists(const FolderHandle& folder, const CString& name);
std::size_t LongestNameLength(const FolderHandle& folder);
bool KnownToIgnoreLetterCase(const FolderHandle& folder);

} // namespace corvane
