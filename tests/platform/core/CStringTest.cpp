/*
 * Pins down the byte-level behaviour of CString, the ASCII character classes, atoi and CList,
 * mostly with tables of inputs and expected results. The text is treated as counted bytes: zero
 * bytes and bytes above 127 have to survive, and only ASCII letters change case. One test changes
 * the process locale and sets it back, and two read the built-in resources.
 */
#include "platform/core/CString.h"

#include <climits>
#include <clocale>
#include <gtest/gtest.h>

#include "platform/core/CList.h"
#include "platform/core/CharClass.h"
#include "res/Strings.h"

namespace corvane {
namespace {

struct CutCase {
    const char* name;
    const char* text;
    int count;
    const char* left;
    const char* right;
};

TEST(CString, LeftAndRightClampTheirCounts) {
    // Counts below zero act as 0 and counts beyond the text as its length. INT_MAX is there to
    // catch arithmetic on the count that would overflow.
    const CutCase cases[] = {
        {"negative", "abc", -5, "", ""},           {"zero", "abc", 0, "", ""},
        {"inside", "abcdef", 2, "ab", "ef"},       {"whole", "abc", 3, "abc", "abc"},
        {"oversized", "abc", 99, "abc", "abc"},    {"empty text", "", 2, "", ""},
        {"int max", "abc", INT_MAX, "abc", "abc"},
    };
    for (const CutCase& c : cases) {
        EXPECT_EQ(CString(c.text).Left(c.count), CString(c.left)) << c.name;
        EXPECT_EQ(CString(c.text).Right(c.count), CString(c.right)) << c.name;
    }
}

TEST(CString, FindIsCaseSensitiveAndFindsEmptyTextAtStart) {
    struct {
        const char* text;
        const char* needle;
        int expected;
    } const cases[] = {
        {"report", "or", 3}, {"REPORT", "or", -1}, {"banana", "an", 1}, {"abc", "", 0},
        {"", "", 0},         {"", "a", -1},        {"ab", "abc", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CString(c.text).Find(CString(c.needle)), c.expected) << c.text << " / " << c.needle;
    }
    EXPECT_EQ(CString("a.b.c").ReverseFind('.'), 3);
    EXPECT_EQ(CString("abc").ReverseFind('.'), -1);
}

TEST(CString, KeepsEmbeddedAndHighBytes) {
    // The length is given because a literal by itself would end at its first zero byte.
    const std::string raw("a\0b\xe9\xff", 5);
    CString s(raw);
    EXPECT_EQ(s.GetLength(), 5);
    EXPECT_EQ(s.Find(CString(std::string("\0b", 2))), 1);
    s.MakeUpper();
    EXPECT_EQ(s.str(), std::string("A\0B\xe9\xff", 5));
    s.MakeLower();
    EXPECT_EQ(s.str(), raw);
    EXPECT_EQ((s + CString(std::string("\0", 1))).GetLength(), 6);
}

TEST(CString, CaseMappingTouchesAsciiLettersOnly) {
    // The characters @ [ ` { stand directly before and after the ranges A-Z and a-z, so a range
    // one too wide would change them. The two bytes of the accented letter must stay as they are.
    CString s("Caf\xc3\xa9 [Z]@`{");
    s.MakeLower();
    EXPECT_EQ(s, CString("caf\xc3\xa9 [z]@`{"));
    s.MakeUpper();
    EXPECT_EQ(s, CString("CAF\xc3\xa9 [Z]@`{"));
}

TEST(CString, TrimRemovesTheSixWhiteSpaceBytesAtTheEndsOnly) {
    // The space, tab and line ends between and after the letters show which end each call works
    // on: TrimLeft leaves the tail alone, and the blank between a and b survives both.
    CString s(" \t\n\v\f\r a b \r\f\v\n\t ");
    s.TrimLeft();
    EXPECT_EQ(s, CString("a b \r\f\v\n\t "));
    s.TrimRight();
    EXPECT_EQ(s, CString("a b"));
    CString nbsp("\xa0x\xa0");
    nbsp.Trim();
    EXPECT_EQ(nbsp, CString("\xa0x\xa0")) << "0xA0 is not white space";
    CString blanks("   ");
    blanks.TrimRight();
    EXPECT_TRUE(blanks.IsEmpty());
}

TEST(CString, FormatAndCompare) {
    CString s;
    s.Format("%d", -42);
    EXPECT_EQ(s, CString("-42"));
    // 3 + 64 is 67, the code of C: drive number 3 becomes its letter.
    s.Format("%c:", 3 + 64);
    EXPECT_EQ(s, CString("C:"));
    EXPECT_LT(strcmp(CString("a"), CString("ab")), 0);
    // As a signed char 0xE9 would be negative and sort before Z.
    EXPECT_LT(strcmp(CString("Z"), CString("\xe9")), 0) << "bytes compare unsigned";
    EXPECT_GT(strcmp(CString("b"), CString("a.txt")), 0);
    EXPECT_EQ(strcmp(CString("x"), CString("x")), 0);
    CString loaded;
    EXPECT_TRUE(loaded.LoadString(101));
    EXPECT_EQ(loaded, CString("&About Corvane..."));
    // An unknown id makes LoadString return false.
    EXPECT_FALSE(loaded.LoadString(9999));
}

TEST(Resources, VersionRecordIsTheProjectVersion) {
    const res::VersionRecord& version = res::Version();
    EXPECT_STREQ(version.fileVersion, "1, 0, 0, 1");
    EXPECT_STREQ(version.productVersion, "1, 0, 0, 1");
    EXPECT_STREQ(version.originalFilename, "Corvane.EXE");
}

TEST(CharClass, AsciiOnlyWhateverTheLocale) {
    // A single-byte locale where 0xE9 is a letter, if the machine has one; the classes must not care.
    std::setlocale(LC_ALL, "C.UTF-8");
    // setlocale changes nothing when the machine lacks the locale, so the one set just before then
    // stays in force.
    std::setlocale(LC_CTYPE, "en_US.ISO-8859-1");
    for (int b = 0; b < 256; ++b) {
        // From 128 on the value is negative where char is signed; such bytes must belong to no
        // class.
        const char ch = static_cast<char>(b);
        EXPECT_EQ(isdigit(ch), b >= '0' && b <= '9') << b;
        EXPECT_EQ(isupper(ch), b >= 'A' && b <= 'Z') << b;
        EXPECT_EQ(islower(ch), b >= 'a' && b <= 'z') << b;
        EXPECT_EQ(isalpha(ch), isupper(ch) || islower(ch)) << b;
    }
    // The locale belongs to the whole process and would otherwise carry over into later tests.
    std::setlocale(LC_ALL, "C");
}

TEST(CharClass, AtoiReadsTheLeadingNumberAndSaturates) {
    struct {
        const char* text;
        int expected;
    } const cases[] = {
        {"42", 42},
        {"  \t7", 7},
        {"-3", -3},
        {"+5", 5},
        {"3 files", 3},
        {"x3", 0},
        {"", 0},
        {"-", 0},
        {"- 3", 0},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"99999999999999999999999999", INT_MAX},
        {"-99999999999999999999999999", INT_MIN},
        {"0000000000000000000000000012", 12},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(atoi(CString(c.text)), c.expected) << '"' << c.text << '"';
    }
}

TEST(CList, KeepsOrderAndEmpties) {
    CList<CString> list;
    // The same text goes in twice and out of alphabetical order, so a list that sorted or merged
    // its entries would not give "bab".
    list.AddTail("b");
    list.AddTail("a");
    list.AddTail("b");
    std::string walked;
    for (const CString& s : list) {
        walked += s.str();
    }
    EXPECT_EQ(walked, "bab");
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
}

} // namespace
} // namespace corvane
