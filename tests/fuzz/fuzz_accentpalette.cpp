// SPDX-License-Identifier: MIT
// The AccentPalette registry bytes taken apart into the settings window's
// eight colours. Beyond the sanitizers' checks: always eight colours, each
// three numbers from 0 to 255 that the style sheets can use as they stand.
#include "settings_window/AccentPalette.h"

#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz_accentpalette: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray value(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const QStringList colours = tarnwick::accentPaletteFrom(value);
    require(colours.size() == 8, "not eight colours");
    for (const QString& colour : colours) {
        const QStringList parts = colour.split(QLatin1Char(','));
        require(parts.size() == 3, "a colour that is not three numbers");
        for (const QString& part : parts) {
            bool ok = false;
            const int n = part.toInt(&ok);
            require(ok && n >= 0 && n <= 255 && part == QString::number(n), "a colour part outside 0 to 255");
        }
    }
    return 0;
}
