// Name from Details: a pattern of fields in braces, filled from each file's own details.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Batch.h"
#include "engine/FileDetails.h"
#include "platform/core/CString.h"

namespace corvane {

enum class DetailField : std::uint8_t {
    Name,     ///< the current base name
    Ext,      ///< the current extension, without its dot
    Number,   ///< a running number in the batch's order
    Taken,    ///< when the photo was taken
    Camera,   ///< the camera's model
    Make,     ///< the camera's maker
    Width,    ///< in pixels
    Height,   ///< in pixels
    Artist,
    Album,
    Title,
    Track,
    Disc,
    Year,
    Genre,
    Modified, ///< the file's modification time
};

/// One field of a piece, with what follows its name after ':'.
struct FieldUse {
    DetailField field = DetailField::Name;
    std::string format; ///< a date field's strftime format; never empty for a date
    int width = 0;      ///< the number's or the track's least count of digits, filled with zeros
    long long start = 1; ///< the first number
    friend bool operator==(const FieldUse&, const FieldUse&) = default;
};

/// A run of literal text (no choices), or a field with its fallbacks: the first one the file has counts.
struct PatternPiece {
    std::string literal;
    std::vector<FieldUse> choices;
    friend bool operator==(const PatternPiece&, const PatternPiece&) = default;
};

struct DetailPattern {
    std::vector<PatternPiece> pieces;
    /// Whether some field needs the photo's or the recording's details, not only the name and the file's dates.
    bool ReadsContent() const;
    friend bool operator==(const DetailPattern&, const DetailPattern&) = default;
};

struct PatternError {
    std::string message; ///< names the place, as "at character 7"
    int position = 0;    ///< counted in characters from 1
};

inline constexpr const char* kDefaultDateFormat = "%Y-%m-%d %H.%M.%S";

/// Takes the text of the pattern box; returns the pattern, or the first fault with its position.
std::variant<DetailPattern, PatternError> ParseDetailPattern(std::string_view text);

/// Takes a pattern, a file's name and details and its number; returns the new base name, or nothing with why the
/// file is left alone in reason ("no date taken", "details unreadable").
std::optional<std::string> FillPattern(const DetailPattern& pattern, const CString& name, const FileDetails& details,
                                       long long number, std::string& reason);

/// Takes a pattern and a file's details; returns whether it lacks a field that has no fallback.
bool LacksField(const DetailPattern& pattern, const FileDetails& details);

/// The orders a batch of this rule may take the files in.
enum class DetailOrder : std::uint8_t { FileList, DateTaken, DateModified, Size };

/// Takes the files' details in file-list order; returns their indexes in the chosen order. Ties, and files
/// without a date taken (last), keep their file-list order.
std::vector<std::size_t> OrderByDetails(std::span<const FileDetails> details, DetailOrder order);

/// Takes the pattern, the names in the batch's order and their details in the same order; renames each to its
/// filled pattern followed by its extension, leaving alone, with the reason, a file that lacks a field. Numbers
/// count the files that the rule names. Returns false when the user stopped it.
bool NameFromDetails(const BatchContext& context, const DetailPattern& pattern, NameSpan names,
                     std::span<const FileDetails> details);

/// Takes a text from a file; returns it with '/' and NUL made '-' and white space trimmed from both ends.
std::string CleanDetailText(std::string_view text);

} // namespace corvane
