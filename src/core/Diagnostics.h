// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tarnwick {

// One diagnostic line on standard output, written whole and flushed at once,
// so that a reader on a pipe sees it immediately and lines from several
// threads never interleave.
void diag(const QString& line);

}  // namespace tarnwick
