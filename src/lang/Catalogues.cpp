// SPDX-License-Identifier: MIT
#include "lang/Catalogues.h"

#include <algorithm>

namespace tarnwick {

namespace {

// Merges two key and value tables into one list without repeated keys, where addRows searches the
// entries so far for each row and either overwrites the value in place or appends.
void addRows(Catalogue& catalogue, const CatalogueEntry* rows, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const QString key = QString::fromUtf8(rows[i].key);
        const QString value = QString::fromUtf8(rows[i].value);
        const auto same =
            std::find_if(catalogue.begin(), catalogue.end(), [&key](const auto& entry) { return entry.first == key; });
        if (same != catalogue.end())
            same->second = value;  // the later table wins, the first place stays
        else
            catalogue.emplace_back(key, value);
    }
}

}  // namespace

Catalogue mergeCatalogueTables(const CatalogueEntry* lang2_4, std::size_t count2_4, const CatalogueEntry* lang2_3,
                               std::size_t count2_3)
{
    Catalogue catalogue;
    // Enough room even when no key is shared.
    catalogue.reserve(count2_4 + count2_3);
    // The order decides: for a key in both tables, lang2_3 supplies the value and lang2_4 the
    // position.
    addRows(catalogue, lang2_4, count2_4);
    addRows(catalogue, lang2_3, count2_3);
    return catalogue;
}

}  // namespace tarnwick
