// A folder with casefolding on a fresh ext4 image mounted through a loop device, for one test: names are
// compared in Unicode's case folding, as on a casefolded folder of an Android or Steam Deck disk. Kernels
// built without Unicode support, and sandboxes that forbid mounting, cannot make one; Reason() then says why.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace corvane::testing {

class CasefoldMount {
  public:
    CasefoldMount();
    ~CasefoldMount();
    CasefoldMount(const CasefoldMount&) = delete;
    CasefoldMount& operator=(const CasefoldMount&) = delete;

    bool Mounted() const { return m_mounted && m_folded; }
    /// Why there is no casefolded folder, for GTEST_SKIP.
    const std::string& Reason() const { return m_reason; }
    /// The casefolded folder to work in.
    std::filesystem::path Path() const { return m_mountPoint.Path() / "folded"; }

  private:
    TempDir m_image{false};
    TempDir m_mountPoint{false};
    bool m_mounted = false;
    bool m_folded = false;
    std::string m_reason;
};

} // namespace corvane::testing
