/*
 * Builds an ext4 image, mounts it and turns casefolding on for one folder inside it. Each step
 * runs once the one before has succeeded, so the first failure sets the reason a test reports.
 */
#include "tests/platform/core/CasefoldMount.h"

#include <sys/mount.h>

#include "tests/platform/core/CaseInsensitiveMount.h"

namespace corvane::testing {

CasefoldMount::CasefoldMount() {
    const std::string image = (m_image.Path() / "disk.img").string();
    if (RunAndWait({"truncate", "-s", "32M", image}) != 0 ||
        RunAndWait({"mkfs.ext4", "-q", "-F", "-O", "casefold", image}) != 0) {
        m_reason = "no ext4 image with casefolding could be made (is e2fsprogs installed?)";
        return;
    }
    m_mounted = RunAndWait({"mount", "-o", "loop", image, m_mountPoint.Path().string()}) == 0;
    // An image that mounted but could not be folded counts as not Mounted(), yet m_mounted stays
    // true for the destructor to unmount it.
    if (!m_mounted) {
        // A kernel whose ext4 knows casefolding says so here.
        m_reason = std::filesystem::exists("/sys/fs/ext4/features/casefold")
                       ? "the kernel would not mount an ext4 image here (no loop devices, or no right to mount)"
                       : "this kernel's ext4 has no casefolding (it was built without Unicode support)";
        return;
    }
    // ext4 takes the +F flag on an empty directory, so the folder is folded before anything goes
    // in.
    std::filesystem::create_directory(Path());
    m_folded = RunAndWait({"chattr", "+F", Path().string()}) == 0;
    if (!m_folded) {
        m_reason = "the kernel would not turn casefolding on for a folder of the image";
    }
}

CasefoldMount::~CasefoldMount() {
    if (m_mounted) {
        ::umount2(m_mountPoint.Path().c_str(), MNT_DETACH);
    }
}

} // namespace corvane::testing
