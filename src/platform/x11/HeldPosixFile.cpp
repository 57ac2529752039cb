// SPDX-License-Identifier: MIT
#include "platform/x11/HeldPosixFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tarnwick::x11 {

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

std::vector<std::uint8_t> HeldPosixFile::readAll()
{
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer, sizeof buffer, offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw PlatformError("cannot read " + path_ + ": " + std::strerror(errno));
        }
        if (n == 0)
            return bytes;
        bytes.insert(bytes.end(), buffer, buffer + n);
        offset += n;
    }
}

}  // namespace tarnwick::x11
