// Replace with a regular expression: every match in the base name of each selected name, through its groups.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Batch.h"
#include "platform/core/CString.h"

namespace corvane {

/// Why a rule with a pattern leaves a file alone: its search met the limit of work allowed for one name.
inline constexpr const char* kPatternTooComplex = "pattern too complex for this name";

/// A Perl-compatible pattern and a replacement, compiled once and then applied to any number of names. Not for
/// use from two threads at once: the matches' working storage is kept from one name to the next.
class PatternReplace {
  public:
    enum class Outcome { NoMatch, Replaced, TooComplex };
    struct Result {
        Outcome outcome = Outcome::NoMatch;
        std::string text; ///< with every match replaced; the text itself unless Replaced
    };

    /// The most work one try at one place of a name may cost, in the matcher's own steps: far above what any
    /// pattern that ends in good time needs on a name of 255 bytes, and reached in well under a millisecond.
    static constexpr unsigned kWorkPerTry = 50'000;
    /// The most work one name may cost, summed over every place a match is tried: a full share for each of the
    /// at most two tries per place of a name of 255 bytes; a longer name's tries share it.
    static constexpr unsigned kWorkPerName = 2 * 256 * kWorkPerTry;

    /// Takes a pattern and a replacement as typed; compiles both. The replacement takes $0 for the whole match,
    /// $1 to $99 and ${1} for groups by number, ${name} for a named group and $$ for a dollar.
    PatternReplace(const CString& pattern, const CString& replacement);
    ~PatternReplace();
    PatternReplace(PatternReplace&&) noexcept;
    PatternReplace& operator=(PatternReplace&&) noexcept;

    /// Why the pattern or the replacement cannot run, and where; empty when both can.
    const CString& Problem() const { return m_problem; }
    bool IsValid() const { return m_problem.IsEmpty(); }

    /// Takes a text of any bytes; returns it with every match, left to right, replaced. Bytes that are not valid
    /// UTF-8 are never part of a match, so they stay as they are.
    Result ReplaceAll(std::string_view text) const;

    /// Takes a name; returns it with its base name replaced through, or nothing when nothing in the base matches
    /// or when the search costs more than a name may (the file is then noted as left alone in the batch's
    /// context, where one is given).
    std::optional<CString> ReplaceInName(const CString& name, const BatchContext* context = nullptr) const;

  private:
    /// A run of the replacement: its literal text, then the first of groups that took part in the match.
    struct Piece {
        std::string literal;
        std::vector<int> groups; ///< empty for a literal alone
    };
    struct Matcher;

    void parseReplacement(std::string_view replacement);
    void appendReplacement(std::string& out, std::string_view text, int captured) const;

    std::unique_ptr<Matcher> m_matcher;
    std::vector<Piece> m_pieces;
    CString m_problem;
};

/// Takes a valid rule and the selection list; renames every entry whose base name holds a match, leaving the
/// others alone. Returns false when the user stopped it.
bool ReplaceInFiles(const BatchContext& context, const PatternReplace& rule, NameSpan names);

} // namespace corvane
