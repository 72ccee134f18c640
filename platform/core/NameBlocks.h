// Names that a list keeps in blocks of equal count, each block's names end to end, lent to a reader in place:
// a batch over the main window's million names reads them there instead of a copy of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace corvane {

struct NameBlock {
    const char* bytes;
    const std::uint32_t* ends; ///< where each of the block's names ends in bytes
};

struct NameBlocks {
    std::vector<NameBlock> blocks;
    unsigned shift = 0;    ///< each block but the last holds 1 << shift names
    std::size_t count = 0; ///< names in all
};

} // namespace corvane
