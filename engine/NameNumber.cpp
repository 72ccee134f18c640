#include "engine/NameNumber.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/Batch.h"
#include "platform/core/CharClass.h"

namespace corvane {

CString SeparatorText(SeparatorChoice choice, const CString& customSeparator) {
    switch (choice) {
    case SeparatorChoice::NoSpaces:
        return CString();
    case SeparatorChoice::Spaces:
        break;
    case SeparatorChoice::Custom:
        if (!customSeparator.IsEmpty()) {
            return customSeparator;
        }
        break;
    }
    return " ";
}

int NumberWidth(std::size_t fileCount) {
    return static_cast<int>(std::to_string(fileCount).size());
}

namespace {

// The parts one after the other, in one allocation: a preview over a million names builds each name once.
CString Joined(std::initializer_list<std::string_view> parts) {
    std::size_t size = 0;
    for (const std::string_view part : parts) {
        size += part.size();
    }
    std::string joined;
    joined.reserve(size);
    for (const std::string_view part : parts) {
        joined.append(part);
    }
    return CString(std::move(joined));
}

} // namespace

CString NumberText(std::int64_t counter, int width, const CString& optionalText, TextPosition textPosition) {
    // NOTE: 64 bits, so a start number near the top of the 32-bit range keeps counting and is written in full.
    std::string digits = std::to_string(counter);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    }
    return textPosition == TextPosition::Before ? Joined({optionalText.str(), digits})
                                                : Joined({digits, optionalText.str()});
}

std::optional<CString> NumberedName(const CString& name, const NameNumberOptions& options, NumberMode mode,
                                    std::int64_t counter, int width) {
    SplitName split = SplitFileName(name);
    if (options.removeNumbers) {
        split.base = StripDigits(split.base);
    }
    const CString s = SeparatorText(options.separator, options.customSeparator);
    const CString n = NumberText(counter, width, options.optionalText, options.textPosition);
    const bool before = options.numberPosition == NumberPosition::BeforeName;

    if (!options.selectedText.IsEmpty()) {
        int at = split.base.Find(options.selectedText);
        if (at < 0) {
            return std::nullopt;
        }
        if (options.selectionPosition == SelectionPosition::After) {
            at += options.selectedText.GetLength();
        }
        const CString x = options.bothSides ? Joined({s.str(), n.str(), s.str()})
                          : before          ? Joined({s.str(), n.str()})
                                            : Joined({n.str(), s.str()});
        const std::string_view base = split.base.str();
        return Joined({base.substr(0, static_cast<std::size_t>(at)), x.str(), base.substr(static_cast<std::size_t>(at)),
                       split.extension.str()});
    }
    const CString x = options.bothSides ? Joined({s.str(), n.str(), s.str()})
                      : before          ? Joined({n.str(), s.str()})
                                        : Joined({s.str(), n.str()});
    if (mode == NumberMode::Append) {
        return before ? Joined({x.str(), split.base.str(), split.extension.str()})
                      : Joined({split.base.str(), x.str(), split.extension.str()});
    }
    // Before the name, a full rename drops the old extension: a user who wants one types it into the name.
    return before ? Joined({x.str(), options.newFileName.str()})
                  : Joined({options.newFileName.str(), x.str(), split.extension.str()});
}

namespace {

// Foreseen, the names are worked out a few files ahead, numbered as though every rename before them succeeds,
// and worked out again after one that does not: the model's lookups of the names are then under way early. The
// requests and the numbers are those of the batch. Each name worked out keeps its old name beside it until its
// request is made.
bool ForeseeNumbering(BatchModel& model, const NameNumberOptions& options, NumberMode mode, NameSpan names,
                      std::int64_t counter, int width) {
    constexpr std::size_t kAhead = 4;
    std::array<std::optional<CString>, kAhead> ahead;
    std::array<CString, kAhead> old;
    std::size_t aheadEnd = 0;    // the names before it are worked out
    std::int64_t next = counter; // the number of the next name worked out
    model.PassStarts();
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (; aheadEnd < names.size() && aheadEnd < i + kAhead; ++aheadEnd) {
            std::optional<CString>& name = ahead[aheadEnd % kAhead];
            name = NumberedName(Fill(old[aheadEnd % kAhead], names[aheadEnd]), options, mode, next, width);
            if (name) {
                ++next;
                model.Expect(*name);
            }
        }
        const std::optional<CString>& newName = ahead[i % kAhead];
        if (!newName) {
            continue;
        }
        const RenameOutcome outcome = model.RenameListedOrAsk(names, i, old[i % kAhead], *newName);
        if (outcome == RenameOutcome::NotRenamedStop) {
            return false;
        }
        if (outcome == RenameOutcome::Renamed) {
            ++counter;
        } else {
            aheadEnd = i + 1;
            next = counter;
        }
    }
    return true;
}

} // namespace

bool NumberFiles(const BatchContext& context, const NameNumberOptions& options, NumberMode mode, NameSpan names) {
    const int width = NumberWidth(names.size());
    std::int64_t counter = atoi(options.startNumber);
    if (context.model) {
        return ForeseeNumbering(*context.model, options, mode, names, counter, width);
    }
    return RunBatch(
        context, names,
        [&](std::size_t, const CString& old) { return NumberedName(old, options, mode, counter, width); },
        [&](std::size_t, const CString&, RenameOutcome outcome) {
            if (outcome == RenameOutcome::Renamed) {
                ++counter;
            }
        });
}

} // namespace corvane
