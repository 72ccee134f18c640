// A temporary folder's files and what each one holds. Every file starts out holding its own name, so one
// comparison shows both the names a batch gave and that no file was overwritten.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/core/CString.h"
#include "tests/support/TempDir.h"

namespace corvane::testing {

/// Name to content, for every entry of the folder.
using FolderContents = std::map<std::string, std::string>;

/// Creates each file holding its own name; returns the names as a selection list, in the given order.
inline std::vector<CString> TouchAll(const TempDir& dir, std::initializer_list<std::string> names) {
    std::vector<CString> list;
    for (const std::string& name : names) {
        dir.Touch(name);
        list.emplace_back(name);
    }
    return list;
}

inline FolderContents Contents(const std::filesystem::path& folder) {
    FolderContents contents;
    for (const std::string& name : NamesIn(folder)) {
        contents[name] = ReadFile(folder / name);
    }
    return contents;
}

inline FolderContents Contents(const TempDir& dir) {
    return Contents(dir.Path());
}

} // namespace corvane::testing
