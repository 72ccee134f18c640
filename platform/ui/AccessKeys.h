// Access keys: the Alt+letter of each captioned control, chosen by the layer from the control's own caption,
// so that the templates' texts stay exactly as written.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::ui {

inline constexpr int kNoAccessKey = -1;

/// For each caption of one window, in template order, the byte index of its access key in it, or kNoAccessKey.
/// No two captions share a key (letter case aside). A caption that marks its key with '&' keeps that key.
/// The others, in template order, each take the most preferred key of their own letters and digits that
/// is still free (a capital that starts a word, then any start of a word, then any other letter or digit,
/// the earlier first), unless taking it would leave a later caption without a key where another choice
/// would not: as many captions as can have a key get one.
std::vector<int> ChooseAccessKeys(std::span<const std::string_view> captions);

/// Where the key (a letter or digit, either case) shows in caption: its '&' mark, else the place that
/// ChooseAccessKeys would prefer for that key alone; kNoAccessKey when the caption lacks it.
int FindAccessKey(std::string_view caption, char key);

/// The key's character at index, lower case; 0 for kNoAccessKey.
char AccessKeyAt(std::string_view caption, int index);

/// The caption with '&' before its key and every literal '&' doubled, as a mnemonic text shows; a caption
/// that marks its key itself is returned as it is.
std::string MarkAccessKey(std::string_view caption, int index);

/// A caption that marks its key, without its marks ("&&" stands for one '&'), as it reads aloud; any other
/// caption as it is.
std::string StripAccessKeyMarks(std::string_view caption);

} // namespace corvane::ui
