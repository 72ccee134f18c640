#include "platform/ui/qt/EntryList.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace corvane::ui {
namespace {

bool lessIgnoringCase(std::string_view a, std::string_view b) {
    std::string x(a);
    std::string y(b);
    std::transform(x.begin(), x.end(), x.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c; });
    std::transform(y.begin(), y.end(), y.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c; });
    return x < y;
}

// Against one plain vector, across many block splits: rows returned, the order (ties in insertion order) and
// reading by row.
TEST(EntryList, SortedInsertionMatchesAPlainVector) {
    std::mt19937 rng(7);
    EntryList list;
    std::vector<std::string> plain;
    for (int i = 0; i < 6000; ++i) {
        std::string name = std::to_string(rng() % 500) + ((rng() % 2) ? "A" : "a") + std::to_string(i % 3);
        if (i % 101 == 0) {
            name.clear(); // entries of no bytes and entries holding NUL keep their place and bytes too
        } else if (i % 103 == 0) {
            name += std::string(1, '\0') + "z";
        }
        const std::string& text = name;
        const auto place = std::upper_bound(plain.begin(), plain.end(), text, lessIgnoringCase);
        const int expectedRow = static_cast<int>(place - plain.begin());
        plain.insert(place, text);
        ASSERT_EQ(list.SortedRow(text, lessIgnoringCase), expectedRow);
        ASSERT_EQ(list.InsertSorted(text, lessIgnoringCase), expectedRow);
    }
    ASSERT_EQ(list.Size(), static_cast<int>(plain.size()));
    for (int row = 0; row < list.Size(); ++row) {
        ASSERT_EQ(list.At(row), plain[static_cast<std::size_t>(row)]) << row;
    }
}

TEST(EntryList, AppendKeepsOrderAndClearEmpties) {
    EntryList list;
    for (int i = 0; i < 3000; ++i) {
        ASSERT_EQ(list.Append(std::to_string(i)), i);
    }
    EXPECT_EQ(list.At(0), "0");
    EXPECT_EQ(list.At(1024), "1024");
    EXPECT_EQ(list.At(2999), "2999");
    list.Clear();
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(list.InsertSorted("x", lessIgnoringCase), 0);
    EXPECT_EQ(list.At(0), "x");
}

// An appended list lends its entries where it keeps them, in full blocks of equal count; once sorted insertions
// split its blocks unevenly, it lends none, and its entries must be copied.
TEST(EntryList, LendsEntriesInPlaceOnlyInEqualBlocks) {
    EntryList list;
    for (int i = 0; i < 2500; ++i) {
        list.Append(i % 700 == 0 ? std::string() : std::to_string(i) + std::string(1, '\0'));
    }
    const std::optional<NameBlocks> lent = list.InPlace();
    ASSERT_TRUE(lent);
    ASSERT_EQ(lent->count, 2500u);
    for (std::size_t row = 0; row < lent->count; ++row) {
        const NameBlock& block = lent->blocks[row >> lent->shift];
        const std::size_t k = row & ((std::size_t{1} << lent->shift) - 1);
        const std::uint32_t begin = k == 0 ? 0 : block.ends[k - 1];
        ASSERT_EQ(std::string_view(block.bytes + begin, block.ends[k] - begin), list.At(static_cast<int>(row))) << row;
    }
    for (int i = 0; i < 1500; ++i) {
        list.InsertSorted("0", lessIgnoringCase);
    }
    EXPECT_FALSE(list.InPlace());
    list.Clear();
    ASSERT_TRUE(list.InPlace());
    EXPECT_EQ(list.InPlace()->count, 0u);
}

} // namespace
} // namespace corvane::ui
