// SPDX-License-Identifier: MIT
#pragma once

#include "lang/Translation.h"

#include <QString>

namespace tarnwick {

class Settings;

struct LanguageChoice {
    const Catalogue* lang = nullptr;
    QString langName;
};

// The start-up choice from the value setting PreferredLanguage (written as
// "default" when empty, without a rebuild) and the user's locale name (of
// the form de_DE; empty when the platform gives none).
LanguageChoice chooseLanguage(Settings& settings, const QString& localeName);

}  // namespace tarnwick
