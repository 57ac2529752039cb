// SPDX-License-Identifier: MIT
// The removal walks by descriptor: every folder is opened relative to the
// one above it with O_NOFOLLOW, so a link (or a folder swapped for one
// while we walk) is never entered, only unlinked itself. A folder counts as
// in use while a process holds an flock on it; the kernel drops the lock
// with the process's last descriptor, so a crashed run's folder is free.
#include "platform/PrivateFolders.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarnwick {

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// The program's folders are shallow; anything deeper stays where it is
// rather than costing a descriptor per level.
constexpr int maxDepth = 32;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

private:
    int fd_;
};

class PosixFolderHold final : public FolderHold {
public:
    explicit PosixFolderHold(int fd) : fd_(fd) {}

private:
    Descriptor fd_;  // closing it lets go of the lock
};

bool removeEntry(int folder, const char* name, int depth);

std::vector<std::string> entryNames(int folder)
{
    std::vector<std::string> names;
    // A descriptor of its own for the listing (closedir closes it).
    const int listFd = ::openat(folder, ".", folderFlags);
    if (listFd < 0)
        return names;
    DIR* listing = ::fdopendir(listFd);
    if (!listing) {
        ::close(listFd);
        return names;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

// Removes everything inside `folder`; true when nothing is left.
bool emptyFolder(int folder, int depth)
{
    bool complete = true;
    for (const std::string& name : entryNames(folder))
        complete = removeEntry(folder, name.c_str(), depth) && complete;
    return complete;
}

bool removeEntry(int folder, const char* name, int depth)
{
    // Whatever is not a real folder (a file, a link of any kind) fails to
    // open here and is unlinked as the entry it is.
    Descriptor sub(::openat(folder, name, folderFlags));
    if (!sub.valid())
        return ::unlinkat(folder, name, 0) == 0 || errno == ENOENT;
    if (depth >= maxDepth || !emptyFolder(sub.get(), depth + 1))
        return false;
    // Should the name have become a link meanwhile, this fails (ENOTDIR).
    return ::unlinkat(folder, name, AT_REMOVEDIR) == 0 || errno == ENOENT;
}

}  // namespace

std::unique_ptr<FolderHold> holdFolder(const std::string& path)
{
    const int fd = ::open(path.c_str(), folderFlags);
    if (fd < 0)
        return nullptr;
    auto hold = std::make_unique<PosixFolderHold>(fd);
    // A clean-up that got there first holds the lock while it removes the
    // folder; once it lets go, the folder has no links left.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return nullptr;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || status.st_nlink == 0)
        return nullptr;
    // A file system without flock (the lock failed otherwise) still gets a
    // usable folder; the clean-up then leaves it alone, as it cannot tell.
    return hold;
}

FolderRemoval removeUnheldFolder(const std::string& parent, const std::string& name)
{
    // The parent itself may be a link (/tmp often is); only what lies in it
    // is held to the rules.
    const Descriptor parentFd(::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parentFd.valid())
        return FolderRemoval::notAFolder;
    const Descriptor top(::openat(parentFd.get(), name.c_str(), folderFlags));
    if (!top.valid())
        return FolderRemoval::notAFolder;
    struct stat status {};
    if (::fstat(top.get(), &status) != 0 || status.st_uid != ::geteuid())
        return FolderRemoval::notOurs;
    // Kept until the folder is gone, so that a run that has just made it
    // cannot take it up meanwhile (its hold fails, and it makes another).
    if (::flock(top.get(), LOCK_EX | LOCK_NB) != 0)
        return FolderRemoval::inUse;
    if (!emptyFolder(top.get(), 1))
        return FolderRemoval::incomplete;
    if (::unlinkat(parentFd.get(), name.c_str(), AT_REMOVEDIR) != 0)
        return FolderRemoval::incomplete;
    return FolderRemoval::removed;
}

}  // namespace tarnwick
