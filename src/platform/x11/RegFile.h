// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarnwick::x11 {

// The HKEY_CURRENT_USER part of a Windows .reg export, as regedit would have
// imported it. Accepts both headers ("REGEDIT4", "Windows Registry Editor
// Version 5.00"), UTF-8 with or without BOM and UTF-16LE with BOM, CRLF or LF.
//
// - Keys under other roots, and "[-...]" deletion sections, are skipped with
//   their values; "name"=- deletions are ignored.
// - Key paths compare without regard to ASCII case, like Windows key names.
//   Every parent of a key exists too (as an empty key), as after an import.
// - Values keep the order of the file. A key that appears twice gathers the
//   values of both sections. A value set again with exactly the same name
//   keeps its place and takes the later data (the last line wins, as with
//   an import). Names that differ only in case stay two values: the file
//   may hold such pairs so that case-sensitive lookups can be exercised,
//   something a real export never contains.
// - Data: "text" and hex(1)/hex(2) (UTF-16LE in 5.00 files, the file's own
//   8-bit text in REGEDIT4 files) become text without the terminating NUL;
//   dword:, hex(4) with 4 bytes and hex(b) with 8 bytes (little-endian)
//   become numbers; everything else (hex:, hex(0), hex(7), other types,
//   numbers of another length) stays bytes.
//
// A key more than 512 levels below HKEY_CURRENT_USER, deeper than Windows
// allows, makes the file malformed.
//
// A malformed file yields no keys at all and a one-line diagnostic naming
// the file and the line.
class RegFile {
public:
    static RegFile parse(std::string_view bytes, const std::string& fileName);
    // Reads and parses; a file that cannot be read is a diagnostic as well.
    static RegFile load(const std::string& filePath);
    // The whole content of a file; false with a diagnostic when unreadable.
    // Only a regular file of at most `maxFileBytes` is read: a pipe would
    // block the reader, a device (/dev/zero) never end.
    static bool readAll(const std::string& filePath, std::string& bytes, std::string& diagnostic);
    // Far more than the export of every key the program reads.
    static constexpr std::size_t maxFileBytes = 16 * 1024 * 1024;
    static RegFile failed(std::string diagnostic);

    bool isValid() const { return diagnostic_.empty(); }
    // One line, without a line feed; empty for a well-formed file.
    const std::string& diagnostic() const { return diagnostic_; }
    std::size_t keyCount() const { return keys_.size(); }
    // The values of a key below HKEY_CURRENT_USER, or null when it is absent.
    // The pointer lives as long as this object.
    const std::vector<RegistryValue>* values(const std::string& keyPath) const;

    // The form in which key paths are compared.
    static std::string foldKeyPath(std::string_view path);

private:
    std::unordered_map<std::string, std::vector<RegistryValue>> keys_;
    std::string diagnostic_;
};

}  // namespace tarnwick::x11
