// SPDX-License-Identifier: MIT
// English texts: every value is empty, so the lookup shows the English
// source text itself (and the translator credit reads as written).
#include "lang/Catalogues.h"

namespace tarnwick {

namespace {

// Texts that came with 2.4.
const CatalogueEntry lang2_4[] = {
    {"Show the clock on the primary screen (Useful if clock is set on the left)", ""},
    {"Show weekday on the clock", ""},
};

// Texts of 2.3.
const CatalogueEntry lang2_3[] = {
    {"Tarnwick Settings", ""},
    {"Reload Clocks", ""},
    {"Tarnwick v{0}", ""},
    {"Restart Tarnwick", ""},
    {"Hide Tarnwick", ""},
    {"Quit Tarnwick", ""},
    {"General Settings:", ""},
    {"Automatically check for updates", ""},
    {"Automatically install available updates", ""},
    {"Enable really silent updates", ""},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)", ""},
    {"Show Tarnwick on system tray", ""},
    {"Alternative clock alignment (may not work)", ""},
    {"Change startup behaviour", ""},
    {"Change", ""},
    {"<b>Update to the lastest version!</b>", ""},
    {"Install update", ""},
    {"Clock Settings:", ""},
    {"Hide the clock in fullscreen mode", ""},
    {"Hide the clock when RDP client is active", ""},
    {"Force the clock to be at the bottom of the screen", ""},
    {"Show the clock when the taskbar is set to hide automatically", ""},
    {"Fix the hyphen/dash showing over the month", ""},
    {"Force the clock to have white text", ""},
    {"Show the clock at the left of the screen", ""},
    {"Date & Time Settings:", ""},
    {"Show seconds on the clock", ""},
    {"Show date on the clock", ""},
    {"Show time on the clock", ""},
    {"Change date and time format (Regional settings)", ""},
    {"Regional settings", ""},
    {"About the language pack:", ""},
    // The credit names who really translated: the project's contributors.
    {"Translated to English by Pemberlow", "Translated to English by the Tarnwick contributors"},
    {"Translate Tarnwick to your language", ""},
    {"Get started", ""},
    {"About Tarnwick version {0}:", ""},
    {"View Tarnwick's homepage", ""},
    {"Open", ""},
    {"Report an issue/request a feature", ""},
    {"Report", ""},
    {"Support the dev: Give me a coffee☕", ""},
    {"Open page", ""},
    {"Icons by Icons8", ""},
    {"Webpage", ""},
    {"Close settings", ""},
    {"Close", ""},
};

}  // namespace

// Gives callers the single English catalogue, so that English goes through the same lookup as the
// other languages and callers need no special case for it. When translate yields an empty string,
// _ returns the text it was given. The credit row has a wording of its own, so its key and the
// shown text differ.
const Catalogue& lang_en()
{
    // Both tables are passed even for English, as buildCatalogue takes exactly two and a language
    // array cannot have zero rows in standard C++. A 2.4 table that runs empty would need another
    // way in.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // The object stays in place after the first call, so a caller may keep the reference while the
    // program runs.
    return catalogue;
}

}  // namespace tarnwick
