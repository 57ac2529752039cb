// SPDX-License-Identifier: MIT
#include "platform/x11/ProcFs.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace tarnwick::x11 {

namespace {

// Finds process names by reading the entries of a proc directory. Both public methods build a
// process directory path and leave the choice to nameIn, which tries the exe link, then the
// command line checked against comm, then comm, then a Wine loader's own name. The helpers report
// unreadable entries as empty or false, so a process that vanishes halfway yields no name instead
// of an exception; only an unusable root throws.
std::string baseName(const std::string& path)
{
    // Wine command lines carry Windows paths.
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string readLink(const std::string& path)
{
    // readlink writes no terminating NUL, so the returned length alone decides where the target
    // ends.
    std::string target(4096, '\0');
    const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length <= 0)
        return {};
    target.resize(static_cast<std::size_t>(length));
    static const std::string deleted = " (deleted)";
    if (target.size() > deleted.size() && target.compare(target.size() - deleted.size(), deleted.size(), deleted) == 0)
        target.resize(target.size() - deleted.size());
    return target;
}

bool readFile(const std::string& path, std::string& content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool isWineLoader(const std::string& name)
{
    return name == "wine" || name == "wine64" || name == "wine-preloader" || name == "wine64-preloader";
}

bool isAllDigits(const char* text)
{
    if (*text == '\0')
        return false;
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9')
            return false;
    }
    return true;
}

}  // namespace

ProcFs::ProcFs(std::string root) : root_(std::move(root)) {}

std::optional<std::string> ProcFs::processName(std::uint32_t pid) const
{
    struct stat info {};
    // The root is checked first because nameIn cannot tell a missing proc file system from a
    // missing process.
    if (::stat(root_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw PlatformError("cannot read the process list in " + root_ + ": " + std::strerror(errno));
    return nameIn(root_ + "/" + std::to_string(pid));
}

void ProcFs::visitProcessNames(const std::function<Visit(const std::string&)>& visitor) const
{
    // The smart pointer closes the directory on an early stop and also when the visitor throws.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(root_.c_str()), &::closedir);
    if (!dir)
        throw PlatformError("cannot read the process list in " + root_ + ": " + std::strerror(errno));
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!isAllDigits(entry->d_name))
            continue;
        const std::optional<std::string> name = nameIn(root_ + "/" + entry->d_name);
        if (name && visitor(*name) == Visit::Stop)
            return;
    }
}

std::optional<std::string> ProcFs::nameIn(const std::string& processDir) const
{
    const std::string exeName = baseName(readLink(processDir + "/exe"));
    if (!exeName.empty() && !isWineLoader(exeName))
        return exeName;

    std::string comm;
    const bool hasComm = readFile(processDir + "/comm", comm);
    if (hasComm && !comm.empty() && comm.back() == '\n')
        comm.pop_back();

    std::string cmdline;
    if (readFile(processDir + "/cmdline", cmdline)) {
        // Arguments are separated by NUL, so this takes the first one. For "sshd: user@pts/0"
        // baseName leaves "0", which does not start with the comm "sshd" and is turned down below.
        const std::string first = baseName(cmdline.substr(0, cmdline.find('\0')));
        // A program may rewrite its command line ("sshd: user@pts/0"); only
        // trust it where comm says it is the same program.
        if (!first.empty() && (comm.empty() || startsWith(first, comm)))
            return first;
    }
    if (!comm.empty())
        return comm;
    // Only a Wine loader's name can get this far, as any other was returned at the top.
    if (!exeName.empty())
        return exeName;
    return std::nullopt;  // gone, or never there
}

}  // namespace tarnwick::x11
