#include "engine/FileOrder.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace corvane {
namespace {

// The file list's exchange procedure written out literally: n * n comparisons, keys formed afresh for each.
// Its order, ties included, is the one the file list shows; the oracle of the fast sort.
void LiteralExchangeSort(std::vector<CString>& names, SortOrder order) {
    const std::size_t n = names.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (FileKeyLess(names[i], names[j], order)) {
                std::swap(names[i], names[j]);
            }
        }
    }
}

std::vector<CString> Sorted(std::vector<std::string> input, SortOrder order) {
    std::vector<CString> names(input.begin(), input.end());
    SortFileNames(names, order);
    return names;
}

std::vector<CString> Names(std::vector<std::string> input) {
    return {input.begin(), input.end()};
}

TEST(FileOrder, KnownOrders) {
    struct {
        const char* name;
        SortOrder order;
        std::vector<std::string> enumerated;
        std::vector<std::string> shown;
    } const cases[] = {
        {"case twins change places", SortOrder::Alphabetical, {"B.txt", "b.txt", "a.txt"}, {"a.txt", "b.txt", "B.txt"}},
        {"case twins keep places", SortOrder::Alphabetical, {"a.txt", "B.txt", "b.txt"}, {"a.txt", "B.txt", "b.txt"}},
        {"upper extension twin", SortOrder::Alphabetical, {"x.TXT", "x.txt", "y.doc"}, {"x.txt", "x.TXT", "y.doc"}},
        {"by extension",
         SortOrder::ByExtension,
         {"Readme", "notes.TXT", "b.doc", "a.txt", ".profile", "archive.", "Zeta.Doc", "alpha.doc"},
         {"Readme", "archive.", "alpha.doc", "b.doc", "Zeta.Doc", ".profile", "a.txt", "notes.TXT"}},
        {"alphabetical",
         SortOrder::Alphabetical,
         {"Readme", "notes.TXT", "b.doc", "a.txt", ".profile", "archive.", "Zeta.Doc", "alpha.doc"},
         {".profile", "a.txt", "alpha.doc", "archive.", "b.doc", "notes.TXT", "Readme", "Zeta.Doc"}},
        {"high bytes sort after letters",
         SortOrder::Alphabetical,
         {"\xc3\xa9t\xc3\xa9", "zoo", "Abc"},
         {"Abc", "zoo", "\xc3\xa9t\xc3\xa9"}},
        {"empty", SortOrder::ByExtension, {}, {}},
        {"one", SortOrder::Alphabetical, {"x"}, {"x"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sorted(c.enumerated, c.order), Names(c.shown)) << c.name;
    }
}

// Distinct names over a handful of keys: each key comes in random letter cases, so most names tie with
// others that they differ from only in case, as a directory's names can, and no name occurs twice.
std::vector<CString> RandomTiedNames(std::mt19937& rng, std::size_t count) {
    static const char* const keys[] = {"ab", "abc", "b", "a.b", "ab.t", "b.t", "a.", ".t", "ab.tx", "a.t.t", "c"};
    std::vector<CString> names;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = keys[rng() % std::size(keys)];
        for (char& ch : name) {
            if (ch >= 'a' && ch <= 'z' && rng() % 2 == 0) {
                ch = static_cast<char>(ch - 'a' + 'A');
            }
        }
        if (seen.insert(name).second) {
            names.emplace_back(name);
        }
    }
    return names;
}

// Longer distinct names over a tiny alphabet, so that keys run past eight bytes side by side, end inside the
// same eight bytes, are prefixes of one another, and hold NUL and high bytes.
std::vector<CString> RandomLongNames(std::mt19937& rng, std::size_t count) {
    static const char alphabet[] = {'a', 'A', 'b', '.', '.', '\0', '\xe9', 'Z'};
    static const char* const stems[] = {"", "holiday ", "holiday beach", "Holiday Beach Sunset", "x.tar", "x.tar.gz"};
    std::vector<CString> names;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = stems[rng() % std::size(stems)];
        const std::size_t extra = rng() % 12;
        for (std::size_t k = 0; k < extra; ++k) {
            name += alphabet[rng() % std::size(alphabet)];
        }
        if (seen.insert(name).second) {
            names.emplace_back(name);
        }
    }
    return names;
}

TEST(FileOrder, FastSortMatchesTheExchangeProcedureTiesIncluded) {
    std::mt19937 rng(20261222);
    for (const SortOrder order : {SortOrder::Alphabetical, SortOrder::ByExtension}) {
        for (int round = 0; round < 3000; ++round) {
            const std::vector<CString> input =
                round % 2 ? RandomLongNames(rng, rng() % 60) : RandomTiedNames(rng, rng() % 60);
            std::vector<CString> expected = input;
            LiteralExchangeSort(expected, order);
            std::vector<CString> actual = input;
            SortFileNames(actual, order);
            ASSERT_EQ(actual, expected) << "round " << round << " order " << static_cast<int>(order);

            // The packed array the file list fills gives the same order.
            CStringArray packed;
            for (const CString& name : input) {
                packed.Add(name);
            }
            SortFileNames(packed, order);
            ASSERT_EQ(packed.GetSize(), static_cast<int>(expected.size()));
            for (int k = 0; k < packed.GetSize(); ++k) {
                ASSERT_EQ(packed.GetAt(k), expected[static_cast<std::size_t>(k)]) << "round " << round << " at " << k;
            }
        }
    }
}

} // namespace
} // namespace corvane
