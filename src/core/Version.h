// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tarnwick {

// A version as its dot-separated whole numbers: "2.10" is {2, 10}, which
// comes after "2.9" ({2, 9}).
using VersionNumber = std::vector<std::uint32_t>;

// The version this build reports, as text ("2.4") and as the number that an
// update manifest's version is compared with. The build sets it for
// Version.cpp alone, so builds that differ only in version share every
// other object file.
QString programVersion();
VersionNumber programVersionNumber();

// Whole numbers of at most nine digits each, separated by single dots
// ("2", "2.4", "2.10.1"); nothing for any other text (signs, blanks,
// exponents, empty parts).
std::optional<VersionNumber> parseVersion(const QString& text);
// Less than, equal to or greater than zero as `a` is older than, the same
// as or newer than `b`, part by part; a missing part counts as 0, so 2.4 is
// 2.4.0.
int compareVersions(const VersionNumber& a, const VersionNumber& b);

}  // namespace tarnwick
