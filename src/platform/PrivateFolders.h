// SPDX-License-Identifier: MIT
#pragma once

// Folders the program makes for itself (a run's temporary folder, the files
// an installer moved aside) and removes again later, possibly from another
// run. The removal is the dangerous part: the folder lies where others can
// reach it (a shared /tmp on Linux), so it must never follow a link at any
// depth, never touch another user's folder, and never take the folder of a
// copy that still runs. Plain C++17, one implementation per system.

#include <memory>
#include <string>

namespace tarnwick {

// Marks a folder as in use by this process. The system itself lets go when
// the process ends, however it ends, so a crashed run's folder is free.
class FolderHold {
public:
    virtual ~FolderHold() = default;
};

// Holds the folder at `path` for this process. Null when it cannot: the
// folder is gone (a clean-up removed it between its making and this hold),
// is not a folder, or is held already.
std::unique_ptr<FolderHold> holdFolder(const std::string& path);

enum class FolderRemoval {
    removed,     // gone, with everything in it
    notAFolder,  // missing, a file or a link: left alone
    notOurs,     // belongs to another user: left alone
    inUse,       // held by a running process: left alone
    incomplete,  // something in it could not be removed; the rest is gone
};

// Removes the folder `name` in `parent` with everything in it, unless it is
// held. A link inside is removed itself; what it points to is never
// touched, also when an entry is swapped for a link during the walk.
FolderRemoval removeUnheldFolder(const std::string& parent, const std::string& name);

}  // namespace tarnwick
