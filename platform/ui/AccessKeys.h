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
/// No two captions share a key (letter case aside). A caption that marks its key with '&' keeps that key;
/// the others take, in order of preference, the first free capital that starts a word, the first free
/// letter or digit that starts a word, then the first free letter or digit anywhere. When the captions
/// before have taken all of a caption's letters, those captions give way to another of theirs where they
/// can, so that as many captions as possible get a key.
std::vector<int> ChooseAccessKeys(std::span<const std::string_view> captions);

/// Where the key (a letter or digit, either case) shows in caption: its '&' mark when that marks the key,
/// else the place that ChooseAccessKeys would prefer for that key alone; kNoAccessKey when the caption lacks
/// it.
int FindAccessKey(std::string_view caption, char key);

/// The key's character at index, lower case; 0 for kNoAccessKey.
char AccessKeyAt(std::string_view caption, int index);

/// The caption with '&' before its key and every literal '&' doubled, as a mnemonic text shows; a caption
/// that marks this key itself is returned as it is, and one that marks another key (taken by a caption
/// before it) shows this key, or none, instead of its own mark.
std::string MarkAccessKey(std::string_view caption, int index);

/// A caption that marks its key, without its marks ("&&" stands for one '&'), as it reads aloud; any other
/// caption as it is.
std::string StripAccessKeyMarks(std::string_view caption);

} // namespace corvane::ui
