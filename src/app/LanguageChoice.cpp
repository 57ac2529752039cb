// SPDX-License-Identifier: MIT
#include "app/LanguageChoice.h"

#include "core/Diagnostics.h"
#include "core/Settings.h"
#include "lang/Translation.h"

#include <QFileInfo>

namespace tarnwick {

namespace {

// The stored choice that means "the system's language".
const QString kDefault = QString::fromLatin1(rowOf(Setting::PreferredLanguage).defaultValue);

const Catalogue* english()
{
    return catalogueFor(QStringLiteral("en"));
}

// Only the language part decides: "de_AT" and "de" both mean German.
QString languageCode(const QString& text)
{
    return text.left(2);
}

// The catalogue of the first two characters of `text` (printed), or English
// with `fallbackName` when no catalogue has them.
LanguageChoice catalogueOf(const QString& text, const QString& fallbackName)
{
    const QString code = languageCode(text);
    diag(code);
    if (const Catalogue* found = catalogueFor(code))
        return {found, code};
    diag(QStringLiteral("unknown language"));
    return {english(), fallbackName};
}

}  // namespace

LanguageChoice chooseLanguage(Settings& settings, const QString& localeName)
{
    // Without a settings folder start-up has said once that nothing is
    // stored; a write that must fail would only say it again.
    if (settings.isUnset(Setting::PreferredLanguage) && QFileInfo(settings.folder()).isDir())
        settings.writeValue(Setting::PreferredLanguage, kDefault);

    // Read again: what counts is what the file holds now. One that cannot
    // be read (or written) means no choice was made: the system's language.
    const QString stored = settings.readValue(Setting::PreferredLanguage);
    if (!stored.isEmpty() && stored != kDefault)
        return catalogueOf(stored, QStringLiteral("en"));

    if (localeName.isEmpty()) {
        diag(QStringLiteral("Cannot get the user's default locale name"));
        return {english(), kDefault};
    }
    // Without a catalogue for the locale, langName stays "default": the
    // language row then offers "System language".
    return catalogueOf(localeName, kDefault);
}

}  // namespace tarnwick
