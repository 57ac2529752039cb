// SPDX-License-Identifier: MIT
#include "lang/Translation.h"

#include <algorithm>
#include <memory>

// The compiled translations live in the core library's resources, which a
// program only links when something names them.
static void registerTranslationResources()
{
    Q_INIT_RESOURCE(translations);
}

namespace tarnwick {

namespace {

const QString kDefault = QStringLiteral("default");

struct LoadedCatalogue {
    QString code;
    std::unique_ptr<Catalogue> catalogue;
};

// Every offered language's catalogue, loaded once. The files are stored
// uncompressed, so a catalogue reads its texts in place.
const std::vector<LoadedCatalogue>& loadedCatalogues()
{
    static const std::vector<LoadedCatalogue> loaded = [] {
        registerTranslationResources();
        std::vector<LoadedCatalogue> all;
        for (const Language& language : offeredLanguages()) {
            auto catalogue = std::make_unique<Catalogue>();
            if (catalogue->load(QStringLiteral(":/translations/tarnwick_%1.qm").arg(language.code)))
                all.push_back({language.code, std::move(catalogue)});
        }
        return all;
    }();
    return loaded;
}

}  // namespace

const std::vector<Language>& offeredLanguages()
{
    // The language row lists these names as they are, untranslated, and
    // maps a picked name back to its code by exact comparison; keep the
    // names (the trailing blank of "Korean " included) and this order.
    static const std::vector<Language> list = {
        {QStringLiteral("ca"), QStringLiteral("Catalan")},   {QStringLiteral("nl"), QStringLiteral("Dutch")},
        {QStringLiteral("en"), QStringLiteral("English")},   {QStringLiteral("fr"), QStringLiteral("French")},
        {QStringLiteral("de"), QStringLiteral("German")},    {QStringLiteral("el"), QStringLiteral("Greek")},
        {QStringLiteral("it"), QStringLiteral("Italian")},   {QStringLiteral("ko"), QStringLiteral("Korean ")},
        {QStringLiteral("nb"), QStringLiteral("Norwegian")}, {QStringLiteral("es"), QStringLiteral("Spanish")},
        {QStringLiteral("pl"), QStringLiteral("Polish")},    {QStringLiteral("ru"), QStringLiteral("Russian")},
        {QStringLiteral("tr"), QStringLiteral("Turkish")},   {QStringLiteral("vi"), QStringLiteral("Vietnamese")},
    };
    return list;
}

const std::vector<std::pair<QString, const Catalogue*>>& languages()
{
    static const std::vector<std::pair<QString, const Catalogue*>> table = [] {
        std::vector<std::pair<QString, const Catalogue*>> byCode;
        for (const LoadedCatalogue& loaded : loadedCatalogues())
            byCode.emplace_back(loaded.code, loaded.catalogue.get());
        std::sort(byCode.begin(), byCode.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        return byCode;
    }();
    return table;
}

const std::vector<std::pair<QString, QString>>& languageReference()
{
    static const std::vector<std::pair<QString, QString>> table = [] {
        std::vector<std::pair<QString, QString>> row = {{kDefault, QStringLiteral("System language")}};
        for (const Language& language : offeredLanguages())
            row.emplace_back(language.code, language.name);
        return row;
    }();
    return table;
}

const Catalogue* catalogueFor(const QString& code)
{
    for (const LoadedCatalogue& loaded : loadedCatalogues())
        if (loaded.code == code)
            return loaded.catalogue.get();
    return nullptr;
}

QString _(const Catalogue& lang, const QString& text)
{
    const QString translated = lang.translate(kTranslationContext, text.toUtf8().constData());
    return translated.isEmpty() ? text : translated;
}

QString withVersion(QString text, const QString& version)
{
    // One catalogue writes the placeholder bare; both forms mean the version.
    text.replace(QStringLiteral("{0}"), version);
    text.replace(QStringLiteral("{}"), version);
    return text;
}

}  // namespace tarnwick
