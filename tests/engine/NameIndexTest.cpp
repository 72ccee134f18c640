#include "engine/NameIndex.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace corvane {
namespace {

struct Nothing {};
using Index = NameIndex<Nothing>;

// The keys of the entries, as a forecast keeps them: outside the index, asked for by entry.
struct Keys {
    std::vector<std::string> names;
    std::string_view operator()(std::size_t entry) const { return names[entry]; }
};

std::vector<std::string> namesOfEveryLength(const std::string& stem, std::size_t count) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        // Lengths from 1 to past 40, so that each way the hash reads a name is met.
        names.push_back(std::to_string(i) + stem.substr(0, i % (stem.size() + 1)));
    }
    return names;
}

TEST(NameIndex, FindsEachEntryByItsKeyAndNoOtherName) {
    const std::string stem = "Holiday Beach Sunset 0042 and some more words.jpg";
    Keys keys{namesOfEveryLength(stem, 5000)};
    keys.names.push_back("");
    keys.names.push_back("7" + stem.substr(0, 7)); // listed twice: the first entry stays the name's
    Index index(keys.names.size(), keys.names.size());
    std::size_t added = 0;
    for (std::size_t entry = 0; entry < keys.names.size(); ++entry) {
        added += index.Add(static_cast<std::int32_t>(entry), keys(entry), HashOfName(keys(entry)), keys) ? 1 : 0;
    }
    EXPECT_EQ(added, keys.names.size() - 1);
    for (std::size_t entry = 0; entry + 1 < keys.names.size(); ++entry) {
        const std::string& name = keys.names[entry];
        EXPECT_EQ(index.EntryOf(name, HashOfName(name), keys), static_cast<std::int32_t>(entry)) << name;
    }
    for (const std::string& other : namesOfEveryLength(stem.substr(1), 5000)) {
        if (std::find(keys.names.begin(), keys.names.end(), other) == keys.names.end()) {
            EXPECT_EQ(index.EntryOf(other, HashOfName(other), keys), -1) << other;
        }
    }
}

// Hashes made up to share a slot and all but the key: the slots taken run round the end of the table, and
// only the key tells the entries apart.
TEST(NameIndex, ProbesPastEqualHashesAndRoundTheEndOfTheTable) {
    const Keys keys{{"a", "b", "c", "d", "e", "f", "g", "h"}};
    const std::size_t run = 6; // a to f; g is never added, h later
    Index index(keys.names.size(), keys.names.size());
    const std::uint64_t lastSlot = TableSizeFor(keys.names.size()) - 1;
    ASSERT_EQ(lastSlot, 15u);
    for (std::size_t entry = 0; entry < run; ++entry) {
        ASSERT_TRUE(index.Add(static_cast<std::int32_t>(entry), keys(entry), lastSlot, keys));
    }
    for (std::size_t entry = 0; entry < run; ++entry) {
        EXPECT_EQ(index.EntryOf(keys(entry), lastSlot, keys), static_cast<std::int32_t>(entry));
        EXPECT_EQ(index.Probe(keys(entry), lastSlot, keys), static_cast<std::int32_t>(entry));
    }
    EXPECT_EQ(index.EntryOf("g", lastSlot, keys), -1);
    EXPECT_FALSE(index.Add(6, "c", lastSlot, keys));
    EXPECT_EQ(index.EntryOf("c", lastSlot, keys), 2);
    // Another hash whose slot lies inside the run: found past it, not taken for any of its entries.
    EXPECT_TRUE(index.Add(7, "h", 1, keys));
    EXPECT_EQ(index.EntryOf("h", 1, keys), 7);
    EXPECT_EQ(index.EntryOf("a", 1, keys), -1);
}

// The point of the presence bits: a name that is no entry's is told so without probing, nearly always.
TEST(NameIndex, PresenceBitsTurnAwayNearlyEveryNameNotAdded) {
    const std::size_t count = 100000;
    Keys keys;
    for (std::size_t i = 0; i < count; ++i) {
        keys.names.push_back("Track " + std::to_string(i) + ".mp3");
    }
    Index index(count, count + 8);
    for (std::size_t entry = 0; entry < count; ++entry) {
        index.Add(static_cast<std::int32_t>(entry), keys(entry), HashOfName(keys(entry)), keys);
    }
    std::size_t passed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string other = "x" + keys.names[i];
        const std::uint64_t hash = HashOfName(other);
        passed += Index::Present(index.WordAt(index.PresenceWord(hash)), hash) ? 1 : 0;
        const std::uint64_t own = HashOfName(keys.names[i]);
        ASSERT_TRUE(Index::Present(index.WordAt(index.PresenceWord(own)), own)) << keys.names[i];
    }
    // About one in a hundred with two bits each; one bit alone lets about one in eight through.
    EXPECT_LT(passed, count / 40);
}

TEST(HashOfName, EveryByteOfTheNameCountsAndNoneBeyondIt) {
    std::string buffer(200, 'q');
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] = static_cast<char>('a' + i * 7 % 26);
    }
    std::set<std::uint64_t> seen;
    for (std::size_t length = 0; length <= 70; ++length) {
        const std::uint64_t hash = HashOfName(std::string_view(buffer).substr(0, length));
        EXPECT_TRUE(seen.insert(hash).second) << "length " << length;
        std::string copy = buffer.substr(0, length) + "ZZZZZZZZ"; // other bytes after the name
        EXPECT_EQ(HashOfName(std::string_view(copy).substr(0, length)), hash) << "length " << length;
        for (std::size_t at = 0; at < length; ++at) {
            std::string changed = buffer.substr(0, length);
            changed[at] ^= 0x20;
            const std::uint64_t other = HashOfName(changed);
            // Both halves differ: the low one picks the slot, the high one the presence bits.
            EXPECT_NE(static_cast<std::uint32_t>(other), static_cast<std::uint32_t>(hash))
                << "length " << length << ", byte " << at;
            EXPECT_NE(other >> 32, hash >> 32) << "length " << length << ", byte " << at;
        }
    }
}

TEST(NameIndex, TablesArePowersOfTwoAtLeastTwiceTheNames) {
    const std::pair<std::size_t, std::size_t> sizes[] = {{0, 16}, {8, 16}, {9, 32}, {16, 32}, {17, 64}, {1000, 2048}};
    for (const auto& [count, size] : sizes) {
        EXPECT_EQ(TableSizeFor(count), size) << count;
    }
}

} // namespace
} // namespace corvane
