#include "engine/NameNumber.h"

#include <array>
#include <charconv>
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

namespace {

// What every name of one batch shares, worked out once; each name is then written into a string whose storage
// the next name fills again, so that a forecast over a million names allocates nothing per name.
class Numbering {
  public:
    Numbering(const NameNumberOptions& options, NumberMode mode, int width)
        : m_options(options), m_mode(mode), m_width(width),
          m_before(options.numberPosition == NumberPosition::BeforeName) {
        const std::string separator = SeparatorText(options.separator, options.customSeparator).str();
        const std::string& text = options.optionalText.str();
        const bool textFirst = options.textPosition == TextPosition::Before;
        // Beside a selected text the position says where the separator goes; beside the name, where the number
        // goes, and the separator stands between it and the name.
        const bool separatorFirst = options.selectedText.IsEmpty() ? !m_before : m_before;
        m_head = (options.bothSides || separatorFirst ? separator : "") + (textFirst ? text : "");
        m_tail = (textFirst ? "" : text) + (options.bothSides || !separatorFirst ? separator : "");
    }

    /// Takes a name and its counter; puts the numbered name into out. Returns false, out undefined, where in
    /// selection mode the base name lacks the selected text.
    bool Write(std::string_view name, std::int64_t counter, std::string& out) const {
        const SplitNameView split = SplitFileNameView(name);
        std::string_view base = split.base;
        const std::string_view extension = split.extension;
        if (m_options.removeNumbers) {
            StripDigitsInto(base, m_base);
            base = m_base;
        }
        const std::string_view selected = m_options.selectedText.str();
        out.clear();
        if (!selected.empty()) {
            std::size_t at = base.find(selected);
            if (at == std::string_view::npos) {
                return false;
            }
            if (m_options.selectionPosition == SelectionPosition::After) {
                at += selected.size();
            }
            out.append(base.substr(0, at));
            appendNumber(out, counter);
            out.append(base.substr(at)).append(extension);
            return true;
        }
        if (m_mode == NumberMode::Append) {
            if (m_before) {
                appendNumber(out, counter);
                out.append(base).append(extension);
            } else {
                out.append(base);
                appendNumber(out, counter);
                out.append(extension);
            }
            return true;
        }
        // Before the name, a full rename drops the old extension: a user who wants one types it into the name.
        if (m_before) {
            appendNumber(out, counter);
            out.append(m_options.newFileName.str());
        } else {
            out.append(m_options.newFileName.str());
            appendNumber(out, counter);
            out.append(extension);
        }
        return true;
    }

  private:
    // The number with its separators and optional text around it; the zeros go before whatever the counter's
    // digits are, a minus sign included, as NumberText writes them.
    void appendNumber(std::string& out, std::int64_t counter) const {
        std::array<char, 24> digits{};
        const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), counter);
        const auto length = static_cast<std::size_t>(written.ptr - digits.data());
        out.append(m_head);
        if (static_cast<int>(length) < m_width) {
            out.append(static_cast<std::size_t>(m_width) - length, '0');
        }
        out.append(digits.data(), length).append(m_tail);
    }

    const NameNumberOptions& m_options;
    NumberMode m_mode;
    int m_width;
    bool m_before;
    std::string m_head; ///< what goes before the number's digits
    std::string m_tail; ///< and after them
    mutable std::string m_base; ///< the base name without its digits, filled again for each name
};

} // namespace

std::optional<CString> NumberedName(const CString& name, const NameNumberOptions& options, NumberMode mode,
                                    std::int64_t counter, int width) {
    std::string numbered;
    if (!Numbering(options, mode, width).Write(name.str(), counter, numbered)) {
        return std::nullopt;
    }
    return CString(std::move(numbered));
}

namespace {

// Foreseen, the names are worked out a few files ahead, numbered as though every rename before them succeeds,
// and worked out again after one that does not: the model's lookups of the names are then under way early. The
// requests and the numbers are those of the batch. Each name worked out keeps its old name beside it until its
// request is made.
bool ForeseeNumbering(BatchModel& model, const Numbering& numbering, NameSpan names, std::int64_t counter) {
    constexpr std::size_t kAhead = 4;
    std::array<CString, kAhead> ahead;
    std::array<bool, kAhead> numbered{}; // whether ahead holds a new name, and not a file left alone
    std::array<CString, kAhead> old;
    std::size_t aheadEnd = 0;    // the names before it are worked out
    std::int64_t next = counter; // the number of the next name worked out
    model.PassStarts();
    for (std::size_t i = 0; i < names.size(); ++i) {
        for (; aheadEnd < names.size() && aheadEnd < i + kAhead; ++aheadEnd) {
            const std::size_t slot = aheadEnd % kAhead;
            numbered[slot] = numbering.Write(Fill(old[slot], names[aheadEnd]).str(), next, ahead[slot].str());
            if (numbered[slot]) {
                ++next;
                model.Expect(ahead[slot]);
            }
        }
        if (!numbered[i % kAhead]) {
            continue;
        }
        const RenameOutcome outcome = model.RenameListedOrAsk(names, i, old[i % kAhead], ahead[i % kAhead]);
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
    const Numbering numbering(options, mode, NumberWidth(names.size()));
    std::int64_t counter = atoi(options.startNumber);
    if (context.model) {
        return ForeseeNumbering(*context.model, numbering, names, counter);
    }
    return RunBatch(
        context, names,
        [&](std::size_t, const CString& old) -> std::optional<CString> {
            std::string numbered;
            if (!numbering.Write(old.str(), counter, numbered)) {
                return std::nullopt;
            }
            return CString(std::move(numbered));
        },
        [&](std::size_t, const CString&, RenameOutcome outcome) {
            if (outcome == RenameOutcome::Renamed) {
                ++counter;
            }
        });
}

} // namespace corvane
