#include "engine/CaseSpace.h"

#include <string>
#include <vector>

#include "engine/Batch.h"
#include "platform/core/CharClass.h"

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

} // namespace

CString LowercaseName(CString name) {
    return name.MakeLower();
}

CString UppercaseName(CString name) {
    return name.MakeUpper();
}

CString CapitalizeName(CString name) {
    name.MakeLower();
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

CString AddSpacesBetweenCaps(CString name, AndNumbers andNumbers) {
    const bool numbers = andNumbers == AndNumbers::On;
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

CString RemoveSpacesAndCapitalize(CString name) {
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

CString ApplyCaseRule(CaseRule rule, CString name) {
    switch (rule) {
    case CaseRule::Lowercase:
        return LowercaseName(std::move(name));
    case CaseRule::Uppercase:
        return UppercaseName(std::move(name));
    case CaseRule::Capitalize:
        return CapitalizeName(std::move(name));
    case CaseRule::NoChange:
        break;
    }
    return name;
}

CString ApplySpacingRule(SpacingRule rule, AndNumbers andNumbers, CString name) {
    switch (rule) {
    case SpacingRule::AddSpacesBetweenCaps:
        return AddSpacesBetweenCaps(std::move(name), andNumbers);
    case SpacingRule::RemoveSpaces:
        return RemoveSpaces(std::move(name));
    case SpacingRule::RemoveSpacesAndCapitalize:
        return RemoveSpacesAndCapitalize(std::move(name));
    case SpacingRule::TrimSpaces:
        return TrimSpaces(std::move(name));
    case SpacingRule::ReduceToSingleSpacing:
        return ReduceToSingleSpacing(std::move(name));
    case SpacingRule::NoChange:
        break;
    }
    return name;
}

bool RunCasePass(const BatchContext& context, CaseRule rule, std::span<CString> currentNames) {
    if (rule == CaseRule::NoChange) {
        return true;
    }
    // Each success is recorded, so the spacing pass renames every file from the name it really has now.
    // NOTE: RunBatch is done with an entry when it reports the outcome, so the entry can be replaced in place.
    return RunBatch(
        context, currentNames, [&](std::size_t, const CString& old) { return ApplyCaseRule(rule, old); },
        [&](std::size_t index, const CString& newName, RenameOutcome outcome) {
            if (outcome == RenameOutcome::Renamed) {
                currentNames[index] = newName;
            }
        });
}

bool RunSpacingPass(const BatchContext& context, SpacingRule rule, AndNumbers andNumbers,
                    std::span<const CString> currentNames) {
    if (rule == SpacingRule::NoChange) {
        return true;
    }
    return RunBatch(context, currentNames,
                    [&](std::size_t, const CString& old) { return ApplySpacingRule(rule, andNumbers, old); });
}

bool ChangeCaseAndSpacing(const BatchContext& context, const CaseSpaceOptions& options,
                          std::span<const CString> names) {
    std::vector<CString> current(names.begin(), names.end());
    const bool cased = RunCasePass(context, options.caseRule, current);
    const bool spaced = RunSpacingPass(context, options.spacingRule, options.andNumbers, current);
    return cased && spaced;
}

} // namespace corvane
