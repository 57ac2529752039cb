// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"
#include "platform/WindowsDefaults.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tarnwick {

// Registry paths and value names the program reads, all under
// HKEY_CURRENT_USER.
namespace reg {
inline const QString advanced = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced");
inline const QString international = QStringLiteral("Control Panel\\International");
inline const QString stuckRects3 =
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StuckRects3");
inline const QString personalize = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize");
inline const QString accent = QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Accent");
}  // namespace reg

// One registry value, looked up by enumerating the key from index 0 and
// comparing names case-sensitively; the first match wins, at most 1024
// values are looked at. Anything that goes wrong gives `fallback` (with one
// printed line for a missing key or the end of the list). A key that exists
// but cannot be opened throws PlatformError to the caller.
RegistryData readRegistryValue(Platform& platform, const QString& keyPath, const QString& valueName,
                               const RegistryData& fallback);

// Typed views of a value; a value of another type gives nothing, so that a
// caller expecting a number compares unequal instead of misreading it.
std::optional<std::uint64_t> regNumber(const RegistryData& value);
std::optional<QString> regText(const RegistryData& value);
std::optional<QByteArray> regBytes(const RegistryData& value);
// True only for a number equal to `n`.
bool regEquals(const RegistryData& value, std::uint64_t n);

}  // namespace tarnwick
