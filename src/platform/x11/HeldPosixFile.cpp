// SPDX-License-Identifier: MIT
#include "platform/x11/HeldPosixFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tarnwick::x11 {

// Opens a file once and passes its bytes to a callback in pieces of at most 1 MiB; a failed open
// or read throws, and the destructor closes the descriptor.
HeldPosixFile::HeldPosixFile(const std::string& path) : path_(path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        throw PlatformError("cannot open " + path + ": " + std::strerror(errno));
}

HeldPosixFile::~HeldPosixFile()
{
    ::close(fd_);
}

void HeldPosixFile::readInPieces(const std::function<void(const std::uint8_t*, std::size_t)>& take)
{
    std::vector<std::uint8_t> buffer(1 << 20);
    off_t offset = 0;
    for (;;) {
        // The offset is passed explicitly and the descriptor's own position stays untouched, so a
        // second call starts again at the first byte.
        const ssize_t n = ::pread(fd_, buffer.data(), buffer.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw PlatformError("cannot read " + path_ + ": " + std::strerror(errno));
        }
        if (n == 0)
            return;
        take(buffer.data(), static_cast<std::size_t>(n));
        offset += n;
    }
}

}  // namespace tarnwick::x11
