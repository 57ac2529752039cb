// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <optional>
#include <string>

namespace tarnwick::x11 {

// Process names from a proc file system, named the way Windows names a
// process: after its executable file ("mstsc.exe" there, "sleep" here).
//
// The name of a process is the file name of its executable (the target of
// exe, without a " (deleted)" mark). When that link cannot be read (a
// process of another user, a kernel thread) or belongs to the Wine loader
// (whose programs are known by their Windows file name), the first word of
// the command line is used if it agrees with comm, which holds at most 15
// characters of the real name; otherwise comm itself.
class ProcFs {
public:
    explicit ProcFs(std::string root = "/proc");

    // The name of process `pid`; nothing when there is no such process.
    // Throws PlatformError when the proc file system is not there at all.
    std::optional<std::string> processName(std::uint32_t pid) const;

    // The names of all processes until the visitor stops. A process that
    // ends while it is being read is skipped.
    void visitProcessNames(const std::function<Visit(const std::string&)>& visitor) const;

private:
    std::optional<std::string> nameIn(const std::string& processDir) const;

    std::string root_;
};

}  // namespace tarnwick::x11
