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

} // namespace
} // namespace corvane::ui
