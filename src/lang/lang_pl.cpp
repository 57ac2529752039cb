// SPDX-License-Identifier: MIT
// Polish texts. The two rows new in 2.4 have no Polish text yet and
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
    {"Tarnwick Settings", "Ustawienia Tarnwick"},
    {"Reload Clocks", "Przeładuj zegary"},
    {"Tarnwick v{0}", "Tarnwick v{0}"},
    {"Restart Tarnwick", "Uruchom ponownie Tarnwick"},
    {"Hide Tarnwick", "Ukryj Tarnwick"},
    {"Quit Tarnwick", "Zakończ Tarnwick"},
    {"General Settings:", "Ustawienia ogólne:"},
    {"Automatically check for updates", "Automatycznie sprawdzaj dostępność aktualizacji"},
    {"Automatically install available updates", "Automatycznie instaluj dostępne aktualizacje"},
    {"Enable really silent updates", "Włącz całkowicie ciche aktualizacje"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "Pomiń sprawdzanie autentyczności dostawcy aktualizacji (NIEZALECANE, NA WŁASNE RYZYKO)"},
    {"Show Tarnwick on system tray", "Pokazuj Tarnwick w zasobniku systemowym"},
    {"Alternative clock alignment (may not work)", "Alternatywne wyrównanie zegara (może nie działać)"},
    {"Change startup behaviour", "Zmień zachowanie przy uruchamianiu systemu"},
    {"Change", "Zmień"},
    {"<b>Update to the lastest version!</b>", "Zaktualizuj do najnowszej wersji!"},
    {"Install update", "Zainstaluj aktualizację"},
    {"Clock Settings:", "Ustawienia zegara:"},
    {"Hide the clock in fullscreen mode", "Ukrywaj zegar w trybie pełnoekranowym"},
    {"Hide the clock when RDP client is active", "Ukrywaj zegar, gdy klient RDP jest aktywny"},
    {"Force the clock to be at the bottom of the screen", "Wymuś położenie zegara u dołu ekranu"},
    {"Show the clock when the taskbar is set to hide automatically",
     "Pokazuj zegar, gdy pasek zadań jest automatycznie ukrywany"},
    {"Fix the hyphen/dash showing over the month", "Popraw łącznik/myślnik wyświetlany nad miesiącem"},
    {"Force the clock to have white text", "Wymuś biały tekst zegara"},
    {"Show the clock at the left of the screen", "Pokazuj zegar po lewej stronie ekranu"},
    {"Date & Time Settings:", "Ustawienia daty i godziny:"},
    {"Show seconds on the clock", "Pokazuj sekundy na zegarze"},
    {"Show date on the clock", "Pokazuj datę na zegarze"},
    {"Show time on the clock", "Pokazuj godzinę na zegarze"},
    {"Change date and time format (Regional settings)", "Zmień format daty i godziny (ustawienia regionalne)"},
    {"Regional settings", "Ustawienia regionalne"},
    {"About the language pack:", "O pakiecie językowym:"},
    {"Translated to English by Pemberlow", "Na język polski przetłumaczyli współtwórcy Tarnwick"},
    {"Translate Tarnwick to your language", "Przetłumacz Tarnwick na swój język"},
    {"Get started", "Rozpocznij"},
    {"About Tarnwick version {0}:", "O programie Tarnwick w wersji {0}:"},
    {"View Tarnwick's homepage", "Odwiedź stronę domową Tarnwick"},
    {"Open", "Otwórz"},
    {"Report an issue/request a feature", "Zgłoś problem/zaproponuj funkcję"},
    {"Report", "Zgłoś"},
    {"Support the dev: Give me a coffee☕", "Wesprzyj autora: postaw mi kawę☕"},
    {"Open page", "Otwórz stronę"},
    {"Icons by Icons8", "Ikony autorstwa Icons8"},
    {"Webpage", "Strona internetowa"},
    {"Close settings", "Zamknij ustawienia"},
    {"Close", "Zamknij"},
};

}  // namespace

// Turns the Polish tables into a Catalogue the first time it is called and lends that object to
// callers from then on. The split into two tables follows the release a text came with, and both
// go into the same catalogue, so a caller doesn't need to know which table a text is in. A Polish
// string equal to its English one is still a translation: "Tarnwick v{0}" reads the same on both
// sides, whereas the rows of lang2_4 have an empty string. Keep that difference when editing,
// because an empty string says that no Polish text exists.
const Catalogue& lang_pl()
{
    // Being static inside the function, the object outlives the call, which is what allows a
    // reference to be returned. The language guarantees a single initialisation under concurrent
    // first calls, so no lock is needed here. The initialiser must not lead back into lang_pl() on
    // the same thread, since entering a static's initialisation again while it is running is
    // undefined behaviour.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // The const in the return type keeps callers from altering texts that others read through the
    // same object. Ownership stays with this function.
    return catalogue;
}

}  // namespace tarnwick
