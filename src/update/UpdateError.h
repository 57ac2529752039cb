// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <stdexcept>

namespace tarnwick {

// A failed step of an update check; its text becomes the "Exception: " line.
class UpdateError : public std::runtime_error {
public:
    explicit UpdateError(const QString& text) : std::runtime_error(text.toUtf8().toStdString()) {}
};

}  // namespace tarnwick
