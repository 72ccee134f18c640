// Drive letters over a file system that has none: which folder is the root of which drive, and how a real
// path reads in the drive view ("C:\Music").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/CString.h"

namespace corvane {

struct DriveRoot {
    char letter;          ///< 'C' to 'Z'
    std::string realPath; ///< absolute, without a trailing '/' (except "/" itself)
    friend bool operator==(const DriveRoot&, const DriveRoot&) = default;
};

/// The table of the system: C: the user's home folder from the password database, D: to Y: the mount points
/// under /media, /run/media and /mnt (and /mnt itself) in mount order, Z: the root "/". A: and B: are never in
/// a table: A: is a drive that is never ready, B: one that never exists. No environment variable is read.
std::vector<DriveRoot> ReadSystemDriveTable();
/// The same from the text of a mountinfo file and a home folder, without touching the system.
std::vector<DriveRoot> BuildDriveTable(std::string_view mountInfo, std::string_view homeFolder);

/// Installs a fixed table (tests: C: a temporary folder, and so on) that is never read again. Letters are
/// taken in either case; A:, B:, duplicates and letters beyond Z: are dropped; roots are made canonical.
void SetDriveTableForTesting(std::vector<DriveRoot> drives);
/// Back to the system's table, read again whenever drives are tested.
void UseSystemDriveTable();

enum class DriveTableRead { Cached, Fresh };
/// The table in use. Fresh reads the system's table again (a fixed test table stays as it is).
/// The table is replaced, not updated: the reference and every DriveRoot pointer taken from it (also those of
/// DriveOfLetter and DriveOfRealPath) die at the next read that reads the system again (a Fresh one, or the
/// first one after UseSystemDriveTable) and at SetDriveTableForTesting. Keep a copy across such a read.
const std::vector<DriveRoot>& DriveTable(DriveTableRead read = DriveTableRead::Cached);
/// Changes whenever a table is installed, so state kept per drive can be dropped.
unsigned DriveTableGeneration();

/// The drive of letter (either case), or nullptr.
const DriveRoot* DriveOfLetter(char letter);
/// The drive whose root is the longest prefix of realPath, compared by whole components; nullptr when none.
const DriveRoot* DriveOfRealPath(std::string_view realPath);
/// realPath in the drive view: "C:\Music" for <C: root>/Music, "C:\" at the root; empty when no drive
/// covers it. Names keep every byte, so a name holding a backslash reads like two names.
CString DriveViewOfRealPath(std::string_view realPath);
/// What a drive entry ("G:") stands for, in words: "G: CARD (/run/media/CARD)", its volume's label (the name of
/// its mount point, which the desktop names after the label) and where it is mounted; C: is the home folder and
/// Z: the file system. Empty for an entry without a drive (A:, or a letter no longer in the table).
CString DescribeDrive(std::string_view entry);

} // namespace corvane
