// SPDX-License-Identifier: MIT
#include "core/Diagnostics.h"

#include <cstdio>
#include <mutex>

namespace tarnwick {

// Builds the UTF-8 bytes and newline before taking the process-wide lock, then writes and flushes
// while holding it.
void diag(const QString& line)
{
    static std::mutex outputLock;
    const QByteArray bytes = line.toUtf8() + '\n';
    const std::lock_guard<std::mutex> lock(outputLock);
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

}  // namespace tarnwick
