// Feeds arbitrary names and options to every name rule: none may crash, hang or break its length bounds.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <vector>

#include "engine/AddText.h"
#include "engine/Batch.h"
#include "engine/CaseSpace.h"
#include "engine/Extension.h"
#include "engine/LetterCase.h"
#include "engine/NameNumber.h"
#include "engine/Replace.h"
#include "engine/Trim.h"
#include "platform/core/CharClass.h"
#include "platform/core/Unicode.h"

namespace corvane {
namespace {

// Aborting turns a broken rule into a crash, which makes libFuzzer report and keep the input.
// Unlike assert, it also works in builds with NDEBUG.
void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// An empty tail holds for every text, so a name without an extension passes the extension checks
// below.
bool endsWith(const CString& text, const CString& tail) {
    return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

// Utf8CharLength gives 0 where no valid character starts. That has to be tested before the step
// forward, since adding 0 would keep the loop at the same byte. Empty text counts as valid.
bool validUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharLength(text, i);
        if (length == 0) {
            return false;
        }
        i += length;
    }
    return true;
}

// The name cut at its bytes that are not UTF-8: the valid runs, and the bytes between them.
struct Pieces {
    std::vector<std::string> runs; ///< one more than bad
    std::string bad;
};
// Starts with one empty run, so runs.back() exists from the first byte on. Each bad byte closes
// the current run and opens the next, even an empty one: "a", 0xFF, 0xFE, "b" gives the runs "a",
// "", "b" and the bad bytes 0xFF 0xFE.
Pieces piecesOf(const std::string& text) {
    Pieces pieces{{std::string()}, {}};
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8CharLength(text, i);
        if (length == 0) {
            pieces.bad += text[i];
            pieces.runs.emplace_back();
            // Only the one bad byte is passed over, so the byte after it is judged afresh and may
            // start a valid character.
            ++i;
        } else {
            pieces.runs.back().append(text, i, length);
            i += length;
        }
    }
    return pieces;
}

std::string withoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// A mapping keeps each byte that is not UTF-8 where it stands and maps what lies between as if on its own.
void keepsBadBytes(std::string (*mapping)(std::string_view), const std::string& name, const char* what) {
    // The whole name is mapped in one call, then the same result is built from its runs mapped one
    // by one. The two differ if a bad byte is changed, moved or dropped, or if a letter's mapping
    // looks past a bad byte at its neighbours.
    const std::string mapped = mapping(name);
    const Pieces pieces = piecesOf(name);
    // There is a first run even for an empty name, so index 0 needs no test.
    std::string expected = mapping(pieces.runs[0]);
    for (std::size_t i = 0; i < pieces.bad.size(); ++i) {
        // Bad byte i stands between runs i and i + 1, and runs is one longer than bad, so i + 1
        // stays in range.
        expected += pieces.bad[i];
        expected += mapping(pieces.runs[i + 1]);
    }
    check(mapped == expected, what);
    // Reads as "if the name is valid, so is the result"; a name with bad bytes is asked nothing
    // here. The same form is used for the conditions below.
    check(!validUtf8(name) || validUtf8(mapped), "valid UTF-8 in gives valid UTF-8 out");
}

