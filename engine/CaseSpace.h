// Case and Space: the letter-case rules, the spacing rules and the two passes of one "Change".
#pragma once

#include <span>

#include "engine/Batch.h"
#include "platform/core/CString.h"

namespace corvane {

enum class CaseRule { NoChange, Lowercase, Uppercase, Capitalize };
enum class SpacingRule {
    NoChange,
    AddSpacesBetweenCaps,
    RemoveSpaces,
    RemoveSpacesAndCapitalize,
    TrimSpaces,
    ReduceToSingleSpacing
};
enum class AndNumbers { Off, On };
/// Which letters and digits the rules that find words, capitals and digits know: A-Z, a-z and 0-9 only, or
/// those of every language ("Letters of every language").
enum class Letters { Ascii, EveryLanguage };

/// Takes a file name; returns it with every letter lower case (A-Z to a-z, ÉCOLE to école), extension included.
CString LowercaseName(CString name);
/// Takes a file name; returns it with every letter upper case (a-z to A-Z, straße to STRASSE), extension included.
CString UppercaseName(CString name);
/// Takes a file name and the letters that make words; returns it lower case with the first letter of each
/// word of the base name upper case.
CString CapitalizeName(CString name, Letters letters = Letters::Ascii);
/// Takes a file name, whether digits count as words and the letters that make words; returns it with a space
/// before each inner word.
CString AddSpacesBetweenCaps(CString name, AndNumbers andNumbers, Letters letters = Letters::Ascii);
/// Takes a file name; returns it with every space of the base name removed.
CString RemoveSpaces(CString name);
/// Takes a file name and the letters that make words; returns it with the base name's spaces dropped and the
/// words they ended capitalised.
CString RemoveSpacesAndCapitalize(CString name, Letters letters = Letters::Ascii);
/// Takes a file name; returns it with white space trimmed from both ends of the base name.
CString TrimSpaces(CString name);
/// Takes a file name; returns it with every run of spaces in the base name reduced to one.
CString ReduceToSingleSpacing(CString name);

/// Takes a case rule, a file name and the letters that make words; returns the name that rule gives (the name
/// itself for NoChange).
CString ApplyCaseRule(CaseRule rule, CString name, Letters letters = Letters::Ascii);
/// Takes a spacing rule, the And Numbers choice, a file name and the letters that make words; returns the name
/// that rule gives.
CString ApplySpacingRule(SpacingRule rule, AndNumbers andNumbers, CString name, Letters letters = Letters::Ascii);

/// What the user chose when "Change" is pressed.
struct CaseSpaceOptions {
    CaseRule caseRule = CaseRule::NoChange;
    SpacingRule spacingRule = SpacingRule::NoChange;
    AndNumbers andNumbers = AndNumbers::Off; ///< the check box's state, read whether or not it is enabled
    Letters letters = Letters::Ascii;        ///< "Letters of every language"
};

/// Takes a case rule, each entry's current name and the letters that make words; renames every entry by the
/// rule, head to tail, and puts the new name in place of each one renamed. Returns false when a No ended it;
/// NoChange attempts no rename.
bool RunCasePass(const BatchContext& context, CaseRule rule, std::span<CString> currentNames,
                 Letters letters = Letters::Ascii);
/// Takes a spacing rule, the And Numbers choice, each entry's current name and the letters that make words;
/// renames every entry by the rule, head to tail. Returns false when a No ended it; NoChange attempts no rename.
bool RunSpacingPass(const BatchContext& context, SpacingRule rule, AndNumbers andNumbers,
                    std::span<const CString> currentNames, Letters letters = Letters::Ascii);

/// Takes the options and the selection list; runs the case pass, then the spacing pass from the names the
/// case pass left, each ended early only by its own No. Returns false when a No ended either.
bool ChangeCaseAndSpacing(const BatchContext& context, const CaseSpaceOptions& options, NameSpan names);

} // namespace corvane
