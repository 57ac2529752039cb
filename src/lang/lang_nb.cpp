// SPDX-License-Identifier: MIT
// Norwegian (Bokmål) texts. The two rows new in 2.4 have no Norwegian (Bokmål) text yet and
// show in English.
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
    {"Tarnwick Settings", "Tarnwick-innstillinger"},
    {"Reload Clocks", "Last inn klokkene på nytt"},
    {"Tarnwick v{0}", "Tarnwick v{0}"},
    {"Restart Tarnwick", "Start Tarnwick på nytt"},
    {"Hide Tarnwick", "Skjul Tarnwick"},
    {"Quit Tarnwick", "Avslutt Tarnwick"},
    {"General Settings:", "Generelle innstillinger:"},
    {"Automatically check for updates", "Se etter oppdateringer automatisk"},
    {"Automatically install available updates", "Installer tilgjengelige oppdateringer automatisk"},
    {"Enable really silent updates", "Aktiver helt stille oppdateringer"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "Hopp over ekthetskontrollen av oppdateringsleverandøren (IKKE ANBEFALT, PÅ EGEN RISIKO)"},
    {"Show Tarnwick on system tray", "Vis Tarnwick i systemstatusfeltet"},
    {"Alternative clock alignment (may not work)", "Alternativ justering av klokken (fungerer kanskje ikke)"},
    {"Change startup behaviour", "Endre oppstartsvirkemåte"},
    {"Change", "Endre"},
    {"<b>Update to the lastest version!</b>", "<b>Oppdater til nyeste versjon!</b>"},
    {"Install update", "Installer oppdateringen"},
    {"Clock Settings:", "Klokkeinnstillinger:"},
    {"Hide the clock in fullscreen mode", "Skjul klokken i fullskjermmodus"},
    {"Hide the clock when RDP client is active", "Skjul klokken når RDP-klienten er aktiv"},
    {"Force the clock to be at the bottom of the screen", "Tving klokken til å stå nederst på skjermen"},
    {"Show the clock when the taskbar is set to hide automatically",
     "Vis klokken når oppgavelinjen er satt til å skjules automatisk"},
    {"Fix the hyphen/dash showing over the month", "Rett opp bindestreken/tankestreken som vises over måneden"},
    {"Force the clock to have white text", "Tving hvit tekst på klokken"},
    {"Show the clock at the left of the screen", "Vis klokken til venstre på skjermen"},
    {"Date & Time Settings:", "Innstillinger for dato og klokkeslett:"},
    {"Show seconds on the clock", "Vis sekunder på klokken"},
    {"Show date on the clock", "Vis dato på klokken"},
    {"Show time on the clock", "Vis klokkeslett på klokken"},
    {"Change date and time format (Regional settings)", "Endre dato- og klokkeslettformat (regionale innstillinger)"},
    {"Regional settings", "Regionale innstillinger"},
    {"About the language pack:", "Om språkpakken:"},
    {"Translated to English by Pemberlow", "Oversatt til norsk av Tarnwick-bidragsyterne"},
    {"Translate Tarnwick to your language", "Oversett Tarnwick til ditt språk"},
    {"Get started", "Kom i gang"},
    {"About Tarnwick version {0}:", "Om Tarnwick versjon {0}:"},
    {"View Tarnwick's homepage", "Besøk hjemmesiden til Tarnwick"},
    {"Open", "Åpne"},
    {"Report an issue/request a feature", "Rapporter et problem/be om en funksjon"},
    {"Report", "Rapporter"},
    {"Support the dev: Give me a coffee☕", "Støtt utvikleren: Spander en kaffe på meg☕"},
    {"Open page", "Åpne siden"},
    {"Icons by Icons8", "Ikoner fra Icons8"},
    {"Webpage", "Nettside"},
    {"Close settings", "Lukk innstillingene"},
    {"Close", "Lukk"},
};

}  // namespace

// Supplies the Norwegian texts as one Catalogue, made on demand from the file's two tables and
// then shared by its callers. The tables live in the unnamed namespace, so the names lang2_4 and
// lang2_3 can appear again in other language files without clashing. An entry carries the English
// text first and the Norwegian second, and an empty second string marks a text still to be
// translated. Filling in such a string is enough to add the translation, as the function itself
// needs no change.
const Catalogue& lang_nb()
{
    // Both arrays hold CatalogueEntry, so the position of the arguments is what tells the newer
    // table from the older one; keep 2.4 first. The static keyword matters as well: without it the
    // catalogue would be rebuilt on each call, and the reference returned below would point to a
    // local object that is already destroyed. Initialisation happens once even when several
    // threads make the first call together.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // Hands out the stored object itself, not a copy. A caller that writes "auto c = lang_nb();"
    // makes its own copy, while "const auto& c" keeps using the shared one.
    return catalogue;
}

}  // namespace tarnwick
