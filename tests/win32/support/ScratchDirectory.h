// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tarnwick::win32test {

// A fresh folder under the temporary folder, removed with its contents
// when the object goes. `name` becomes part of the folder's name, so tests
// can give it awkward characters.
class ScratchDirectory {
public:
    explicit ScratchDirectory(const std::wstring& name);
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Full path without a trailing backslash.
    const std::wstring& path() const { return path_; }
    std::wstring file(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

}  // namespace tarnwick::win32test
