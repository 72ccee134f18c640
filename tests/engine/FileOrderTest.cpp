/*
 * Checks the order in which SortFileNames puts file names, and the sign NaturalCompare gives for a
 * pair. Fixed tables pin down chosen cases, and seeded random lists cover the rest. For the
 * alphabetical and by-extension orders, copies of one random list go through the fast sort and
 * through a slow exchange sort, and must agree name for name. The natural order is instead checked
 * by its properties: neighbours must agree with FileKeyLess, and a shuffled list must sort to the
 * same result. Names whose keys tie need the most care, because their final places depend on where
 * they started.
 */
#include "engine/FileOrder.h"

#include <algorithm>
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
    // Both loops run over the full range, and that decides where ties land. After pass i, the
    // first i + 1 places are in ascending order. With B.txt, b.txt, a.txt the first two passes
    // swap nothing; the third swaps a.txt with B.txt at the front, giving a.txt, b.txt, B.txt.
    // Starting j at i + 1 would no longer be the same procedure and could leave ties in other
    // places.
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
    // The sort is not stable, and the twin rows fix that: x.TXT and x.txt change places although
    // their keys were already in order. By extension, names without a dot come first, then the
    // bare dot of archive., and .profile counts as all extension, so it falls between .doc and
    // .txt. Equal extensions are ordered by the name, ignoring case.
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
    // The keys share beginnings and endings and put the dot in different places, with nothing
    // before it in .t and nothing after it in a., so the split into name and extension matters.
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
        // A repeated name is dropped, not drawn again, so the list may be shorter than count. Two
        // identical names could trade places without the comparison noticing, which would hide a
        // wrong tie.
        if (seen.insert(name).second) {
            names.emplace_back(name);
        }
    }
    return names;
}

// Longer distinct names over a tiny alphabet, so that keys run past eight bytes side by side, end inside the
// same eight bytes, are prefixes of one another, and hold NUL and high bytes.
std::vector<CString> RandomLongNames(std::mt19937& rng, std::size_t count) {
    // The dot stands twice, so it is drawn two times in eight and many names get several possible
    // extension starts.
    static const char alphabet[] = {'a', 'A', 'b', '.', '.', '\0', '\xe9', 'Z'};
    static const char* const stems[] = {"", "holiday ", "holiday beach", "Holiday Beach Sunset", "x.tar", "x.tar.gz"};
    std::vector<CString> names;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = stems[rng() % std::size(stems)];
        // Adds 0 to 11 characters. With the empty stem and no extras this gives the empty name,
        // which the sort must also place.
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
    // The fixed seed makes the generator repeat the same numbers on each run, so a failing round
    // can be reproduced.
    std::mt19937 rng(20261222);
    for (const SortOrder order : {SortOrder::Alphabetical, SortOrder::ByExtension}) {
        for (int round = 0; round < 3000; ++round) {
            // Odd rounds use long names and even rounds tied ones, asking for 0 to 59 names. The
            // lists stay short because the oracle is quadratic: 59 names already take 59 * 59 =
            // 3481 comparisons.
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
            // A wrong count has to end the test here, since the loop below uses it to index
            // expected.
            ASSERT_EQ(packed.GetSize(), static_cast<int>(expected.size()));
            for (int k = 0; k < packed.GetSize(); ++k) {
                ASSERT_EQ(packed.GetAt(k), expected[static_cast<std::size_t>(k)]) << "round " << round << " at " << k;
            }
        }
    }
}

TEST(FileOrder, NaturalCompareTakesRunsOfDigitsByValue) {
    // Digit runs compare as numbers of any length, without leading zeros. In
    // n000018446744073709551616 against n18446744073709551615 both runs then have 20 digits, and
    // the last one decides, 6 over 5. Where a digit meets a non-digit, plain byte order holds: the
    // dot comes before 1, and 1 before b.
    struct {
        const char* name;
        std::string a;
        std::string b;
        int expected; // the sign of NaturalCompare(a, b)
    } const cases[] = {
        {"digits at the start", "2 intro.mp3", "10 outro.mp3", -1},
        {"digits in the middle", "scan_2_final.png", "scan_10_final.png", -1},
        {"digits at the end", "scan_9", "scan_10", -1},
        {"numbers equal, text decides", "scan_10b", "scan_10a", 1},
        {"leading zeros count for nothing", "track 007.flac", "track 10.flac", -1},
        {"leading zeros on the longer side", "v010", "v9", 1},
        {"equal values with different zeros", "img007.jpg", "img7.jpg", 0},
        {"all zeros equal zero", "a000", "a0", 0},
        {"zeros then the same text", "a00b", "a0b", 0},
        {"letter case ignored", "Scan_2", "scan_2", 0},
        {"beyond 64 bits, by length", "n99999999999999999999", "n100000000000000000000", -1},
        {"beyond 64 bits, same length", "n123456789012345678901234567890", "n123456789012345678901234567891", -1},
        {"beyond 64 bits, zeros in front", "n000018446744073709551616", "n18446744073709551615", 1},
        {"a number before a letter as its digit byte does", "a1", "ab", -1},
        {"a number after a dot as its digit byte does", "a.b", "a1", -1},
        {"prefix first", "scan", "scan_1", -1},
        {"number ends the shorter name", "scan1", "scan1.jpg", -1},
        {"high bytes after ASCII", "caf\xc3\xa9 2", "cafe 10", 1},
        {"high bytes compare as unsigned bytes", "\xc3\xa9t\xc3\xa9 10", "\xc3\xa9t\xc3\xa9 9", 1},
        {"a high byte is no digit", "x\xd9\xa3", "x3", 1},
        {"empty names", "", "", 0},
        {"empty before any", "", "0", -1},
    };
    for (const auto& c : cases) {
        const int got = NaturalCompare(c.a, c.b);
        // Only the sign is compared, so the size of the result is free to vary. The swapped call
        // must give the opposite sign, or 0 again for a tie, as a sort needs from its comparison.
        EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.name;
        const int back = NaturalCompare(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.expected) << c.name << " (swapped)";
    }
}

