#include "engine/NameIndex.h"

#include <cstring>

namespace corvane {

namespace {

std::uint64_t read64(const char* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

std::uint64_t read32(const char* at) {
    std::uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The high and low halves of the full product, folded: one multiply mixes every bit into every other.
std::uint64_t mixed(std::uint64_t a, std::uint64_t b) {
    __extension__ using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

} // namespace

// Sixteen bytes a multiply, the last ones read overlapping the others rather than byte by byte: a name of a
// few dozen bytes costs three multiplies, a fraction of the library's string hash, and both the low bits
// (the tables) and the high ones (the presence bits) come out spread.
std::uint64_t HashOfName(std::string_view key) {
    constexpr std::uint64_t k0 = 0xA0761D6478BD642FULL;
    constexpr std::uint64_t k1 = 0xE7037ED1A0B428DBULL;
    const char* at = key.data();
    const std::size_t length = key.size();
    std::uint64_t seed = k0;
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    if (length <= 16) {
        if (length >= 4) {
            const std::size_t step = (length >> 3) << 2;
            a = (read32(at) << 32) | read32(at + step);
            b = (read32(at + length - 4) << 32) | read32(at + length - 4 - step);
        } else if (length > 0) {
            const auto byte = [&](std::size_t i) {
                return static_cast<std::uint64_t>(static_cast<unsigned char>(at[i]));
            };
            a = (byte(0) << 16) | (byte(length >> 1) << 8) | byte(length - 1);
        }
    } else {
        std::size_t left = length;
        while (left > 16) {
            seed = mixed(read64(at) ^ k1, read64(at + 8) ^ seed);
            at += 16;
            left -= 16;
        }
        a = read64(at + left - 16);
        b = read64(at + left - 8);
    }
    return mixed(k1 ^ length, mixed(a ^ k1, b ^ seed));
}

std::size_t TableSizeFor(std::size_t count) {
    std::size_t size = 16;
    while (size < 2 * count) {
        size *= 2;
    }
    return size;
}

} // namespace corvane
