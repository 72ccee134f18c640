/*
 * Keeps the program's texts and version record as constants, so what is handed out stays valid for
 * the whole run.
 */
#include "res/Strings.h"

namespace corvane::res {

namespace {

struct StringEntry {
    unsigned id;
    const char* text;
};

constexpr StringEntry kStringTable[] = {
    {IDS_ABOUTBOX, "&About Corvane..."},
};

constexpr VersionRecord kVersion = {
    CORVANE_VERSION_TEXT, CORVANE_VERSION_TEXT,  "Corvane MFC Application", "Corvane",
    "Corvane.EXE",        "Corvane Application",
};

} // namespace

const char* LookupString(unsigned id) {
    // The scan needs no order in the table; of two equal ids the first would win.
    for (const StringEntry& entry : kStringTable) {
        if (entry.id == id) {
            return entry.text;
        }
    }
    return nullptr;
}

const VersionRecord& Version() {
    return kVersion;
}

} // namespace corvane::res
