// SPDX-License-Identifier: MIT
#include "core/Version.h"

#include <QStringList>

#include <algorithm>

#ifndef TARNWICK_VERSION
#error "TARNWICK_VERSION must come from the build"
#endif

namespace tarnwick {

namespace {
// Nine digits always fit in 32 bits, so no part can overflow.
constexpr int maxPartDigits = 9;
}  // namespace

QString programVersion()
{
    return QStringLiteral(TARNWICK_VERSION);
}

VersionNumber programVersionNumber()
{
    // The build refuses a version that does not read (CMakeLists.txt).
    return parseVersion(programVersion()).value_or(VersionNumber{});
}

std::optional<VersionNumber> parseVersion(const QString& text)
{
    VersionNumber number;
    // The split keeps empty parts, so "", "2." and "2..4" each yield an empty part, which the
    // check below refuses.
    for (const QString& part : text.split(QLatin1Char('.'))) {
        if (part.isEmpty() || part.size() > maxPartDigits)
            return std::nullopt;
        std::uint32_t value = 0;
        for (const QChar c : part) {
            // Only ASCII digits pass, so the subtraction below stays within 0 to 9; digits of
            // other scripts are refused.
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return std::nullopt;
            value = value * 10 + static_cast<std::uint32_t>(c.unicode() - u'0');
        }
        number.push_back(value);
    }
    return number;
}

int compareVersions(const VersionNumber& a, const VersionNumber& b)
{
    const std::size_t parts = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < parts; ++i) {
        // An index past the shorter number's end reads as 0: {2, 4} against {2, 4, 0} compares 0
        // with 0 at index 2.
        const std::uint32_t left = i < a.size() ? a[i] : 0;
        const std::uint32_t right = i < b.size() ? b[i] : 0;
        // The first difference decides, whatever follows: {2, 10} against {2, 9} gives 1 at index
        // 1.
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

}  // namespace tarnwick
