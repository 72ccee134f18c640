// The file-system services in one include: renaming, drives and the current directory, enumeration.
#pragma once

#include "platform/core/CFileFind.h"
#include "platform/core/CurrentDirectory.h"
#include "platform/core/DriveTable.h"
#include "platform/core/Rename.h"
#include "platform/core/Wildcard.h"
