// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <string>

namespace tarnwick::x11 {

// A file open for reading. Linux has no sharing modes: others can still
// replace the file by its name, which is why the digest is taken from what
// this handle reads; what a start by name finds is only as safe as the
// private temporary folder it lies in.
class HeldPosixFile final : public HeldFile {
public:
    explicit HeldPosixFile(const std::string& path);  // throws PlatformError
    ~HeldPosixFile() override;
    HeldPosixFile(const HeldPosixFile&) = delete;
    HeldPosixFile& operator=(const HeldPosixFile&) = delete;

    void readInPieces(const std::function<void(const std::uint8_t*, std::size_t)>& take) override;

private:
    int fd_ = -1;
    std::string path_;
};

}  // namespace tarnwick::x11
