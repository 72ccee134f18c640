// A temporary folder's files and what each one holds. Every file starts out holding its own name, so one
// comparison shows both the names a batch gave and that no file was overwritten.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/Batch.h"
#include "platform/core/CString.h"
#include "platform/core/FolderHandle.h"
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

/// The context of a batch that renames in the current directory, unrecorded, as a dialog opened alone runs it;
/// it lasts to the end of the statement that makes it.
class InCurrentFolder {
  public:
    InCurrentFolder() : m_folder(FolderHandle::OpenCurrent()) { m_context.folder = &m_folder; }
    InCurrentFolder(const InCurrentFolder&) = delete;
    InCurrentFolder& operator=(const InCurrentFolder&) = delete;
    operator const BatchContext&() const { return m_context; } // NOLINT: stands for its context
    const BatchContext& Context() const { return m_context; }

  private:
    FolderHandle m_folder;
    BatchContext m_context;
};

} // namespace corvane::testing
