/*
 * Runs the byte-string operations on one std::string, with int positions and counts turned into
 * sizes first. Slicing and the forward searches pass theirs through clampCount, so a negative or
 * oversized argument shortens the result instead of making substr throw. Searches turn npos into
 * -1. Trimming and case changes edit the string in place and return it, so calls can be chained.
 */
#include "platform/core/CString.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/core/CharClass.h"
#include "res/Strings.h"

namespace corvane {

namespace {

std::size_t clampCount(int count, std::size_t length) {
    // The sign is tested before the cast: -1 as std::size_t would become the largest value and
    // pass as a huge count.
    if (count <= 0) {
        return 0;
    }
    return std::min(static_cast<std::size_t>(count), length);
}

} // namespace

// With npos as the limit, only a negative length is corrected, to 0; text must really hold length
// bytes, and NULs among them are copied.
CString::CString(const char* text, int length) : m_data(text, clampCount(length, std::string::npos)) {}

CString::CString(char ch, int count) : m_data(clampCount(count, std::string::npos), ch) {}

CString CString::Left(int count) const {
    return CString(m_data.substr(0, clampCount(count, m_data.size())));
}

CString CString::Right(int count) const {
    const std::size_t n = clampCount(count, m_data.size());
    return CString(m_data.substr(m_data.size() - n));
}

CString CString::Mid(int first) const {
    const std::size_t start = clampCount(first, m_data.size());
    return CString(m_data.substr(start));
}

CString CString::Mid(int first, int count) const {
    const std::size_t start = clampCount(first, m_data.size());
    // The count is limited to what remains after start: Mid(4, 10) on "abcdef" takes 2 bytes,
    // "ef".
    return CString(m_data.substr(start, clampCount(count, m_data.size() - start)));
}

int CString::Find(const CString& text, int start) const {
    const std::size_t from = clampCount(start, m_data.size());
    const std::size_t at = m_data.find(text.m_data, from);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(char ch, int start) const {
    const std::size_t from = clampCount(start, m_data.size());
    const std::size_t at = m_data.find(ch, from);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
    const std::size_t at = m_data.rfind(ch);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString& CString::TrimLeft() {
    const auto first = std::find_if_not(m_data.begin(), m_data.end(), isspace);
    m_data.erase(m_data.begin(), first);
    return *this;
}

CString& CString::TrimRight() {
    const auto last = std::find_if_not(m_data.rbegin(), m_data.rend(), isspace);
    // base() is the position just past the last byte kept; on an all-blank string that is begin(),
    // so everything goes.
    m_data.erase(last.base(), m_data.end());
    return *this;
}

CString& CString::MakeLower() {
    for (char& ch : m_data) {
        ch = tolower(ch);
    }
    return *this;
}

CString& CString::MakeUpper() {
    for (char& ch : m_data) {
        ch = toupper(ch);
    }
    return *this;
}

void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs a copy of its own.
    va_copy(again, args);
    const int needed = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (needed < 0) {
        va_end(again);
        m_data.clear();
        return;
    }
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, again);
    va_end(again);
    m_data.assign(buffer.data(), static_cast<std::size_t>(needed));
}

bool CString::LoadString(unsigned id) {
    const char* text = res::LookupString(id);
    m_data = text ? text : "";
    return text != nullptr;
}

} // namespace corvane
