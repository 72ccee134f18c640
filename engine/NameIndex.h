// The lookup that a forecast makes for every name a batch gives: a hash of the name, an open-addressing table
// of a folder's entries, and presence bits that tell most names new to the folder apart in one read.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace corvane {

/// Takes a name's key; returns its hash: the low bits pick a slot, the high ones the presence bits.
std::uint64_t HashOfName(std::string_view key);

/// Takes how many names a table is for; returns its size: a power of two, at least twice as many, and 16 or more.
std::size_t TableSizeFor(std::size_t count);

/// A folder's entries by key, set up once: the index keeps only each entry's number and hash, and asks its user
/// for the key of an entry (keyOf(entry), a string_view), so that no name is copied into it.
/// Beside: what its user keeps in each word of presence bits, for names of its own that hash there; one read of
/// memory then tells both whether a name is an entry's and whether it is one of the user's.
template <class Beside> class NameIndex {
  public:
    struct Word {
        std::uint64_t present = 0; ///< two bits for each entry whose hash lies here
        Beside beside{};
    };

    NameIndex() = default;
    /// Takes how many entries will be added and how many names in all the words serve, the user's included;
    /// returns an empty index sized for them.
    NameIndex(std::size_t entries, std::size_t names)
        : m_table(TableSizeFor(entries)), m_words(TableSizeFor(std::max(entries, names)) / 8) {}

    /// Takes an entry, its key and its key's hash; adds it unless an entry of that key is there already (a name
    /// listed twice is one entry). Returns whether it was added.
    template <class KeyOf> bool Add(std::int32_t entry, std::string_view key, std::uint64_t hash, const KeyOf& keyOf) {
        if (EntryOf(key, hash, keyOf) >= 0) {
            return false;
        }
        m_words[PresenceWord(hash)].present |= PresenceMask(hash);
        const std::size_t mask = m_table.size() - 1;
        std::size_t at = hash & mask;
        while (m_table[at].entry >= 0) {
            at = (at + 1) & mask;
        }
        m_table[at] = {static_cast<std::uint32_t>(hash), entry};
        return true;
    }

    /// Takes a key and its hash; returns the entry of that key, or -1.
    template <class KeyOf> std::int32_t EntryOf(std::string_view key, std::uint64_t hash, const KeyOf& keyOf) const {
        return Present(m_words[PresenceWord(hash)], hash) ? Probe(key, hash, keyOf) : -1;
    }

    /// The same, without first asking the presence bits: for a caller that has read the word already.
    template <class KeyOf> std::int32_t Probe(std::string_view key, std::uint64_t hash, const KeyOf& keyOf) const {
        const std::size_t mask = m_table.size() - 1;
        const auto low = static_cast<std::uint32_t>(hash);
        for (std::size_t at = low & mask;; at = (at + 1) & mask) {
            const Slot& slot = m_table[at];
            if (slot.entry < 0) {
                return -1;
            }
            if (slot.hash == low && keyOf(static_cast<std::size_t>(slot.entry)) == key) {
                return slot.entry;
            }
        }
    }

    /// Takes a hash; returns where its presence bits lie: a word chosen by some of its high bits.
    std::size_t PresenceWord(std::uint64_t hash) const { return (hash >> 32) & (m_words.size() - 1); }
    /// Takes a hash; returns which two bits of its word are its own, chosen by the highest ones.
    static std::uint64_t PresenceMask(std::uint64_t hash) {
        return (std::uint64_t{1} << ((hash >> 52) & 63)) | (std::uint64_t{1} << (hash >> 58));
    }
    /// Takes a hash and its word; returns whether an entry may have it: false for most names not added.
    static bool Present(const Word& word, std::uint64_t hash) {
        const std::uint64_t both = PresenceMask(hash);
        return (word.present & both) == both;
    }

    const Word& WordAt(std::size_t word) const { return m_words[word]; }
    Word& WordAt(std::size_t word) { return m_words[word]; }
    std::span<Word> Words() { return m_words; }

  private:
    /// -1 marks an empty slot; the low half of the hash spares most key comparisons.
    struct Slot {
        std::uint32_t hash = 0;
        std::int32_t entry = -1;
    };

    std::vector<Slot> m_table; ///< a power of two in size
    /// Eight bits per slot, sixteen or more per name: with two bits each, a name that was never added finds both
    /// set only about one time in a hundred, in memory small enough to stay in the cache.
    std::vector<Word> m_words;
};

} // namespace corvane