TEST(FileOrder, NaturallySortsNumbersByValueAndTiesAsTheAlphabeticalOrder) {
    // Numbers of equal value fall back to the alphabetical key: img007 and img07 share img0, and
    // then 0 comes before 7. Names that tie there too follow the exchange procedure's places, so
    // X10, x10, x9 ends as x9, x10, X10.
    struct {
        const char* name;
        std::vector<std::string> enumerated;
        std::vector<std::string> shown;
    } const cases[] = {
        {"scans as a person counts",
         {"scan_10.png", "scan_2.png", "scan_1.png", "scan_9.png", "scan_11.png"},
         {"scan_1.png", "scan_2.png", "scan_9.png", "scan_10.png", "scan_11.png"}},
        {"equal values: the alphabetical key, where '0' comes first",
         {"img7.jpg", "img07.jpg", "img007.jpg", "img8.jpg"},
         {"img007.jpg", "img07.jpg", "img7.jpg", "img8.jpg"}},
        // Names equal but for letter case keep the places the alphabetical order gives them.
        {"case twins as alphabetically", {"B2.txt", "b2.txt", "a10.txt"}, {"a10.txt", "b2.txt", "B2.txt"}},
        {"case twins keep places", {"a10.txt", "B2.txt", "b2.txt"}, {"a10.txt", "B2.txt", "b2.txt"}},
        {"case twins after a number", {"X10", "x10", "x9"}, {"x9", "x10", "X10"}},
        {"huge numbers",
         {"n100000000000000000000", "n99999999999999999999", "n3"},
         {"n3", "n99999999999999999999", "n100000000000000000000"}},
        {"without digits as alphabetically",
         {"Readme", "notes.TXT", "b.doc", "a.txt", ".profile", "archive.", "Zeta.Doc", "alpha.doc"},
         {".profile", "a.txt", "alpha.doc", "archive.", "b.doc", "notes.TXT", "Readme", "Zeta.Doc"}},
        {"empty", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sorted(c.enumerated, SortOrder::Naturally), Names(c.shown)) << c.name;
    }
}

TEST(FileOrder, NaturalOrderIsTotalAndRepeatable) {
    // Whatever the enumeration order, the same names come out in one order, which FileKeyLess agrees with
    // wherever two names' keys differ.
    std::mt19937 rng(20261225);
    // Digit parts can land side by side and join into one run, so 0, 01 and 2 make 0012, equal in
    // value to 12. That yields many numbers that differ only in their zeros.
    static const char* const parts[] = {"a", "A", "0", "00", "1", "01", "2", "10", "x", ".", "9", "\xe9"};
    for (int round = 0; round < 500; ++round) {
        std::set<std::string> unique;
        const std::size_t count = rng() % 40;
        for (std::size_t i = 0; i < count; ++i) {
            std::string name;
            for (std::size_t k = rng() % 5 + 1; k > 0; --k) {
                name += parts[rng() % std::size(parts)];
            }
            unique.insert(name);
        }
        std::vector<CString> input(unique.begin(), unique.end());
        std::vector<CString> first = input;
        SortFileNames(first, SortOrder::Naturally);
        // Starting at 1 keeps k - 1 in range and lets lists of no or one name pass.
        for (std::size_t k = 1; k < first.size(); ++k) {
            ASSERT_FALSE(FileKeyLess(first[k], first[k - 1], SortOrder::Naturally))
                << first[k - 1].str() << " before " << first[k].str();
        }
        // The shuffle draws from the same generator, so it also affects the names of later rounds.
        // The standard does not fix how std::shuffle uses it, so those rounds may differ between
        // libraries.
        std::shuffle(input.begin(), input.end(), rng);
        std::vector<CString> again = input;
        SortFileNames(again, SortOrder::Naturally);
        // Only names that differ in letter case alone may trade places with the enumeration.
        ASSERT_EQ(again.size(), first.size());
        for (std::size_t k = 0; k < first.size(); ++k) {
            // Copies are lowered so that a1 and A1 may stand in either order, while a01 and a1
            // still may not, since their zeros set them apart.
            CString x = first[k];
            CString y = again[k];
            x.MakeLower();
            y.MakeLower();
            ASSERT_EQ(x, y) << "round " << round << " at " << k;
        }
    }
}

} // namespace
} // namespace corvane
