// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTranslator>

#include <utility>
#include <vector>

namespace tarnwick {

// One language's texts, compiled from translations/tarnwick_<code>.ts into
// the resources. The English text is the lookup key; a text without a
// translation is not in it, so the English text shows.
using Catalogue = QTranslator;

// The context that every text of the program is marked in, so that the
// English text alone is the key: QT_TRANSLATE_NOOP("Tarnwick", "...").
inline constexpr char kTranslationContext[] = "Tarnwick";

struct Language {
    QString code;  // "de"; also names the file translations/tarnwick_de.ts
    QString name;  // as the language row shows it, untranslated
};

// The languages there are translations for, in the language row's order.
// Adding a language is one line here plus its .ts file.
const std::vector<Language>& offeredLanguages();

// The code -> catalogue table, sorted by code ("ca", "de", ... "vi").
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
