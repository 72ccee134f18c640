// The file-search wildcard rule of the mask box and of CFileFind.
#pragma once

#include <string_view>

namespace corvane {

/// Whether name matches mask: '*' stands for any run of bytes, '?' for exactly one, every other byte for
/// itself, case-sensitive as the file system is. A mask ending in ".*" also matches a name without that
/// extension, so "*.*" and "*" match every name, with or without a dot. A mask holding '/' matches nothing.
bool MatchesMask(std::string_view name, std::string_view mask);

} // namespace corvane
