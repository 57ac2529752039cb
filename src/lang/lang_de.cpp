// SPDX-License-Identifier: MIT
// German texts. The two rows new in 2.4 have no German text yet and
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
    {"Tarnwick Settings", "Tarnwick-Einstellungen"},
    {"Reload Clocks", "Uhren neu laden"},
    {"Tarnwick v{0}", "Tarnwick v{0}"},
    {"Restart Tarnwick", "Tarnwick neu starten"},
    {"Hide Tarnwick", "Tarnwick ausblenden"},
    {"Quit Tarnwick", "Tarnwick beenden"},
    {"General Settings:", "Allgemeine Einstellungen:"},
    {"Automatically check for updates", "Automatisch nach Updates suchen"},
    {"Automatically install available updates", "Verfügbare Updates automatisch installieren"},
    {"Enable really silent updates", "Wirklich stille Updates aktivieren"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "Echtheitsprüfung des Update-Anbieters umgehen (NICHT EMPFOHLEN, AUF EIGENES RISIKO)"},
    {"Show Tarnwick on system tray", "Tarnwick im Infobereich anzeigen"},
    {"Alternative clock alignment (may not work)", "Alternative Ausrichtung der Uhr (funktioniert eventuell nicht)"},
    {"Change startup behaviour", "Autostartverhalten ändern"},
    {"Change", "Ändern"},
    {"<b>Update to the lastest version!</b>", "<b>Auf die neueste Version aktualisieren!</b>"},
    {"Install update", "Update installieren"},
    {"Clock Settings:", "Uhreinstellungen:"},
    {"Hide the clock in fullscreen mode", "Uhr im Vollbildmodus ausblenden"},
    {"Hide the clock when RDP client is active", "Uhr ausblenden, wenn der RDP-Client aktiv ist"},
    {"Force the clock to be at the bottom of the screen", "Uhr immer am unteren Bildschirmrand anzeigen"},
    {"Show the clock when the taskbar is set to hide automatically",
     "Uhr anzeigen, wenn die Taskleiste automatisch ausgeblendet wird"},
    {"Fix the hyphen/dash showing over the month", "Bindestrich/Gedankenstrich über dem Monat korrigieren"},
    {"Force the clock to have white text", "Weiße Schrift für die Uhr erzwingen"},
    {"Show the clock at the left of the screen", "Uhr am linken Bildschirmrand anzeigen"},
    {"Date & Time Settings:", "Datums- und Uhrzeiteinstellungen:"},
    {"Show seconds on the clock", "Sekunden auf der Uhr anzeigen"},
    {"Show date on the clock", "Datum auf der Uhr anzeigen"},
    {"Show time on the clock", "Uhrzeit auf der Uhr anzeigen"},
    {"Change date and time format (Regional settings)", "Datums- und Uhrzeitformat ändern (Regionseinstellungen)"},
    {"Regional settings", "Regionseinstellungen"},
    {"About the language pack:", "Über das Sprachpaket:"},
    {"Translated to English by Pemberlow", "Ins Deutsche übersetzt von den Mitwirkenden an Tarnwick"},
    {"Translate Tarnwick to your language", "Tarnwick in Ihre Sprache übersetzen"},
    {"Get started", "Loslegen"},
    {"About Tarnwick version {0}:", "Über Tarnwick Version {0}:"},
    {"View Tarnwick's homepage", "Homepage von Tarnwick besuchen"},
    {"Open", "Öffnen"},
    {"Report an issue/request a feature", "Problem melden/Funktion vorschlagen"},
    {"Report", "Melden"},
    {"Support the dev: Give me a coffee☕", "Unterstützen Sie den Entwickler: Spendieren Sie mir einen Kaffee☕"},
    {"Open page", "Seite öffnen"},
    {"Icons by Icons8", "Icons von Icons8"},
    {"Webpage", "Webseite"},
    {"Close settings", "Einstellungen schließen"},
    {"Close", "Schließen"},
};

}  // namespace

// Gives callers the single German catalogue. Texts with a placeholder need two steps in a fixed
// order: first _ with the key as written, then withVersion on the result. For "About Tarnwick
// version {0}:" and version "2.4", the lookup gives "Über Tarnwick Version {0}:" and the filling
// gives "Über Tarnwick Version 2.4:". Filled first, the text would be "About Tarnwick version
// 2.4:", which is no key, and it would stay English.
const Catalogue& lang_de()
{
    // The argument order matters and the compiler does not guard it: both parameters are arrays of
    // CatalogueEntry with a free size, so swapped tables still compile. By the rule declared for
    // mergeCatalogueTables, the first table sets the leading rows and the second one wins for a
    // key found in both. Here the 2 and 46 rows share no key, which makes 48 different keys.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // Later calls skip the building and come straight here, so calling this for each text costs
    // little more than a check that the static is ready. Since the result is const, a text cannot
    // be changed through it; a new wording goes into the tables.
    return catalogue;
}

}  // namespace tarnwick
