/*
 * Makes a FAT image in one temporary folder and mounts it on another through FUSE, stopping at the
 * first step that fails with the reason kept for the test.
 */
#include "tests/platform/core/FatMount.h"

#include "tests/platform/core/CaseInsensitiveMount.h"

namespace corvane::testing {

FatMount::FatMount() {
    const std::string image = (m_image.Path() / "card.img").string();
    m_reason = WhyFuseCannotMount();
    if (!m_reason.empty()) {
        return;
    }
    if (RunAndWait({"truncate", "-s", "16M", image}) != 0 || RunAndWait({"mkfs.vfat", image}) != 0) {
        m_reason = "no FAT volume could be made (is dosfstools installed?)";
        return;
    }
    // hard_remove: a file replaced while open goes at once instead of lingering under a hidden name.
    m_mounted = RunAndWait({"fusefat", "-o", "rw+,hard_remove", image, Path().string()}) == 0 && IsFuseMount(Path());
    if (!m_mounted) {
        m_reason = "the FUSE vfat driver could not mount the volume (is fusefat installed?)";
    } else {
        NoteFuseMount("a FAT volume", Path());
    }
}

FatMount::~FatMount() {
    // This body runs before the TempDir members are destroyed, so the volume is unmounted before
    // its folder goes.
    if (m_mounted) {
        Unmount(Path());
    }
}

} // namespace corvane::testing
