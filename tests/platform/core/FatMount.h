// Mounts a fresh FAT volume image through the FUSE vfat driver on a temporary folder for one test: a memory
// card as Linux desktops meet it, case-insensitive, without hard links, and with inode numbers that differ
// between two spellings of one name.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace corvane::testing {

class FatMount {
  public:
    FatMount();
    ~FatMount();
    FatMount(const FatMount&) = delete;
    FatMount& operator=(const FatMount&) = delete;

    bool Mounted() const { return m_mounted; }
    /// Why it is not mounted, for GTEST_SKIP.
    const std::string& Reason() const { return m_reason; }
    /// The volume's root folder.
    const std::filesystem::path& Path() const { return m_mountPoint.Path(); }

  private:
    TempDir m_image{false};
    TempDir m_mountPoint{false};
    bool m_mounted = false;
    std::string m_reason;
};

} // namespace corvane::testing
