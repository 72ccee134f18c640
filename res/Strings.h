// The program's string table and version record.
#pragma once

namespace corvane::res {

inline constexpr unsigned IDS_ABOUTBOX = 101;

/// The string with this id, or nullptr when the table has none.
const char* LookupString(unsigned id);

struct VersionRecord {
    const char* fileVersion;
    const char* productVersion;
    const char* fileDescription;
    const char* internalName;
    const char* originalFilename;
    const char* productName;
};

/// File and product version 1.0.0.1 with its string block.
const VersionRecord& Version();

} // namespace corvane::res
