// Letter case of every language: the case rules map whole UTF-8 characters in the user's locale, and
// "Letters of every language" lets the word, capital and digit rules see them.
#include "engine/LetterCase.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

#include "engine/CaseSpace.h"
#include "platform/core/Unicode.h"

namespace corvane {
namespace {

// Each test names the locale it needs; the user's comes back afterwards.
class LetterCase : public ::testing::Test {
  protected:
    ~LetterCase() override { SetCaseLocale(m_user); }

  private:
    std::string m_user = CaseLocale();
};

enum class Rule { Lower, Upper, Capitalize, AddSpaces, AddSpacesAndNumbers, RemoveSpacesAndCapitalize };

CString apply(Rule rule, const char* name, Letters letters) {
    switch (rule) {
    case Rule::Lower:
        return ApplyCaseRule(CaseRule::Lowercase, name, letters);
    case Rule::Upper:
        return ApplyCaseRule(CaseRule::Uppercase, name, letters);
    case Rule::Capitalize:
        return ApplyCaseRule(CaseRule::Capitalize, name, letters);
    case Rule::AddSpaces:
        return ApplySpacingRule(SpacingRule::AddSpacesBetweenCaps, AndNumbers::Off, name, letters);
    case Rule::AddSpacesAndNumbers:
        return ApplySpacingRule(SpacingRule::AddSpacesBetweenCaps, AndNumbers::On, name, letters);
    case Rule::RemoveSpacesAndCapitalize:
        return ApplySpacingRule(SpacingRule::RemoveSpacesAndCapitalize, AndNumbers::Off, name, letters);
    }
    return name;
}

// The names of each language through each rule, without and with "Letters of every language". Lowercase and
// Uppercase map every letter either way; the box changes only where words, capitals and digits are found.
TEST_F(LetterCase, NamesOfEveryLanguageThroughEachRule) {
    constexpr Rule kLower = Rule::Lower;
    constexpr Rule kUpper = Rule::Upper;
    constexpr Rule kCapitalize = Rule::Capitalize;
    constexpr Rule kCaps = Rule::AddSpaces;
    constexpr Rule kCapsAndNumbers = Rule::AddSpacesAndNumbers;
    constexpr Rule kJoin = Rule::RemoveSpacesAndCapitalize;
    struct {
        const char* name;
        const char* locale;
        const char* old;
        Rule rule;
        const char* ascii;         ///< the box unticked
        const char* everyLanguage; ///< the box ticked
    } const cases[] = {
        // French.
        {"French lower", "fr_FR.UTF-8", "ÉCOLE NORMALE.TXT", kLower, "école normale.txt", "école normale.txt"},
        {"French upper", "fr_FR.UTF-8", "école normale.txt", kUpper, "ÉCOLE NORMALE.TXT", "ÉCOLE NORMALE.TXT"},
        {"a word may start on É", "fr_FR.UTF-8", "école normale.TXT", kCapitalize, "école Normale.txt",
         "École Normale.txt"},
        {"apostrophes inside words", "fr_FR.UTF-8", "l'été à paris.txt", kCapitalize, "L'été à Paris.txt",
         "L'été À Paris.txt"},
        {"English apostrophes", "en_US.UTF-8", "IT'S O'NEIL.txt", kCapitalize, "It'S O'Neil.txt", "It's O'neil.txt"},
        {"the typographic apostrophe", "fr_FR.UTF-8", "L’ÉTÉ D’ARLES", kCapitalize, "L’été D’arles", "L’été D’arles"},
        {"an apostrophe that opens a word", "en_US.UTF-8", "'tis rock 'n' roll", kCapitalize, "'Tis Rock 'N' Roll",
         "'Tis Rock 'N' Roll"},
        {"capitals after É", "fr_FR.UTF-8", "ÉcoleNormale.txt", kCaps, "École Normale.txt", "École Normale.txt"},
        {"a capital É", "fr_FR.UTF-8", "NormaleÉcoleÀParis.txt", kCaps, "NormaleÉcoleÀParis.txt",
         "Normale École À Paris.txt"},
        {"joined on É", "fr_FR.UTF-8", "école normale été.txt", kJoin, "écoleNormaleété.txt", "ÉcoleNormaleÉté.txt"},
        // German.
        {"ß upper", "de_DE.UTF-8", "straße.txt", kUpper, "STRASSE.TXT", "STRASSE.TXT"},
        {"SS lower", "de_DE.UTF-8", "STRASSE.TXT", kLower, "strasse.txt", "strasse.txt"},
        {"ẞ lower", "de_DE.UTF-8", "GROẞE STRAẞE.TXT", kLower, "große straße.txt", "große straße.txt"},
        {"ẞ upper stays", "de_DE.UTF-8", "GROẞE.txt", kUpper, "GROẞE.TXT", "GROẞE.TXT"},
        {"umlauts start words", "de_DE.UTF-8", "ÜBER ÄLTERE MÄRCHEN", kCapitalize, "über ältere Märchen",
         "Über Ältere Märchen"},
        {"ß starts a word in title case", "de_DE.UTF-8", "ßig.txt", kCapitalize, "ßig.txt", "Ssig.txt"},
        {"capital umlauts", "de_DE.UTF-8", "GrüßeAusÖsterreich.txt", kCaps, "Grüße AusÖsterreich.txt",
         "Grüße Aus Österreich.txt"},
        // Greek: a sigma at the end of a word is final.
        {"final sigma", "el_GR.UTF-8", "ΟΔΟΣ.TXT", kLower, "οδος.txt", "οδος.txt"},
        {"final sigma in each word", "el_GR.UTF-8", "ΟΔΟΣ ΣΟΦΟΣ.txt", kLower, "οδος σοφος.txt", "οδος σοφος.txt"},
        {"final sigma under another locale", "en_US.UTF-8", "ΟΔΟΣ.TXT", kLower, "οδος.txt", "οδος.txt"},
        {"Greek upper", "en_US.UTF-8", "οδος σοφος.txt", kUpper, "ΟΔΟΣ ΣΟΦΟΣ.TXT", "ΟΔΟΣ ΣΟΦΟΣ.TXT"},
        {"Greek words", "el_GR.UTF-8", "ΟΔΟΣ ΣΟΦΟΣ.txt", kCapitalize, "οδος σοφος.txt", "Οδος Σοφος.txt"},
        {"Greek capitals", "el_GR.UTF-8", "ΟδόςΣοφός.txt", kCaps, "ΟδόςΣοφός.txt", "Οδός Σοφός.txt"},
        // Turkish: the dotted capital İ and the dotless small ı; A-Z and a-z map as they always did.
        {"İ under Turkish", "tr_TR.UTF-8", "İZMİR.TXT", kLower, "izmir.txt", "izmir.txt"},
        {"İ under another locale", "en_US.UTF-8", "İZMİR.TXT", kLower, "i\u0307zmi\u0307r.txt",
         "i\u0307zmi\u0307r.txt"},
        {"ı under Turkish", "tr_TR.UTF-8", "ılık ısı.txt", kUpper, "ILIK ISI.TXT", "ILIK ISI.TXT"},
        {"ı under another locale", "en_US.UTF-8", "ılık ısı.txt", kUpper, "ILIK ISI.TXT", "ILIK ISI.TXT"},
        {"ASCII I under Turkish", "tr_TR.UTF-8", "ISPARTA.TXT", kLower, "isparta.txt", "isparta.txt"},
        {"ASCII i under Turkish", "tr_TR.UTF-8", "istanbul.txt", kUpper, "ISTANBUL.TXT", "ISTANBUL.TXT"},
        {"ı starts a word", "tr_TR.UTF-8", "ılık ısı", kCapitalize, "ılık ısı", "Ilık Isı"},
        {"İzmir under Turkish", "tr_TR.UTF-8", "İZMİR", kCapitalize, "Izmir", "Izmir"},
        {"İzmir under another locale", "en_US.UTF-8", "İZMİR", kCapitalize, "I\u0307zmi\u0307r", "I\u0307zmi\u0307r"},
        // Dutch: ij as two letters keeps the rule of a-z, the single letter ĳ is a letter of its own.
        {"ij as two letters", "nl_NL.UTF-8", "ijsland ijmuiden.txt", kCapitalize, "Ijsland Ijmuiden.txt",
         "Ijsland Ijmuiden.txt"},
        {"the letter ĳ", "nl_NL.UTF-8", "ĳsland ĳmuiden.txt", kCapitalize, "ĳsland ĳmuiden.txt", "Ĳsland Ĳmuiden.txt"},
        {"the letter ĳ upper", "nl_NL.UTF-8", "ĳsland.txt", kUpper, "ĲSLAND.TXT", "ĲSLAND.TXT"},
        {"the letter Ĳ lower", "nl_NL.UTF-8", "ĲSLAND.TXT", kLower, "ĳsland.txt", "ĳsland.txt"},
        // Digraphs take their title case form at the start of a word.
        {"a digraph", "hr_HR.UTF-8", "ǄEP ǆEM", kCapitalize, "ǆep ǆem", "ǅep ǅem"},
        // Bytes that are not UTF-8 stay as they are, and so do the characters beside them.
        {"a Latin-1 byte", "fr_FR.UTF-8", "ÉCOLE\xC9T\xC9.TXT", kLower, "école\xC9t\xC9.txt", "école\xC9t\xC9.txt"},
        {"a cut sequence before A", "fr_FR.UTF-8",
         "\xC3"
         "ABC\xC3.TXT",
         kLower,
         "\xC3"
         "abc\xC3.txt",
         "\xC3"
         "abc\xC3.txt"},
        {"Latin-1 and UTF-8 side by side", "fr_FR.UTF-8", "caf\xE9 été.txt", kUpper, "CAF\xE9 ÉTÉ.TXT",
         "CAF\xE9 ÉTÉ.TXT"},
        {"an encoded surrogate", "en_US.UTF-8",
         "a\xED\xA0\x80"
         "b.TXT",
         kLower,
         "a\xED\xA0\x80"
         "b.txt",
         "a\xED\xA0\x80"
         "b.txt"},
        {"an overlong slash", "en_US.UTF-8",
         "A\xC0\xAF"
         "B",
         kLower,
         "a\xC0\xAF"
         "b",
         "a\xC0\xAF"
         "b"},
        {"a bad byte is no letter", "fr_FR.UTF-8",
         "\xFF\xFE"
         "ABC DÉF",
         kCapitalize,
         "\xFF\xFE"
         "abc Déf",
         "\xFF\xFE"
         "Abc Déf"},
        {"a bad byte is no capital", "fr_FR.UTF-8",
         "Ab\xFF"
         "Cd\xC9"
         "Ef",
         kCaps,
         "Ab\xFF"
         "Cd\xC9"
         "Ef",
         "Ab\xFF"
         "Cd\xC9"
         "Ef"},
        // Combining accents (NFD) stay combining, and belong to the letter before them.
        {"NFD lower", "fr_FR.UTF-8", "E\u0301COLE.TXT", kLower, "e\u0301cole.txt", "e\u0301cole.txt"},
        {"NFD upper", "fr_FR.UTF-8", "l'e\u0301te\u0301.txt", kUpper, "L'E\u0301TE\u0301.TXT", "L'E\u0301TE\u0301.TXT"},
        // Unticked, the e after an apostrophe is a-z and starts a word, as in O'Neil.
        {"NFD words", "fr_FR.UTF-8", "L'E\u0301TE\u0301 E\u0301COLE", kCapitalize, "L'E\u0301te\u0301 E\u0301cole",
         "L'e\u0301te\u0301 E\u0301cole"},
        {"NFD capitals", "fr_FR.UTF-8", "Re\u0301sume\u0301Final.txt", kCaps, "Re\u0301sume\u0301Final.txt",
         "Re\u0301sume\u0301 Final.txt"},
        {"an accent takes no space", "fr_FR.UTF-8", "E\u0301COLE.txt", kCaps, "E\u0301COLE.txt", "E\u0301COLE.txt"},
        // Digits of other scripts with And Numbers.
        {"Arabic-Indic digits", "ar_EG.UTF-8", "Track٠١Intro.mp3", kCapsAndNumbers, "Track٠١Intro.mp3",
         "Track ٠١ Intro.mp3"},
        {"numbers after É", "fr_FR.UTF-8", "Été2024Nice.jpg", kCapsAndNumbers, "Été2024 Nice.jpg", "Été 2024 Nice.jpg"},
        {"letters of no case", "ja_JP.UTF-8", "写真2024年.jpg", kCapsAndNumbers, "写真2024年.jpg", "写真 2024 年.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetCaseLocale(c.locale);
        EXPECT_EQ(apply(c.rule, c.old, Letters::Ascii).str(), c.ascii);
        EXPECT_EQ(apply(c.rule, c.old, Letters::EveryLanguage).str(), c.everyLanguage);
    }
}

// With the box ticked, names of ASCII keep every worked example except where an apostrophe stands inside a word.
TEST_F(LetterCase, AsciiNamesGiveTheSameWithTheBoxTicked) {
    SetCaseLocale("tr_TR.UTF-8"); // A-Z and a-z map alike also where the locale would map I and i otherwise
    const char* const names[] = {"My File.TXT",    "MY FILE.TXT",      "x-ray (copy).JPG", "a.b.c",
                                 ".Profile",       "MyHTMLPage.htm",   "ABc.txt",          "Track01Intro.mp3",
                                 "Win32API.h",     "Page 10.htm",      "my  2nd file.doc", " my file.txt",
                                 "ISTANBUL izmir", "o_neil_2nd draft", "AB.txt",           "\t\r\x7F.a"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        for (const Rule rule : {Rule::Lower, Rule::Upper, Rule::Capitalize, Rule::AddSpaces, Rule::AddSpacesAndNumbers,
                                Rule::RemoveSpacesAndCapitalize}) {
            EXPECT_EQ(apply(rule, name, Letters::EveryLanguage).str(), apply(rule, name, Letters::Ascii).str());
        }
    }
}

TEST(LetterCaseLocale, NamesFromLcCtypeAsIcuTakesThem) {
    EXPECT_EQ(IcuLocaleName("tr_TR.UTF-8"), "tr_TR");
    EXPECT_EQ(IcuLocaleName("sr_RS.UTF-8@latin"), "sr_RS");
    EXPECT_EQ(IcuLocaleName("lt_LT"), "lt_LT");
    EXPECT_EQ(IcuLocaleName("C.UTF-8"), "");
    EXPECT_EQ(IcuLocaleName("C"), "");
    EXPECT_EQ(IcuLocaleName("POSIX"), "");
}

// Run by itself with the environment its test entry sets (LC_ALL, or LC_CTYPE under a LANG): the first mapping
// of the process follows the user's LC_CTYPE. The system need not have that locale installed, since ICU brings
// its own rules.
TEST(LetterCaseLocale, TheFirstMappingFollowsTheUsersLcCtype) {
    const char* expected = std::getenv("CORVANE_EXPECT_CASE_LOCALE");
    if (!expected) {
        GTEST_SKIP() << "runs under its own test entry, with the locale in the environment";
    }
    EXPECT_EQ(CaseLocale(), expected);
    const bool turkish = std::string(expected).starts_with("tr");
    EXPECT_EQ(LowercaseName("İZMİR.TXT").str(), turkish ? "izmir.txt" : "i\u0307zmi\u0307r.txt");
    EXPECT_EQ(UppercaseName("istanbul.txt").str(), "ISTANBUL.TXT");
}

// Folding, as case-insensitive folders compare names: the same for every locale.
TEST(LetterCaseFolding, NamesThatACaseInsensitiveFolderTakesForOne) {
    struct {
        const char* a;
        const char* b;
        bool same;
    } const cases[] = {
        {"é.txt", "É.txt", true}, {"NOTES.TXT", "notes.txt", true}, {"straße", "STRASSE", true},
        {"GROẞE", "große", true}, {"ΟΔΟΣ", "οδος", true},           {"ΟΔΟΣ", "οδοσ", true},
        {"ĳ", "Ĳ", true},         {"İ", "i\u0307", true},           {"ı", "I", false},
        {"é", "e\u0301", false}, // canonically equal, but no letter case tells them apart
        {"a\xFF", "A\xFF", true}, {"a\xFF", "a\xFE", false},        {"\xC3", "\xE3", false},
    };
    for (const auto& c : cases) {
        std::string a;
        std::string b;
        EXPECT_EQ(FoldLetterCase(c.a, a) == FoldLetterCase(c.b, b), c.same) << c.a << " / " << c.b;
    }
}

} // namespace
} // namespace corvane
