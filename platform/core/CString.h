// A byte string: positions and lengths count bytes, and every byte value, NUL included, is kept.
#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

namespace corvane {

class CString {
  public:
    CString() = default;
    CString(const char* text) : m_data(text ? text : "") {} // NOLINT: literals convert, as callers expect
    CString(const char* text, int length);
    CString(std::string text) : m_data(std::move(text)) {} // NOLINT
    explicit CString(std::string_view text) : m_data(text) {}
    explicit CString(char ch, int count = 1);

    int GetLength() const { return static_cast<int>(m_data.size()); }
    bool IsEmpty() const { return m_data.empty(); }
    void Empty() { m_data.clear(); }

    char GetAt(int index) const { return m_data[static_cast<std::size_t>(index)]; }
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch) { m_data[static_cast<std::size_t>(index)] = ch; }

    /// The first count bytes; a count below 0 is 0, above the length the length.
    CString Left(int count) const;
    /// The last count bytes, clamped as Left.
    CString Right(int count) const;
    /// From first to the end, or count bytes from first; both clamped to the string.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;

    /// First occurrence at or after start, case-sensitive; -1 when absent. An empty text is found at start.
    int Find(const CString& text, int start = 0) const;
    int Find(char ch, int start = 0) const;
    /// Last occurrence of ch, or -1.
    int ReverseFind(char ch) const;

    /// Remove white space (space, tab, line feed, vertical tab, form feed, carriage return).
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim() { return TrimRight().TrimLeft(); }

    /// A-Z and a-z only; every other byte stays as it is.
    CString& MakeLower();
    CString& MakeUpper();

    /// printf-style formatting; the program uses "%d" and "%c:".
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    /// Loads a string of the program's string table; false (and empty) when there is none.
    bool LoadString(unsigned id);

    CString& operator+=(const CString& other) {
        m_data += other.m_data;
        return *this;
    }
    CString& operator+=(const char* other) {
        m_data += other;
        return *this;
    }
    CString& operator+=(char ch) {
        m_data += ch;
        return *this;
    }

    /// Byte-wise comparison on unsigned bytes: <0, 0, >0.
    int Compare(const CString& other) const { return m_data.compare(other.m_data); }

    friend bool operator==(const CString& a, const CString& b) { return a.m_data == b.m_data; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.m_data.compare(b.m_data) <=> 0;
    }
    friend bool operator==(const CString& a, const char* b) { return a.m_data == b; }

    /// NUL-terminated view; stops at an embedded NUL, so use str() where those may occur.
    const char* GetString() const { return m_data.c_str(); }
    const std::string& str() const { return m_data; }
    std::string& str() { return m_data; }

  private:
    std::string m_data;
};

inline CString operator+(CString a, const CString& b) {
    return a += b;
}
inline CString operator+(CString a, const char* b) {
    return a += b;
}
inline CString operator+(const char* a, const CString& b) {
    return CString(a) += b;
}
inline CString operator+(CString a, char b) {
    return a += b;
}
inline CString operator+(char a, const CString& b) {
    return CString(a) += b;
}

} // namespace corvane
