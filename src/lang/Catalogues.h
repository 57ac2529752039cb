// SPDX-License-Identifier: MIT
#pragma once

#include "lang/Translation.h"

#include <cstddef>

namespace tarnwick {

// One row of a catalogue source table, as UTF-8 text.
struct CatalogueEntry {
    const char* key;
    const char* value;
};

// Joins the texts added in 2.4 with those of 2.3, the 2.4 rows first. A key
// in both keeps its first place and takes the 2.3 text.
Catalogue mergeCatalogueTables(const CatalogueEntry* lang2_4, std::size_t count2_4, const CatalogueEntry* lang2_3,
                               std::size_t count2_3);

template <std::size_t N24, std::size_t N23>
Catalogue buildCatalogue(const CatalogueEntry (&lang2_4)[N24], const CatalogueEntry (&lang2_3)[N23])
{
    return mergeCatalogueTables(lang2_4, N24, lang2_3, N23);
}

// The fourteen catalogues, built on first use.
const Catalogue& lang_ca();
const Catalogue& lang_de();
const Catalogue& lang_el();
const Catalogue& lang_en();
const Catalogue& lang_es();
const Catalogue& lang_fr();
const Catalogue& lang_it();
const Catalogue& lang_ko();
const Catalogue& lang_nb();
const Catalogue& lang_nl();
const Catalogue& lang_pl();
const Catalogue& lang_ru();
const Catalogue& lang_tr();
const Catalogue& lang_vi();

}  // namespace tarnwick
