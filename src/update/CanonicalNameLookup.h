// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <chrono>

namespace tarnwick {

class Platform;

// The canonical name the DNS gives for `host`, waiting at most `limit`.
// The resolver cannot be interrupted, so the lookup runs on a helper thread
// of its own; when the limit runs out that thread is abandoned and its late
// answer dropped. It touches nothing but its own shared result and
// `platform`, which lives as long as the process. Throws UpdateError when
// the lookup fails or the limit runs out.
QString lookupCanonicalName(Platform& platform, const QString& host, std::chrono::milliseconds limit);

}  // namespace tarnwick
