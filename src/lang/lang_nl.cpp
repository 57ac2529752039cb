// SPDX-License-Identifier: MIT
// Dutch texts. The two rows new in 2.4 have no Dutch text yet and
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
    {"Tarnwick Settings", "Tarnwick-instellingen"},
    {"Reload Clocks", "Klokken opnieuw laden"},
    {"Tarnwick v{0}", "Tarnwick v{0}"},
    {"Restart Tarnwick", "Tarnwick opnieuw starten"},
    {"Hide Tarnwick", "Tarnwick verbergen"},
    {"Quit Tarnwick", "Tarnwick afsluiten"},
    {"General Settings:", "Algemene instellingen:"},
    {"Automatically check for updates", "Automatisch controleren op updates"},
    {"Automatically install available updates", "Beschikbare updates automatisch installeren"},
    {"Enable really silent updates", "Volledig stille updates inschakelen"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "Echtheidscontrole van de updateleverancier overslaan (NIET AANBEVOLEN, OP EIGEN RISICO)"},
    {"Show Tarnwick on system tray", "Tarnwick weergeven in het systeemvak"},
    {"Alternative clock alignment (may not work)", "Alternatieve uitlijning van de klok (werkt mogelijk niet)"},
    {"Change startup behaviour", "Opstartgedrag wijzigen"},
    {"Change", "Wijzigen"},
    {"<b>Update to the lastest version!</b>", "<b>Werk bij naar de nieuwste versie!</b>"},
    {"Install update", "Update installeren"},
    {"Clock Settings:", "Klokinstellingen:"},
    {"Hide the clock in fullscreen mode", "Klok verbergen in de modus Volledig scherm"},
    {"Hide the clock when RDP client is active", "Klok verbergen als de RDP-client actief is"},
    {"Force the clock to be at the bottom of the screen", "Klok altijd onder aan het scherm plaatsen"},
    {"Show the clock when the taskbar is set to hide automatically",
     "Klok weergeven als de taakbalk automatisch wordt verborgen"},
    {"Fix the hyphen/dash showing over the month", "Koppelteken/streepje boven de maand corrigeren"},
    {"Force the clock to have white text", "Witte tekst voor de klok afdwingen"},
    {"Show the clock at the left of the screen", "Klok links op het scherm weergeven"},
    {"Date & Time Settings:", "Datum- en tijdinstellingen:"},
    {"Show seconds on the clock", "Seconden weergeven op de klok"},
    {"Show date on the clock", "Datum weergeven op de klok"},
    {"Show time on the clock", "Tijd weergeven op de klok"},
    {"Change date and time format (Regional settings)", "Datum- en tijdnotatie wijzigen (landinstellingen)"},
    {"Regional settings", "Landinstellingen"},
    {"About the language pack:", "Over het taalpakket:"},
    {"Translated to English by Pemberlow", "Vertaald naar het Nederlands door de bijdragers van Tarnwick"},
    {"Translate Tarnwick to your language", "Vertaal Tarnwick naar je eigen taal"},
    {"Get started", "Aan de slag"},
    {"About Tarnwick version {0}:", "Over Tarnwick versie {0}:"},
    {"View Tarnwick's homepage", "Website van Tarnwick bezoeken"},
    {"Open", "Openen"},
    {"Report an issue/request a feature", "Probleem melden/functie aanvragen"},
    {"Report", "Melden"},
    {"Support the dev: Give me a coffee☕", "Steun de ontwikkelaar: trakteer me op een kopje koffie☕"},
    {"Open page", "Pagina openen"},
    {"Icons by Icons8", "Pictogrammen van Icons8"},
    {"Webpage", "Website"},
    {"Close settings", "Instellingen sluiten"},
    {"Close", "Sluiten"},
};

}  // namespace

// Gives access to the Dutch texts through a single read-only Catalogue that comes into being at
// the first call. The two tables are its only input here: lang2_4 with 2 rows and lang2_3 with 46.
// The English text in a row identifies it, so a change to that text has to be made wherever the
// program uses it as a key, while the Dutch text beside it can be reworded freely. A {0} in a row
// marks a place for a value, and the Dutch rows keep it, as in "Over Tarnwick versie {0}:".
const Catalogue& lang_nl()
{
    // The build is put off until Dutch is asked for, which keeps its cost out of program start.
    // Later calls skip the initialiser, so changes to the result can only come from changed tables
    // and a new build of the program. An exception from buildCatalogue reaches the caller and
    // leaves the static uninitialised, so a later call runs the initialiser again.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // Two calls yield the same address, so callers may keep the reference instead of asking again.
    // It must not be used after static destruction has begun to tear the catalogue down.
    return catalogue;
}

}  // namespace tarnwick
