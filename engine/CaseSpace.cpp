#include "engine/CaseSpace.h"

#include <string>
#include <vector>

#include "engine/Batch.h"
#include "engine/LetterCase.h"
#include "platform/core/CharClass.h"
#include "platform/core/Unicode.h"

namespace corvane {

namespace {

// NOTE: names are UTF-8 here, and a byte from 0x80 up is part of a letter such as é; taking it for a word
// break would capitalise the letter after it ("NaïVe"). So such a byte continues a word, though it is in
// no character class.
bool continuesWord(char ch) {
    return isalpha(ch) || static_cast<unsigned char>(ch) >= 0x80;
}

// Every spacing rule and Capitalize work on the base name only and put the extension back unchanged.
template <typename Rule> CString onBase(const CString& name, Rule rule) {
    const SplitName split = SplitFileName(name);
    if (split.base.IsEmpty()) {
        return split.extension;
    }
    return CString(rule(split.base.str())) + split.extension;
}

// The characters of a text, each with where it starts and what it is to the rules of every language's letters.
struct Character {
    std::size_t at;
    std::size_t length;
    CharKind kind;
};
std::vector<Character> charactersOf(const std::string& text) {
    std::vector<Character> characters;
    for (std::size_t i = 0; i < text.size();) {
        const CharAt c = CharacterAt(text, i);
        characters.push_back({i, c.length, c.kind});
        i += c.length;
    }
    return characters;
}

// A letter or a combining accent, which belongs to the letter before it (a name in NFD spells é as e and ́).
bool inWord(CharKind kind) {
    return IsLetter(kind) || kind == CharKind::Mark;
}

// Capitalize over letters of every language: a lower case letter starts a word unless a letter or an accent
// stands before it, or an apostrophe that itself follows one (l'été, it's).
std::string capitalizeEveryLanguage(const std::string& base) {
    std::string out;
    out.reserve(base.size());
    CharKind before = CharKind::Other;
    CharKind beforeThat = CharKind::Other;
    for (std::size_t i = 0; i < base.size();) {
        const CharAt c = CharacterAt(base, i);
        const bool continues = inWord(before) || (before == CharKind::Apostrophe && inWord(beforeThat));
        if (c.kind == CharKind::Lower && !continues) {
            out += TitlecaseCharacter(base, i);
        } else {
            out.append(base, i, c.length);
        }
        beforeThat = before;
        before = c.kind;
        i += c.length;
    }
    return out;
}

// Add Spaces Between Caps over letters of every language. An accent never gets a space before it, and the
// characters before and after a position are the letters an accent belongs to, not the accent.
std::string addSpacesEveryLanguage(const std::string& base, bool numbers) {
    const std::vector<Character> characters = charactersOf(base);
    std::string out;
    out.reserve(2 * base.size());
    CharKind before = CharKind::Other;
    for (std::size_t k = 0; k < characters.size(); ++k) {
        const CharKind kind = characters[k].kind;
        CharKind after = CharKind::Other;
        for (std::size_t j = k + 1; j < characters.size(); ++j) {
            if (characters[j].kind != CharKind::Mark) {
                after = characters[j].kind;
                break;
            }
        }
        const bool upper = kind == CharKind::Upper;
        const bool space = k > 0 && ((upper && before == CharKind::Lower) ||
                                     (upper && before == CharKind::Upper && after == CharKind::Lower) ||
                                     (numbers && kind == CharKind::Digit && IsLetter(before)) ||
                                     (numbers && IsLetter(kind) && before == CharKind::Digit));
        if (space) {
            out += ' ';
        }
        out.append(base, characters[k].at, characters[k].length);
        if (kind != CharKind::Mark) {
            before = kind;
        }
    }
    return out;
}

// Remove Spaces and Capitalize over letters of every language: the lower case letter that starts the base name
// or follows dropped spaces is made upper case.
std::string removeSpacesAndCapitalizeEveryLanguage(const std::string& base) {
    std::string out;
    out.reserve(base.size());
    bool wordStart = true;
    for (std::size_t i = 0; i < base.size();) {
        if (i > 0 && base[i] == ' ') {
            wordStart = true;
            ++i;
            continue;
        }
        const CharAt c = CharacterAt(base, i);
        if (wordStart && c.kind == CharKind::Lower) {
            out += TitlecaseCharacter(base, i);
        } else {
            out.append(base, i, c.length);
        }
        wordStart = false;
        i += c.length;
    }
    return out;
}

} // namespace

// Most names are ASCII: those change in place, as they always did.
CString LowercaseName(CString name) {
    return IsAscii(name.str()) ? std::move(name.MakeLower()) : CString(LowercaseText(name.str()));
}

CString UppercaseName(CString name) {
    return IsAscii(name.str()) ? std::move(name.MakeUpper()) : CString(UppercaseText(name.str()));
}

CString CapitalizeName(CString name, Letters letters) {
    name = LowercaseName(std::move(name));
    if (letters == Letters::EveryLanguage) {
        return onBase(name, capitalizeEveryLanguage);
    }
    return onBase(name, [](std::string base) {
        base[0] = toupper(base[0]);
        for (std::size_t i = 1; i < base.size(); ++i) {
            if (!continuesWord(base[i - 1])) {
                base[i] = toupper(base[i]);
            }
        }
        return base;
    });
}

CString AddSpacesBetweenCaps(CString name, AndNumbers andNumbers, Letters letters) {
    const bool numbers = andNumbers == AndNumbers::On;
    if (letters == Letters::EveryLanguage) {
        return onBase(name, [numbers](const std::string& base) { return addSpacesEveryLanguage(base, numbers); });
    }
    return onBase(name, [numbers](const std::string& base) {
        std::string out(1, base[0]);
        for (std::size_t i = 1; i < base.size(); ++i) {
            const char ch = base[i];
            const char before = base[i - 1];
            const bool lowerAfter = i + 1 < base.size() && islower(base[i + 1]);
            const bool space = (isupper(ch) && islower(before)) || (isupper(ch) && isupper(before) && lowerAfter) ||
                               (numbers && isdigit(ch) && isalpha(before)) ||
                               (numbers && isalpha(ch) && isdigit(before));
            if (space) {
                out += ' ';
            }
            out += ch;
        }
        return out;
    });
}

CString RemoveSpaces(CString name) {
    return onBase(name, [](const std::string& base) {
        std::string out;
        for (const char ch : base) {
            if (ch != ' ') {
                out += ch;
            }
        }
        return out;
    });
}

CString RemoveSpacesAndCapitalize(CString name, Letters letters) {
    if (letters == Letters::EveryLanguage) {
        return onBase(name, removeSpacesAndCapitalizeEveryLanguage);
    }
    return onBase(name, [](const std::string& base) {
        // The first character is kept even when it is a space: only inner spaces are dropped.
        std::string out(1, toupper(base[0]));
        bool droppedSpace = false;
        for (std::size_t i = 1; i < base.size(); ++i) {
            if (base[i] == ' ') {
                droppedSpace = true;
                continue;
            }
            out += droppedSpace ? toupper(base[i]) : base[i];
            droppedSpace = false;
        }
        return out;
    });
}

CString TrimSpaces(CString name) {
    const SplitName split = SplitFileName(name);
    CString base = split.base;
    base.TrimLeft();
    base.TrimRight();
    return base + split.extension;
}

CString ReduceToSingleSpacing(CString name) {
    return onBase(name, [](const std::string& base) {
        std::string out(1, base[0]);
        for (std::size_t i = 1; i < base.size(); ++i) {
            if (base[i] != ' ' || base[i - 1] != ' ') {
                out += base[i];
            }
        }
        return out;
    });
}

CString ApplyCaseRule(CaseRule rule, CString name, Letters letters) {
    switch (rule) {
    case CaseRule::Lowercase:
        return LowercaseName(std::move(name));
    case CaseRule::Uppercase:
        return UppercaseName(std::move(name));
    case CaseRule::Capitalize:
        return CapitalizeName(std::move(name), letters);
    case CaseRule::NoChange:
        break;
    }
    return name;
}

CString ApplySpacingRule(SpacingRule rule, AndNumbers andNumbers, CString name, Letters letters) {
    switch (rule) {
    case SpacingRule::AddSpacesBetweenCaps:
        return AddSpacesBetweenCaps(std::move(name), andNumbers, letters);
    case SpacingRule::RemoveSpaces:
        return RemoveSpaces(std::move(name));
    case SpacingRule::RemoveSpacesAndCapitalize:
        return RemoveSpacesAndCapitalize(std::move(name), letters);
    case SpacingRule::TrimSpaces:
        return TrimSpaces(std::move(name));
    case SpacingRule::ReduceToSingleSpacing:
        return ReduceToSingleSpacing(std::move(name));
    case SpacingRule::NoChange:
        break;
    }
    return name;
}

bool RunCasePass(const BatchContext& context, CaseRule rule, std::span<CString> currentNames, Letters letters) {
    if (rule == CaseRule::NoChange) {
        return true;
    }
    // Each success is recorded, so the spacing pass renames every file from the name it really has now.
    // NOTE: RunBatch is done with an entry when it reports the outcome, so the entry can be replaced in place.
    return RunBatch(
        context, currentNames, [&](std::size_t, const CString& old) { return ApplyCaseRule(rule, old, letters); },
        [&](std::size_t index, const CString& newName, RenameOutcome outcome) {
            if (outcome == RenameOutcome::Renamed) {
                currentNames[index] = newName;
            }
        });
}

bool RunSpacingPass(const BatchContext& context, SpacingRule rule, AndNumbers andNumbers,
                    std::span<const CString> currentNames, Letters letters) {
    if (rule == SpacingRule::NoChange) {
        return true;
    }
    return RunBatch(context, currentNames, [&](std::size_t, const CString& old) {
        return ApplySpacingRule(rule, andNumbers, old, letters);
    });
}

bool ChangeCaseAndSpacing(const BatchContext& context, const CaseSpaceOptions& options, NameSpan names) {
    std::vector<CString> current = StringsOf(names);
    const bool cased = RunCasePass(context, options.caseRule, current, options.letters);
    const bool spaced = RunSpacingPass(context, options.spacingRule, options.andNumbers, current, options.letters);
    return cased && spaced;
}

} // namespace corvane
