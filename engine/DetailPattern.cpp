/*
 * Turns a pattern such as "{taken:%Y}-{n:3}" into new file names, and orders a batch by the files'
 * details. ParseDetailPattern cuts the text into literal pieces and fields with fallbacks,
 * checking arguments there so that filling can rely on them. FillPattern then takes, for each
 * piece, the first choice the file has; a piece with none leaves the file alone with a reason.
 * NameFromDetails works out the running numbers first, then fills the pattern from the callback it
 * gives RunBatch and puts the old extension back. Names and details are paired by index, so both
 * must be in the same order.
 */
#include "engine/DetailPattern.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ctime>

#include "engine/Batch.h"

namespace corvane {

namespace {

struct FieldName {
    std::string_view name;
    DetailField field;
    const char* missing; ///< why a file without it is left alone
};

// The rows must stand in the order of DetailField, because infoOf uses the enum's value as the
// index. Name, Ext and Number have no reason text since missingReason counts them as present in
// every file.
constexpr std::array<FieldName, 16> kFields = {{
    {"name", DetailField::Name, ""},
    {"ext", DetailField::Ext, ""},
    {"n", DetailField::Number, ""},
    {"taken", DetailField::Taken, "no date taken"},
    {"camera", DetailField::Camera, "no camera"},
    {"make", DetailField::Make, "no camera maker"},
    {"width", DetailField::Width, "no width"},
    {"height", DetailField::Height, "no height"},
    {"artist", DetailField::Artist, "no artist"},
    {"album", DetailField::Album, "no album"},
    {"title", DetailField::Title, "no title"},
    {"track", DetailField::Track, "no track number"},
    {"disc", DetailField::Disc, "no disc number"},
    {"year", DetailField::Year, "no year"},
    {"genre", DetailField::Genre, "no genre"},
    {"modified", DetailField::Modified, "no date modified"},
}};

constexpr const char* kUnreadable = "details unreadable";
// A width beyond this is a typing slip, and would make every name longer than any file system takes.
constexpr int kWidestNumber = 255;

const FieldName& infoOf(DetailField field) {
    return kFields[static_cast<std::size_t>(field)];
}

bool isDate(DetailField field) {
    return field == DetailField::Taken || field == DetailField::Modified;
}

// Everything not excluded here counts as content, so a field added to the enum is treated as one
// that needs the file opened until it is listed here.
bool isContent(DetailField field) {
    return field != DetailField::Name && field != DetailField::Ext && field != DetailField::Number &&
           field != DetailField::Modified;
}

// Positions count characters, not bytes: a UTF-8 continuation byte starts none.
int characterAt(std::string_view text, std::size_t byte) {
    // Starts at 1 because positions are shown to the user. In "é{x}" the brace is at byte 2; the
    // loop counts only the first byte of é, which makes the brace character 2.
    int count = 1;
    for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

PatternError errorAt(std::string_view text, std::size_t byte, const std::string& what) {
    const int position = characterAt(text, byte);
    return {what + " at character " + std::to_string(position), position};
}

// The conversions a date format may use: strftime's, less those that put a line break or a tab in a name.
bool isDateConversion(char ch) {
    return std::string_view("aAbBcCdDeFgGhHIjmMpRrSTuUVwWxXyYzZ%").find(ch) != std::string_view::npos;
}

// The whole text must be one number within low and high. Empty text, a leading '+' or space,
// trailing characters and a value too large for long long all give nothing; a leading '-' is
// accepted.
std::optional<long long> parseNumber(std::string_view text, long long low, long long high) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// One alternative of a field: "name" or "name:arguments"; at is where it starts in the whole text.
std::variant<FieldUse, PatternError> parseChoice(std::string_view text, std::size_t at, std::string_view choice,
                                                 bool& hasArguments) {
    // Only the first colon splits name from arguments, so "taken:%H:%M" keeps "%H:%M" whole.
    // Without a colon, substr up to npos takes the entire choice as the name.
    const std::size_t colon = choice.find(':');
    const std::string_view name = choice.substr(0, colon);
    hasArguments = colon != std::string_view::npos;
    const std::string_view arguments = hasArguments ? choice.substr(colon + 1) : std::string_view();
    const std::size_t argumentsAt = at + colon + 1;
    if (name.empty()) {
        return errorAt(text, at, "A field name is missing");
    }
    const auto known = std::find_if(kFields.begin(), kFields.end(), [&](const FieldName& f) { return f.name == name; });
    if (known == kFields.end()) {
        return errorAt(text, at, "Unknown field \"" + std::string(name) + "\"");
    }
    FieldUse use;
    use.field = known->field;
    if (isDate(use.field)) {
        // "{taken:}" gets the default too, which keeps the rule that a date's format is never
        // empty.
        use.format = arguments.empty() ? kDefaultDateFormat : std::string(arguments);
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (arguments[i] != '%') {
                continue;
            }
            // Each '%' is checked together with the character after it. A '%' at the very end has
            // no partner and is refused, with the error placed on the '%' itself.
            if (i + 1 == arguments.size() || !isDateConversion(arguments[i + 1])) {
                return errorAt(text, argumentsAt + i,
                               "Unknown date field \"" + std::string(arguments.substr(i, 2)) + "\"");
            }
            // Steps over the conversion character, so that in "%%Y" the second '%' is not taken
            // for the start of "%Y".
            ++i;
        }
        return use;
    }
    if (use.field == DetailField::Number || use.field == DetailField::Track) {
        if (!hasArguments) {
            return use;
        }
        // The arguments are "width" or "width:start": "3:10" gives width 3 and start 10, so the
        // first number is written "010". An empty width, as in "{n::5}", leaves the width at 0.
        const std::size_t second = arguments.find(':');
        const std::string_view width = arguments.substr(0, second);
        if (!width.empty()) {
            const std::optional<long long> value = parseNumber(width, 0, kWidestNumber);
            if (!value) {
                return errorAt(text, argumentsAt, "The width must be a number from 0 to 255");
            }
            use.width = static_cast<int>(*value);
        }
        if (second != std::string_view::npos) {
            const std::string_view start = arguments.substr(second + 1);
            // The bound of twelve digits leaves ample room for counting up through a batch without
            // overflowing long long. A track has its number from the file, so any start given for
            // it ends in the error below.
            const std::optional<long long> value =
                use.field == DetailField::Number ? parseNumber(start, -999'999'999'999, 999'999'999'999) : std::nullopt;
            if (!value) {
                return errorAt(text, argumentsAt + second + 1,
                               use.field == DetailField::Number ? "The start must be a whole number"
                                                                : "{track} takes only a width");
            }
            use.start = *value;
        }
        return use;
    }
    // The remaining fields refuse even a bare colon, as in "{camera:}". The error points at that
    // colon, one byte before the arguments.
    if (hasArguments) {
        return errorAt(text, argumentsAt - 1, "{" + std::string(name) + "} takes nothing after ':'");
    }
    return use;
}

// Splits the text between the braces at each '|' and parses the parts in order. open and close are
// the positions of the braces in the whole text, so that errors are counted from its start. At
// least one choice is present on success, since an empty part is an error.
std::variant<PatternPiece, PatternError> parseField(std::string_view text, std::size_t open, std::size_t close) {
    PatternPiece piece;
    std::size_t at = open + 1;
    std::vector<bool> withArguments;
    while (true) {
        // The limit at close covers both no '|' at all and one that belongs to later text. A '|'
        // inside a date format also ends the choice, so a format cannot contain one.
        const std::size_t bar = std::min(text.find('|', at), close);
        bool hasArguments = false;
        std::variant<FieldUse, PatternError> choice = parseChoice(text, at, text.substr(at, bar - at), hasArguments);
        if (auto* error = std::get_if<PatternError>(&choice)) {
            return std::move(*error);
        }
        piece.choices.push_back(std::get<FieldUse>(std::move(choice)));
        withArguments.push_back(hasArguments);
        if (bar == close) {
            break;
        }
        at = bar + 1;
    }
    // {taken|modified:%Y}: a choice without arguments of its own takes those of the last one, where they mean
    // the same to it.
    const FieldUse& last = piece.choices.back();
    // Only the last choice hands its arguments back, and only to choices without a colon of their
    // own. In "{track|n:3:10}" the track takes width 3, but the start stays with n.
    if (withArguments.back()) {
        for (std::size_t i = 0; i + 1 < piece.choices.size(); ++i) {
            FieldUse& use = piece.choices[i];
            if (withArguments[i]) {
                continue;
            }
            if (isDate(use.field) && isDate(last.field)) {
                use.format = last.format;
            } else if ((use.field == DetailField::Number || use.field == DetailField::Track) &&
                       (last.field == DetailField::Number || last.field == DetailField::Track)) {
                use.width = last.width;
            }
        }
    }
    return piece;
}

// Writes the sign first and the zeros after it, and does not count the sign in the width: -5 at
// width 3 becomes "-005". A number longer than the width is written in full. The width must not be
// negative, as the cast would make it huge.
void appendNumber(std::string& out, long long value, int width) {
    // Room for the longest long long, 19 digits and a sign, so the conversion cannot run out of
    // space.
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    const std::size_t length = static_cast<std::size_t>(end - digits);
    const bool negative = value < 0;
    if (negative) {
        out += '-';
    }
    const std::size_t shown = length - (negative ? 1 : 0);
    if (static_cast<std::size_t>(width) > shown) {
        out.append(static_cast<std::size_t>(width) - shown, '0');
    }
    out.append(digits + (negative ? 1 : 0), end);
}

// Writes the last two decimal digits of a value that must not be negative: 7 gives "07".
void appendTwo(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// struct tm counts years from 1900 and months from 0, so July 2024 becomes year 124 and month 6.
// The days of the week and year stay 0 until fillWeekAndYearDay sets them.
std::tm tmOf(const DetailTime& time) {
    std::tm tm{};
    tm.tm_year = time.year - 1900;
    tm.tm_mon = time.month - 1;
    tm.tm_mday = time.day;
    tm.tm_hour = time.hour;
    tm.tm_min = time.minute;
    tm.tm_sec = time.second;
    return tm;
}

// The day of the week and of the year, for %a, %j and the like; the camera's clock knows no zone.
void fillWeekAndYearDay(std::tm& tm) {
    std::tm copy = tm;
    // Works on a copy because timegm rewrites its argument to a normal form, and the caller's date
    // and time should stay as read. For 14 July 2024 this finds Sunday (0) and day 195 of the
    // year, counted from 0.
    const std::time_t seconds = timegm(&copy);
    std::tm filled{};
    if (gmtime_r(&seconds, &filled)) {
        tm.tm_wday = filled.tm_wday;
        tm.tm_yday = filled.tm_yday;
    }
}

// strftime for the conversions a name mostly uses, without its cost; the rest go to strftime itself, in the
// locale the program runs in.
void appendDate(std::string& out, const std::string& format, std::tm tm, bool knowsWeekDay) {
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        if (ch != '%' || i + 1 == format.size()) {
            // A '/' would separate directories in a path, so it becomes '-'. A '%' with nothing
            // after it is copied as it stands.
            out += ch == '/' ? '-' : ch;
            continue;
        }
        const char conversion = format[++i];
        switch (conversion) {
        case 'Y':
            appendNumber(out, tm.tm_year + 1900LL, 4);
            break;
        case 'y':
            // The remainder is negative for years before 1900, and adding 100 corrects it: 1899 is
            // stored as -1 and gives 99.
            appendTwo(out, ((tm.tm_year % 100) + 100) % 100);
            break;
        case 'm':
            appendTwo(out, tm.tm_mon + 1);
            break;
        case 'd':
            appendTwo(out, tm.tm_mday);
            break;
        case 'H':
            appendTwo(out, tm.tm_hour);
            break;
        case 'M':
            appendTwo(out, tm.tm_min);
            break;
        case 'S':
            appendTwo(out, tm.tm_sec);
            break;
        case 'F':
            appendNumber(out, tm.tm_year + 1900LL, 4);
            out += '-';
            appendTwo(out, tm.tm_mon + 1);
            out += '-';
            appendTwo(out, tm.tm_mday);
            break;
        case '%':
            out += '%';
            break;
        default: {
            // Worked out only when a conversion needs strftime, and at most once per call, however
            // many such conversions the format has.
            if (!knowsWeekDay) {
                fillWeekAndYearDay(tm);
                knowsWeekDay = true;
            }
            const char one[3] = {'%', conversion, '\0'};
            char buffer[128];
            const std::size_t length = std::strftime(buffer, sizeof buffer, one, &tm);
            // Output of strftime can contain '/' as well: in the C locale %D gives "07/14/24",
            // which goes into the name as "07-14-24". A conversion that yields no text has length
            // 0 and adds nothing.
            for (std::size_t k = 0; k < length; ++k) {
                out += buffer[k] == '/' || buffer[k] == '\0' ? '-' : buffer[k];
            }
        }
        }
    }
}

// Whether the file gives the field, and why not.
const char* missingReason(const FieldUse& use, const FileDetails& details) {
    // Tested before the fields themselves, so the user reads that the details are unreadable and
    // not, say, that there is no camera. The name, number and modification date remain usable for
    // such a file.
    if (isContent(use.field) && details.unreadable) {
        return kUnreadable;
    }
    bool has = true;
    switch (use.field) {
    case DetailField::Name:
    case DetailField::Ext:
    case DetailField::Number:
        break;
    case DetailField::Modified:
        has = details.found;
        break;
    case DetailField::Taken:
        has = details.taken.has_value();
        break;
    case DetailField::Camera:
        has = !details.camera.empty();
        break;
    case DetailField::Make:
        has = !details.make.empty();
        break;
    case DetailField::Width:
        has = details.width != 0;
        break;
    case DetailField::Height:
        has = details.height != 0;
        break;
    case DetailField::Artist:
        has = !details.artist.empty();
        break;
    case DetailField::Album:
        has = !details.album.empty();
        break;
    case DetailField::Title:
        has = !details.title.empty();
        break;
    case DetailField::Track:
        has = details.track != 0;
        break;
    case DetailField::Disc:
        has = details.disc != 0;
        break;
    case DetailField::Year:
        has = details.year != 0;
        break;
    case DetailField::Genre:
        has = !details.genre.empty();
        break;
    }
    return has ? nullptr : infoOf(use.field).missing;
}

// The first choice of a piece that the file has, with the reason of the first one when none is.
const FieldUse* chosen(const PatternPiece& piece, const FileDetails& details, const char*& reason) {
    reason = nullptr;
    for (const FieldUse& use : piece.choices) {
        const char* missing = missingReason(use, details);
        if (!missing) {
            return &use;
        }
        if (!reason) {
            reason = missing;
        }
    }
    return nullptr;
}

// Where the name's extension starts (its dot), as SplitFileName splits it; the name's length without one.
std::size_t extensionAt(const CString& name) {
    const std::size_t dot = name.str().rfind('.');
    return dot == std::string::npos ? name.str().size() : dot;
}

// Call this only with a choice that chosen returned for the same details: the date taken is read
// without a further check that it exists.
void appendField(std::string& out, const FieldUse& use, const CString& name, const FileDetails& details,
                 long long number) {
    switch (use.field) {
    case DetailField::Name:
        out.append(std::string_view(name.str()).substr(0, extensionAt(name)));
        break;
    case DetailField::Ext:
        // Skips the dot. Without an extension extensionAt gives the name's length, and one more
        // would make substr throw, hence the limit.
        out.append(std::string_view(name.str()).substr(std::min(name.str().size(), extensionAt(name) + 1)));
        break;
    case DetailField::Number:
        appendNumber(out, number, use.width);
        break;
    case DetailField::Taken:
        appendDate(out, use.format, tmOf(*details.taken), false);
        break;
    case DetailField::Modified: {
        const std::time_t seconds = static_cast<std::time_t>(details.modifiedSeconds);
        std::tm tm{};
        // The modification time is an instant and is shown in the local zone, unlike the date
        // taken, which is used as the camera wrote it. localtime_r also fills the days of the week
        // and year, hence the true.
        if (localtime_r(&seconds, &tm)) {
            appendDate(out, use.format, tm, true);
        }
        break;
    }
    case DetailField::Camera:
        out += details.camera;
        break;
    case DetailField::Make:
        out += details.make;
        break;
    case DetailField::Width:
        appendNumber(out, details.width, 0);
        break;
    case DetailField::Height:
        appendNumber(out, details.height, 0);
        break;
    case DetailField::Artist:
        out += details.artist;
        break;
    case DetailField::Album:
        out += details.album;
        break;
    case DetailField::Title:
        out += details.title;
        break;
    case DetailField::Track:
        appendNumber(out, details.track, use.width);
        break;
    case DetailField::Disc:
        appendNumber(out, details.disc, 0);
        break;
    case DetailField::Year:
        appendNumber(out, details.year, 0);
        break;
    case DetailField::Genre:
        out += details.genre;
        break;
    }
}

// The number's first value: that of the pattern's first {n}.
long long startOf(const DetailPattern& pattern) {
    for (const PatternPiece& piece : pattern.pieces) {
        for (const FieldUse& use : piece.choices) {
            if (use.field == DetailField::Number) {
                return use.start;
            }
        }
    }
    return 1;
}

} // namespace

// Fallbacks count as well: "{modified|taken}" needs the content even though the first choice does
// not.
bool DetailPattern::ReadsContent() const {
    return std::any_of(pieces.begin(), pieces.end(), [](const PatternPiece& piece) {
        return std::any_of(piece.choices.begin(), piece.choices.end(),
                           [](const FieldUse& use) { return isContent(use.field); });
    });
}

std::variant<DetailPattern, PatternError> ParseDetailPattern(std::string_view text) {
    DetailPattern pattern;
    std::string literal;
    const auto flush = [&] {
        // Adjacent literal characters are gathered into one piece, and no empty literal piece is
        // made. "a{n}b" gives three pieces, and an empty text gives none.
        if (!literal.empty()) {
            pattern.pieces.push_back({std::move(literal), {}});
            // A moved-from string has no specified content, so it is cleared before it gathers
            // more text.
            literal.clear();
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // Doubled braces stand for themselves: "{{a}}" is the literal text "{a}". A single '}'
        // outside a field falls through and is kept as text.
        if (ch == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            literal += '}';
            ++i;
            continue;
        }
        if (ch != '{') {
            literal += ch;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            literal += '{';
            ++i;
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        const std::size_t reopened = text.find('{', i + 1);
        // With no second '{' reopened is npos, which is not less than close. In "{a{b}" the second
        // brace comes before the close, and the error points at the first one.
        if (close == std::string_view::npos || reopened < close) {
            return errorAt(text, i, "A brace is left open");
        }
        std::variant<PatternPiece, PatternError> piece = parseField(text, i, close);
        if (auto* error = std::get_if<PatternError>(&piece)) {
            return std::move(*error);
        }
        // Text gathered before the field must go in first, or the pieces would be out of order.
        flush();
        pattern.pieces.push_back(std::get<PatternPiece>(std::move(piece)));
        i = close;
    }
    flush();
    return pattern;
}

bool LacksField(const DetailPattern& pattern, const FileDetails& details) {
    const char* reason = nullptr;
    return std::any_of(pattern.pieces.begin(), pattern.pieces.end(), [&](const PatternPiece& piece) {
        // Literal pieces have no choices and cannot be lacking, so they are ruled out before
        // chosen is asked.
        return !piece.choices.empty() && !chosen(piece, details, reason);
    });
}

// The same number goes to every {n} in the pattern. reason is set only when nothing is returned;
// it keeps its old text on success.
std::optional<std::string> FillPattern(const DetailPattern& pattern, const CString& name, const FileDetails& details,
                                       long long number, std::string& reason) {
    std::string out;
    out.reserve(64);
    for (const PatternPiece& piece : pattern.pieces) {
        if (piece.choices.empty()) {
            out += piece.literal;
            continue;
        }
        const char* missing = nullptr;
        const FieldUse* use = chosen(piece, details, missing);
        if (!use) {
            reason = missing;
            return std::nullopt;
        }
        appendField(out, *use, name, details, number);
    }
    return out;
}

std::vector<std::size_t> OrderByDetails(std::span<const FileDetails> details, DetailOrder order) {
    std::vector<std::size_t> indexes(details.size());
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        indexes[i] = i;
    }
    // Sorts indexes, not details, by whatever key it is given. The stable sort is what keeps files
    // with equal keys in file-list order.
    const auto by = [&](auto key) {
        std::stable_sort(indexes.begin(), indexes.end(),
                         [&](std::size_t a, std::size_t b) { return key(details[a]) < key(details[b]); });
    };
    switch (order) {
    case DetailOrder::FileList:
        break;
    case DetailOrder::DateTaken:
        by([](const FileDetails& d) {
            // false sorts before true, so files without a usable date go last. Those without a
            // date share the same default time, so their keys differ only if the flag does.
            return std::pair(!d.taken.has_value() || d.unreadable, d.taken.value_or(DetailTime{}));
        });
        break;
    case DetailOrder::DateModified:
        by([](const FileDetails& d) { return std::pair(d.modifiedSeconds, d.modifiedNanoseconds); });
        break;
    case DetailOrder::Size:
        by([](const FileDetails& d) { return d.size; });
        break;
    }
    return indexes;
}

bool NameFromDetails(const BatchContext& context, const DetailPattern& pattern, NameSpan names,
                     std::span<const FileDetails> details) {
    // Numbers go to the files the rule names: a photo without a date taken uses none up.
    const bool numbered = std::any_of(pattern.pieces.begin(), pattern.pieces.end(), [](const PatternPiece& piece) {
        return std::any_of(piece.choices.begin(), piece.choices.end(),
                           [](const FieldUse& use) { return use.field == DetailField::Number; });
    });
    // Fixed before any rename, so that a file's number depends on its place in the batch alone.
    // Without {n} in the pattern the list stays empty and the callback passes 0.
    std::vector<long long> numbers(numbered ? names.size() : 0);
    long long next = startOf(pattern);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        numbers[i] = next;
        // A file that lacks a field is given the next number but does not use it up. With three
        // photos, the second undated, the numbers are 1, 2, 2, and the second photo's 2 is not
        // written because FillPattern refuses that file.
        if (!LacksField(pattern, details[i])) {
            ++next;
        }
    }
    std::string reason;
    return RunBatch(context, names, [&](std::size_t index, const CString& old) -> std::optional<CString> {
        std::optional<std::string> name =
            FillPattern(pattern, old, details[index], numbered ? numbers[index] : 0, reason);
        if (!name) {
            NoteLeftAlone(context, old, CString(reason));
            return std::nullopt;
        }
        // A pattern that comes out empty, "." or ".." names no file: asked for as it is, it fails as an invalid
        // name rather than making a hidden ".jpg" of the photo or "...jpg" of it.
        if (!name->empty() && *name != "." && *name != "..") {
            // The extension comes from the old name with its dot. A name without a dot adds
            // nothing.
            name->append(std::string_view(old.str()).substr(extensionAt(old)));
        }
        return CString(std::move(*name));
    });
}

std::string CleanDetailText(std::string_view text) {
    // A NUL that ends a text is its terminator, as EXIF writes them; one inside is part of the value.
    std::string clean(text);
    const auto blank = [](char ch) { return ch == ' ' || ch == '\0' || (ch >= '\t' && ch <= '\r'); };
    // Trimming comes before the replacement below; otherwise the NULs that end a text would turn
    // into dashes. A text of nothing but blanks ends up empty, which missingReason counts as
    // missing.
    while (!clean.empty() && blank(clean.back())) {
        clean.pop_back();
    }
    std::size_t first = 0;
    while (first < clean.size() && blank(clean[first])) {
        ++first;
    }
    clean.erase(0, first);
    // What is left inside the text is made fit for a file name: "AC/DC" becomes "AC-DC".
    std::replace_if(clean.begin(), clean.end(), [](char ch) { return ch == '/' || ch == '\0'; }, '-');
    return clean;
}

} // namespace corvane