void caseAndSpacing(const CString& name) {
    const int length = name.GetLength();
    const CString extension = SplitFileName(name).extension;
    const CString lower = LowercaseName(name);
    const CString upper = UppercaseName(name);
    const bool ascii = IsAscii(name.str());
    const bool valid = validUtf8(name.str());
    if (ascii) {
        // A name of ASCII maps as it always did: letter for letter.
        check(lower.GetLength() == length && upper.GetLength() == length, "case rules keep an ASCII name's length");
        for (int i = 0; i < length; ++i) {
            check(!isupper(lower[i]) && !islower(upper[i]), "case rules change every letter");
            check(tolower(name[i]) == lower[i] && toupper(name[i]) == upper[i], "A-Z and a-z map as always");
        }
    }
    keepsBadBytes(LowercaseText, name.str(), "Lowercase keeps bad bytes and their neighbours");
    keepsBadBytes(UppercaseText, name.str(), "Uppercase keeps bad bytes and their neighbours");
    check(lower == CString(LowercaseText(name.str())) && upper == CString(UppercaseText(name.str())),
          "the rules are the mappings");
    std::string folded;
    std::string again;
    // The folded text is written to the second argument. The second call gets a buffer of its own
    // because folded is both its input and the value its result is compared with.
    FoldLetterCase(name.str(), folded);
    check(FoldLetterCase(folded, again) == folded, "folding twice folds as once");
    check(!valid || validUtf8(folded), "folding keeps UTF-8 valid");
    for (const Letters letters : {Letters::Ascii, Letters::EveryLanguage}) {
        const CString capitalized = CapitalizeName(name, letters);
        // Exact length is asked only of ASCII names. Elsewhere a capital can take more bytes than
        // its small letter: U+0250 has two bytes in UTF-8, its capital U+2C6F has three.
        check(!ascii || capitalized.GetLength() == length, "Capitalize keeps an ASCII name's length");
        check(!valid || validUtf8(capitalized.str()), "Capitalize keeps UTF-8 valid");
        for (const AndNumbers numbers : {AndNumbers::Off, AndNumbers::On}) {
            const CString spaced = AddSpacesBetweenCaps(name, numbers, letters);
            // Allows one added space per byte of the name at most, so 3 bytes may grow to 6. The
            // extension has to come out unchanged at the end.
            check(spaced.GetLength() <= 2 * length && endsWith(spaced, extension), "AddSpacesBetweenCaps bounds");
            // With the spaces taken out of both sides, what is left must match byte for byte, so
            // no letter is lost, changed or moved.
            check(withoutSpaces(spaced.str()) == withoutSpaces(name.str()), "AddSpacesBetweenCaps only adds spaces");
        }
        const CString capitalizedWords = RemoveSpacesAndCapitalize(name, letters);
        check(endsWith(capitalizedWords, extension), "Remove Spaces and Capitalize keeps the extension");
        check(!valid || validUtf8(capitalizedWords.str()), "Remove Spaces and Capitalize keeps UTF-8 valid");
        // With every language's letters the result may grow although spaces are dropped, since a
        // capital can be longer in bytes. The length bound is therefore kept to ASCII letters.
        check(letters == Letters::EveryLanguage || capitalizedWords.GetLength() <= length,
              "Remove Spaces and Capitalize only drops");
    }
    for (const CString& shorter : {RemoveSpaces(name), TrimSpaces(name), ReduceToSingleSpacing(name)}) {
        check(shorter.GetLength() <= length && endsWith(shorter, extension), "spacing rules only drop");
    }
}

// Normalises the typed extension first and hands only that form to ChangeExtension, then tries all
// twelve pairs of action and condition on it.
void extensions(const CString& name, const CString& typed) {
    const CString extension = NormaliseExtension(typed);
    check(extension.GetLength() <= typed.GetLength() + 1, "normalising adds at most a dot");
    for (const auto action : {ExtensionAction::Add, ExtensionAction::Change, ExtensionAction::Remove}) {
        for (const auto when :
             {WhenAdding::DontAddNew, WhenAdding::AddNew, WhenAdding::AddIfDifferent, WhenAdding::Overwrite}) {
            const CString renamed = ChangeExtension(name, extension, action, when);
            // The bound is the widest case, the whole name with the whole extension after it, and
            // it is asked of every pair, Remove included.
            check(renamed.GetLength() <= name.GetLength() + extension.GetLength(), "extension bounds");
        }
    }
}

void addText(const CString& name, const CString& text, const CString& selected) {
    for (const auto place :
         {TextPlace::Beginning, TextPlace::End, TextPlace::BeforeSelectedText, TextPlace::AfterSelectedText}) {
        const auto renamed = AddTextToName(name, text, selected, place);
        // A place may give no name, which passes. Where there is one, its length must be the exact
        // sum, so nothing of the name is dropped and the text goes in once.
        check(!renamed || renamed->GetLength() == name.GetLength() + text.GetLength(), "Add Text adds the text");
    }
}

void replace(const CString& name, const CString& search, const CString& replacement) {
    const auto renamed = ReplaceInName(name, search, replacement);
    if (!renamed) {
        return;
    }
    // At least one and at most length / |search| occurrences were replaced, each changing the length alike.
    const SplitName split = SplitFileName(name);
    const long long base = split.base.GetLength();
    const long long s = search.GetLength();
    const long long r = replacement.GetLength();
    // The extension is taken off again, so that got can be compared with the length of the base
    // alone.
    const long long got = renamed->GetLength() - split.extension.GetLength();
    const long long most = base / s;
    check(s > 0 && most >= 1, "Replace renames only where the search text is");
    // One replacement and the most possible ones mark the two ends; min and max put them in order
    // because r - s may be negative. With base 6, s 2 and r 5, most is 3 and got lies in 9 to 15;
    // with r 1 it lies in 3 to 5.
    check(got >= std::min(base + (r - s), base + most * (r - s)) &&
              got <= std::max(base + (r - s), base + most * (r - s)),
          "Replace length bounds");
    // The test for equal lengths comes first because it keeps the remainder from dividing by zero.
    check(r == s || (got - base) % (r - s) == 0, "Replace changes the length per occurrence");
    check(endsWith(*renamed, split.extension), "Replace keeps the extension");
}

