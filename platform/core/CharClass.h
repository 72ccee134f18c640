// Character and number helpers of the name rules: ASCII classes on the byte taken as unsigned, whatever the
// process's locale, so a name from 0x80 up is never a letter or a digit.
//
// NOTE: these shadow the C library's names on purpose. Inside namespace corvane an unqualified isalpha(ch),
// tolower(ch), strcmp(a, b) or atoi(text) finds these first, so the name rules read as plain C while no call
// can reach the locale-dependent originals; code that really wants those writes std:: or ::.
#pragma once

namespace corvane {

class CString;

inline bool isupper(char ch) {
    return ch >= 'A' && ch <= 'Z';
}
inline bool islower(char ch) {
    return ch >= 'a' && ch <= 'z';
}
inline bool isalpha(char ch) {
    return isupper(ch) || islower(ch);
}
inline bool isdigit(char ch) {
    return ch >= '0' && ch <= '9';
}
/// Space, tab, line feed, vertical tab, form feed, carriage return.
inline bool isspace(char ch) {
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}
inline char tolower(char ch) {
    return isupper(ch) ? static_cast<char>(ch | 0x20) : ch;
}
inline char toupper(char ch) {
    return islower(ch) ? static_cast<char>(ch & ~0x20) : ch;
}

/// Byte-wise comparison of unsigned bytes: <0, 0 or >0; a prefix sorts first.
int strcmp(const CString& a, const CString& b);

/// Leading decimal number: blanks skipped, optional sign, digits up to the first other byte, 0 when none.
/// A number beyond the 32-bit range saturates at its bound.
int atoi(const CString& text);

} // namespace corvane
