// SPDX-License-Identifier: MIT
#include "lang/Translation.h"

#include "lang/Catalogues.h"

namespace tarnwick {

namespace {

const QString kDefault = QStringLiteral("default");

}  // namespace

const std::vector<std::pair<QString, const Catalogue*>>& languages()
{
    static const std::vector<std::pair<QString, const Catalogue*>> table = {
        {QStringLiteral("ca"), &lang_ca()}, {QStringLiteral("de"), &lang_de()}, {QStringLiteral("el"), &lang_el()},
        {QStringLiteral("en"), &lang_en()}, {QStringLiteral("es"), &lang_es()}, {QStringLiteral("fr"), &lang_fr()},
        {QStringLiteral("it"), &lang_it()}, {QStringLiteral("ko"), &lang_ko()}, {QStringLiteral("nb"), &lang_nb()},
        {QStringLiteral("nl"), &lang_nl()}, {QStringLiteral("pl"), &lang_pl()}, {QStringLiteral("ru"), &lang_ru()},
        {QStringLiteral("tr"), &lang_tr()}, {QStringLiteral("vi"), &lang_vi()},
    };
    return table;
}

const std::vector<std::pair<QString, QString>>& languageReference()
{
    // The language row lists these names as they are, untranslated, and
    // maps a picked name back to its code by exact comparison; keep the
    // names (the trailing blank of "Korean " included) and this order.
    static const std::vector<std::pair<QString, QString>> table = {
        {kDefault, QStringLiteral("System language")},        {QStringLiteral("ca"), QStringLiteral("Catalan")},
        {QStringLiteral("nl"), QStringLiteral("Dutch")},      {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("fr"), QStringLiteral("French")},     {QStringLiteral("de"), QStringLiteral("German")},
        {QStringLiteral("el"), QStringLiteral("Greek")},      {QStringLiteral("it"), QStringLiteral("Italian")},
        {QStringLiteral("ko"), QStringLiteral("Korean ")},    {QStringLiteral("nb"), QStringLiteral("Norwegian")},
        {QStringLiteral("es"), QStringLiteral("Spanish")},    {QStringLiteral("pl"), QStringLiteral("Polish")},
        {QStringLiteral("ru"), QStringLiteral("Russian")},    {QStringLiteral("tr"), QStringLiteral("Turkish")},
        {QStringLiteral("vi"), QStringLiteral("Vietnamese")},
    };
    return table;
}

const Catalogue* catalogueFor(const QString& code)
{
    for (const auto& [name, catalogue] : languages())
        if (name == code)
            return catalogue;
    return nullptr;
}

QString _(const Catalogue& lang, const QString& text)
{
    for (const auto& [key, value] : lang)
        if (key == text)
            return value.isEmpty() ? text : value;
    return text;
}

QString withVersion(QString text, const QString& version)
{
    // One catalogue writes the placeholder bare; both forms mean the version.
    text.replace(QStringLiteral("{0}"), version);
    text.replace(QStringLiteral("{}"), version);
    return text;
}

}  // namespace tarnwick
