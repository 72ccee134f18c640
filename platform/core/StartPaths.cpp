#include "platform/core/StartPaths.h"

#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {

bool isSchemeStart(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

bool isSchemeChar(char ch) {
    return isSchemeStart(ch) || (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.';
}

int hexValue(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    return -1;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch | 0x20) : ch; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The host of a file: address names this computer when it is empty, "localhost" or the machine's own name.
bool isThisComputer(std::string_view host) {
    if (host.empty() || equalIgnoringCase(host, "localhost")) {
        return true;
    }
    char name[256] = {};
    return ::gethostname(name, sizeof name - 1) == 0 && equalIgnoringCase(host, name);
}

std::string parentOf(const std::string& path, std::size_t slash) {
    return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

StartAddress ReadStartAddress(std::string_view text) {
    std::size_t colon = 0;
    while (colon < text.size() && (colon == 0 ? isSchemeStart(text[colon]) : isSchemeChar(text[colon]))) {
        ++colon;
    }
    // A scheme has two letters at least, so that a drive letter ("C:\Pictures") never reads as one.
    if (colon < 2 || colon >= text.size() || text[colon] != ':') {
        return {};
    }
    if (!equalIgnoringCase(text.substr(0, colon), "file")) {
        return {StartAddress::Kind::NotLocal, {}};
    }
    std::string_view rest = text.substr(colon + 1);
    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        if (slash == std::string_view::npos) {
            return {StartAddress::Kind::Malformed, {}};
        }
        if (!isThisComputer(rest.substr(0, slash))) {
            return {StartAddress::Kind::NotLocal, {}};
        }
        rest.remove_prefix(slash);
    }
    if (!rest.starts_with("/")) {
        return {StartAddress::Kind::Malformed, {}};
    }
    // Every byte of the name is kept as it stands or as its escape gives it, so names that are no UTF-8 come
    // through; '#' and '?' are taken as part of the name, which is what file managers that leave them
    // unescaped mean.
    std::string path;
    path.reserve(rest.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        const int high = i + 1 < rest.size() ? hexValue(rest[i + 1]) : -1;
        const int low = i + 2 < rest.size() ? hexValue(rest[i + 2]) : -1;
        if (high < 0 || low < 0 || (high == 0 && low == 0)) {
            return {StartAddress::Kind::Malformed, {}};
        }
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return {StartAddress::Kind::LocalFile, std::move(path)};
}

const StartPathReader::FolderFacts& StartPathReader::facts(const std::string& path) {
    const auto known = m_folders.find(path);
    if (known != m_folders.end()) {
        return known->second;
    }
    FolderFacts found;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        found.realPath = std::string(real);
        std::free(real);
        if (DIR* directory = ::opendir(found.realPath->c_str())) {
            found.readable = true;
            ::closedir(directory);
        }
    }
    return m_folders.emplace(path, std::move(found)).first->second;
}

StartEntry StartPathReader::Read(const CString& argument) {
    std::string path = argument.str();
    struct stat info {};
    if (path.empty() || path.find('\0') != std::string::npos) {
        return {StartEntry::Kind::Missing, {}, {}};
    }
    // A plain path that exists is a path, whatever it looks like: a file may be named "trash:".
    if (::lstat(path.c_str(), &info) != 0) {
        const StartAddress address = ReadStartAddress(path);
        switch (address.kind) {
        case StartAddress::Kind::NotAnAddress:
            return {StartEntry::Kind::Missing, {}, {}};
        case StartAddress::Kind::NotLocal:
            return {StartEntry::Kind::NotLocal, {}, {}};
        case StartAddress::Kind::Malformed:
            return {StartEntry::Kind::Malformed, {}, {}};
        case StartAddress::Kind::LocalFile:
            path = address.path;
            if (::lstat(path.c_str(), &info) != 0) {
                return {StartEntry::Kind::Missing, {}, {}};
            }
            break;
        }
    }
    struct stat target {};
    const bool folder = S_ISDIR(info.st_mode) ||
                        (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode));
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    if (folder) {
        const FolderFacts& found = facts(path);
        if (!found.realPath) {
            return {StartEntry::Kind::Missing, {}, {}};
        }
        return {found.readable ? StartEntry::Kind::Folder : StartEntry::Kind::UnreadableFolder, *found.realPath, {}};
    }
    // The file itself, never what a link leads to: the list shows the link under its own name.
    const std::size_t slash = path.rfind('/');
    const FolderFacts& holder = facts(parentOf(path, slash));
    if (!holder.realPath) {
        return {StartEntry::Kind::Missing, {}, {}};
    }
    return {holder.readable ? StartEntry::Kind::File : StartEntry::Kind::InUnreadableFolder, *holder.realPath,
            slash == std::string::npos ? path : path.substr(slash + 1)};
}

std::optional<std::string> StartPathReader::NameIn(const CString& argument, const std::string& folder) {
    std::string_view path = argument.str();
    std::string decoded;
    if (path.empty() || path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    if (path.front() != '/') {
        StartAddress address = ReadStartAddress(path);
        if (address.kind != StartAddress::Kind::NotAnAddress) {
            // "file:///a" is a relative path too, into a folder named "file:"; only where there is none is it
            // surely an address.
            const std::string_view scheme = path.substr(0, path.find(':') + 1);
            if (scheme != m_lastScheme) {
                struct stat info {};
                m_lastScheme = scheme;
                m_lastSchemeIsEntry = ::lstat(m_lastScheme.c_str(), &info) == 0;
            }
            if (m_lastSchemeIsEntry || address.kind != StartAddress::Kind::LocalFile) {
                return std::nullopt;
            }
            decoded = std::move(address.path);
            path = decoded;
        }
    }
    const std::size_t slash = path.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..") {
        return std::nullopt;
    }
    // Thousands of files of one folder come one after the other: the folder part is looked up again only when
    // it changes.
    const std::string_view parent = slash == std::string_view::npos ? std::string_view(".")
                                    : slash == 0                    ? std::string_view("/")
                                                                    : path.substr(0, slash);
    if (!m_lastParent || parent != m_lastParent->first) {
        const std::string key(parent);
        facts(key);
        m_lastParent = &*m_folders.find(key);
    }
    const FolderFacts& holder = m_lastParent->second;
    if (!holder.realPath || *holder.realPath != folder) {
        return std::nullopt;
    }
    return std::string(name);
}

} // namespace corvane
