// SPDX-License-Identifier: MIT
#pragma once

#include "platform/Platform.h"

#include <optional>
#include <string>

namespace tarnwick::x11 {

// The names of a Windows locale name from Qt's locale data. Days and months
// standing alone take Qt's stand-alone forms ("tiistai", not the "tiistaina"
// of a sentence; "desembre", not "de desembre"); a month next to a day
// number takes Qt's format form, which is where languages such as Russian or
// Polish use another case ("15 декабря"). Nothing for a name Qt does not
// know (Qt would answer with its "C" locale).
std::optional<LocaleTexts> qtLocaleTexts(const std::string& localeName);

}  // namespace tarnwick::x11
