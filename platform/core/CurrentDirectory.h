// The process's current drive and directory, seen through the drive table. The current directory is the
// process's real one (chdir), so bare names given to rename and CFileFind refer to it.
//
// Paths are shown and taken in the drive view: "C:\Music", "C:\" at a root, the drive letter in either case.
// Each drive keeps the directory it was last left in; choosing the drive goes back there (its root the first
// time, or when that directory is gone).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/CString.h"

namespace corvane {

using DWORD = unsigned int;

/// Makes drive current (1 is A:, 3 is C:, 26 is Z:): 0 on success, nonzero when the drive is not in the table
/// or cannot be entered. A: is never ready and B: never exists. Asking for B:, as every sweep over the drives
/// does first, or for a letter missing from the table reads the system's table again.
int _chdrive(int drive);
/// The current drive's number, 0 when no drive covers the current directory.
int _getdrive();
/// SetCurrentDirectoryA with 0 on success and nonzero on failure.
int _chdir(const CString& path);

/// Copies the current directory's drive view and its NUL into buffer; returns its length without the NUL, or,
/// when bufferLength is too small, the size needed with the NUL (buffer untouched); 0 on failure.
DWORD GetCurrentDirectoryA(DWORD bufferLength, char* buffer);
/// The same without a length limit; empty on failure.
CString GetCurrentDirectoryView();
/// The current directory's real path on disk ("/home/ann/Pictures"); empty on failure.
CString GetCurrentDirectoryOnDisk();

/// Enters path: a drive-view path ("D:\", "C:\Music", "d:" for that drive's last directory) or a name relative
/// to the current directory: a subdirectory's bare name, taken whole even when it holds backslashes, "." or
/// "..". ".." at a drive root fails. A drive-view string this layer handed out leads back to the directory it was
/// made from; any other that could name two different folders (a name holding a backslash beside a folder of
/// the shorter name) fails rather than guess. True on success; on failure nothing moved.
bool SetCurrentDirectoryA(const CString& path);

/// The real path of the folder a person typed or dropped: a path on disk ("/media/card/DCIM", "~/Pictures",
/// or relative to the current directory) or one in the drive view ("C:\Pictures\2024\"); blanks and line
/// ends around it are ignored. Nothing when it leads to no folder. Nothing changes.
std::optional<std::string> FolderOfTypedPath(const CString& typed);

/// Enters the subdirectory of the current directory that bears name, whatever its bytes: "D:" or "C:\" is
/// a folder of that name here, never a drive. True on success; on failure nothing moved.
bool EnterSubdirectory(const CString& name);

/// The real directory path names in the drive view, by the rules of SetCurrentDirectoryA; nothing changes.
std::optional<std::string> RealPathOfDriveView(const CString& path);
/// DriveViewOfRealPath, remembered so that the string leads back to this very directory.
CString DriveViewToHandOut(const std::string& realPath);

} // namespace corvane