// The numbers go in as they are, negative, huge or with from beyond to, and the result must still
// be no longer than the name and end in its extension.
void trim(const CString& name, int howMany, int from, int to) {
    const CString extension = SplitFileName(name).extension;
    for (const auto choice : {TrimChoice::Left, TrimChoice::Right, TrimChoice::Middle}) {
        const CString trimmed = TrimName(name, choice, howMany, from, to);
        check(trimmed.GetLength() <= name.GetLength() && endsWith(trimmed, extension), "Trim only cuts the base");
    }
}

// Takes the input by reference and goes on reading where the caller stopped, so every option is
// drawn from the same fuzz data.
void number(FuzzedDataProvider& in, const CString& name) {
    NameNumberOptions options;
    options.selectedText = in.ConsumeRandomLengthString(8);
    options.numberPosition = in.ConsumeBool() ? NumberPosition::AfterName : NumberPosition::BeforeName;
    options.textPosition = in.ConsumeBool() ? TextPosition::Before : TextPosition::After;
    options.selectionPosition = in.ConsumeBool() ? SelectionPosition::Before : SelectionPosition::After;
    constexpr SeparatorChoice kSeparators[] = {SeparatorChoice::NoSpaces, SeparatorChoice::Spaces,
                                               SeparatorChoice::Custom};
    // Both ends of the range are included, so 2 is the last index of the three separators. A
    // longer array needs a larger bound here.
    options.separator = kSeparators[in.ConsumeIntegralInRange<std::size_t>(0, 2)];
    options.removeNumbers = in.ConsumeBool();
    options.bothSides = in.ConsumeBool();
    options.customSeparator = in.ConsumeRandomLengthString(4);
    options.optionalText = in.ConsumeRandomLengthString(8);
    options.newFileName = in.ConsumeRandomLengthString(16);
    const std::int64_t counter = in.ConsumeIntegral<std::int64_t>();
    const int width = in.ConsumeIntegralInRange(0, 40);
    const CString text = NumberText(counter, width, options.optionalText, options.textPosition);
    // The width is a minimum for the digits, and the optional text comes on top: width 5 with 2
    // bytes of text gives at least 7. The counter can be any 64-bit value, negative ones too.
    check(text.GetLength() >= width + options.optionalText.GetLength(), "the number text is zero-filled");
    for (const auto mode : {NumberMode::Append, NumberMode::FullyRename}) {
        const auto renamed = NumberedName(name, options, mode, counter, width);
        check(renamed || !options.selectedText.IsEmpty(), "only selection mode skips");
    }
}

} // namespace
} // namespace corvane

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace corvane;
    FuzzedDataProvider in(data, size);
    // The locales whose case rules differ from the others'.
    static const char* const kLocales[] = {"C.UTF-8",     "tr_TR.UTF-8", "az_AZ.UTF-8",
                                           "lt_LT.UTF-8", "el_GR.UTF-8", "nl_NL.UTF-8"};
    // 99 is no index of kLocales, so the first input always sets a locale. Later inputs set it
    // only when theirs differs, as the value lives on between calls.
    static std::size_t current = 99;
    // The upper bound is the last index of kLocales and has to follow its length.
    const std::size_t locale = in.ConsumeIntegralInRange<std::size_t>(0, 5);
    if (locale != current) {
        SetCaseLocale(kLocales[locale]);
        current = locale;
    }
    const CString name(in.ConsumeRandomLengthString(300));
    const CString first(in.ConsumeRandomLengthString(40));
    const CString second(in.ConsumeRandomLengthString(40));
    caseAndSpacing(name);
    extensions(name, first);
    addText(name, first, second);
    replace(name, first, second);
    const CString replaced = ReplaceAll(name, first, second);
    // The empty search text is split off first: it must leave the name alone, and its length could
    // not be divided by. Otherwise the bound ignores the bytes taken out: a name of 10, a search
    // of 3 and a replacement of 4 allow 10 + 3 * 4 = 22.
    check(first.IsEmpty()
              ? replaced == name
              : replaced.GetLength() <= name.GetLength() + name.GetLength() / first.GetLength() * second.GetLength(),
          "ReplaceAll length bounds");
    // Here the first two numbers are read from text as a user would type it; the next call takes
    // arbitrary integers instead.
    trim(name, atoi(first), atoi(second), in.ConsumeIntegral<int>());
    trim(name, in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>());
    number(in, name);
    return 0;
}
