// SPDX-License-Identifier: MIT
#include "core/SystemSettings.h"

#include "core/Diagnostics.h"
#include "core/KillableThread.h"

namespace tarnwick {

namespace {
// Looks up a registry value by listing the values of its key, and hands it on in a variant that
// regNumber(), regText() and regBytes() open by type. A lookup that finds nothing gives the
// caller's fallback, so callers need no error path of their own for it.
// KillableThread::stopPoint() comes before the key is opened, before each value is listed and
// before a failure is printed.
constexpr std::uint32_t maxValuesLookedAt = 1024;

// The system's words alone ("File not found.") say nothing of what was
// being read: the line names the key and the value.
void sayCannotRead(const QString& keyPath, const QString& valueName, const std::string& failure)
{
    KillableThread::stopPoint();
    diag(QStringLiteral("Cannot read %1\\%2 from the registry: %3")
             .arg(keyPath, valueName, QString::fromStdString(failure)));
}
}  // namespace

RegistryData readRegistryValue(Platform& platform, const QString& keyPath, const QString& valueName,
                               const RegistryData& fallback)
{
    KillableThread::stopPoint();
    RegistryOpenResult opened = platform.openCurrentUserKey(keyPath.toStdString());
    if (!opened.key) {
        sayCannotRead(keyPath, valueName, opened.failure);
        return fallback;
    }
    const std::string wanted = valueName.toStdString();
    for (std::uint32_t index = 0; index < maxValuesLookedAt; ++index) {
        KillableThread::stopPoint();
        RegistryEnumResult entry = opened.key->enumValue(index);
        // The end of the list arrives here too, so a value that is simply absent is printed and
        // replaced by the fallback.
        if (entry.status != RegistryEnumResult::Status::Ok) {
            sayCannotRead(keyPath, valueName, entry.failure);
            return fallback;
        }
        if (entry.value.name == wanted)
            return entry.value.data;
    }
    // Reached only after 1024 values without a match; this way out prints nothing.
    return fallback;
}

std::optional<std::uint64_t> regNumber(const RegistryData& value)
{
    if (const auto* n = std::get_if<std::uint64_t>(&value))
        return *n;
    return std::nullopt;
}

std::optional<QString> regText(const RegistryData& value)
{
    if (const auto* s = std::get_if<std::string>(&value))
        return QString::fromStdString(*s);
    return std::nullopt;
}

std::optional<QByteArray> regBytes(const RegistryData& value)
{
    // The size is passed along, so zero bytes inside the data are kept, and the result is a copy
    // that does not depend on `value`.
    if (const auto* b = std::get_if<RegistryBytes>(&value))
        return QByteArray(reinterpret_cast<const char*>(b->data()), static_cast<int>(b->size()));
    return std::nullopt;
}

bool regEquals(const RegistryData& value, std::uint64_t n)
{
    // Text "1" is not the number 1: it gives an empty optional, which fails the test before the
    // comparison.
    const auto number = regNumber(value);
    return number && *number == n;
}

}  // namespace tarnwick
