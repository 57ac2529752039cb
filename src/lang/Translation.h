// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace tarnwick {

// One language's texts: the English source text as the key, the translation
// as the value (empty: not translated, the English text shows). Ordered as
// the program lists its texts.
using Catalogue = std::vector<std::pair<QString, QString>>;

// The code -> catalogue table ("ca", "de", ... "vi").
const std::vector<std::pair<QString, const Catalogue*>>& languages();
// The entries of the language row: code -> English display name, in the
// row's order, "default" ("System language") first.
const std::vector<std::pair<QString, QString>>& languageReference();
// The catalogue of a code, or null.
const Catalogue* catalogueFor(const QString& code);

// The lookup: the translation when the catalogue has a non-empty one,
// otherwise the text itself.
QString _(const Catalogue& lang, const QString& text);
// Fills the version placeholder ("{0}", or a bare "{}") of a looked-up text.
QString withVersion(QString text, const QString& version);

}  // namespace tarnwick
