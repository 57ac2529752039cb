// SPDX-License-Identifier: MIT
// Catalan texts. Every row is translated.
#include "lang/Catalogues.h"

namespace tarnwick {

namespace {

// Texts that came with 2.4.
const CatalogueEntry lang2_4[] = {
    {"Show the clock on the primary screen (Useful if clock is set on the left)",
     "Mostra el rellotge a la pantalla principal (útil si el rellotge és a l'esquerra)"},
    {"Show weekday on the clock", "Mostra el dia de la setmana al rellotge"},
};

// Texts of 2.3.
const CatalogueEntry lang2_3[] = {
    {"Tarnwick Settings", "Configuració del Tarnwick"},
    {"Reload Clocks", "Recarrega els rellotges"},
    {"Tarnwick v{0}", "Tarnwick v{0}"},
    {"Restart Tarnwick", "Reinicia el Tarnwick"},
    {"Hide Tarnwick", "Amaga el Tarnwick"},
    {"Quit Tarnwick", "Surt del Tarnwick"},
    {"General Settings:", "Configuració general:"},
    {"Automatically check for updates", "Comprova automàticament si hi ha actualitzacions"},
    {"Automatically install available updates", "Instal·la automàticament les actualitzacions disponibles"},
    {"Enable really silent updates", "Activa les actualitzacions completament silencioses"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "Omet la comprovació d'autenticitat del proveïdor d'actualitzacions (NO RECOMANAT, SOTA LA VOSTRA "
     "RESPONSABILITAT)"},
    {"Show Tarnwick on system tray", "Mostra el Tarnwick a la safata del sistema"},
    {"Alternative clock alignment (may not work)", "Alineació alternativa del rellotge (pot no funcionar)"},
    {"Change startup behaviour", "Canvia el comportament en iniciar"},
    {"Change", "Canvia"},
    {"<b>Update to the lastest version!</b>", "<b>Actualitzeu a la darrera versió!</b>"},
    {"Install update", "Instal·la l'actualització"},
    {"Clock Settings:", "Configuració del rellotge:"},
    {"Hide the clock in fullscreen mode", "Amaga el rellotge en mode de pantalla completa"},
    {"Hide the clock when RDP client is active", "Amaga el rellotge quan el client RDP és actiu"},
    {"Force the clock to be at the bottom of the screen", "Força el rellotge a la part inferior de la pantalla"},
    {"Show the clock when the taskbar is set to hide automatically",
     "Mostra el rellotge quan la barra de tasques s'amaga automàticament"},
    {"Fix the hyphen/dash showing over the month", "Corregeix el guionet que apareix damunt del mes"},
    {"Force the clock to have white text", "Força el text blanc al rellotge"},
    {"Show the clock at the left of the screen", "Mostra el rellotge a l'esquerra de la pantalla"},
    {"Date & Time Settings:", "Configuració de data i hora:"},
    {"Show seconds on the clock", "Mostra els segons al rellotge"},
    {"Show date on the clock", "Mostra la data al rellotge"},
    {"Show time on the clock", "Mostra l'hora al rellotge"},
    {"Change date and time format (Regional settings)", "Canvia el format de data i hora (configuració regional)"},
    {"Regional settings", "Configuració regional"},
    {"About the language pack:", "Quant al paquet d'idioma:"},
    {"Translated to English by Pemberlow", "Traduït al català pels col·laboradors del Tarnwick"},
    {"Translate Tarnwick to your language", "Traduïu el Tarnwick a la vostra llengua"},
    {"Get started", "Comença"},
    {"About Tarnwick version {0}:", "Quant al Tarnwick versió {0}:"},
    {"View Tarnwick's homepage", "Visita la pàgina web del Tarnwick"},
    {"Open", "Obre"},
    {"Report an issue/request a feature", "Informa d'un problema/sol·licita una funcionalitat"},
    {"Report", "Informa"},
    {"Support the dev: Give me a coffee☕", "Doneu suport al desenvolupador: convideu-me a un cafè☕"},
    {"Open page", "Obre la pàgina"},
    {"Icons by Icons8", "Icones d'Icons8"},
    {"Webpage", "Pàgina web"},
    {"Close settings", "Tanca la configuració"},
    {"Close", "Tanca"},
};

}  // namespace

// Gives callers the single Catalan catalogue, built from the two tables above and then reused. The
// function _ takes it as its first argument and looks a text up by its exact English wording:
// "Close" is paired with "Tanca", while "close" matches no key and comes back unchanged. A key
// must therefore stay letter for letter what the program passes in. This is a separate object from
// the one catalogueFor("ca") returns, which is loaded from the .qm resource.
const Catalogue& lang_ca()
{
    // The template deduces the row counts from the arrays, here N24 = 2 and N23 = 46, so an added
    // row needs no count changed. Rows are counted, not literals: the update-provider text is
    // split over two adjacent literals that join into one value, and the blank ending the first
    // keeps the words apart. A comma lost between key and value would join those two in the same
    // way and leave value null.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // The reference points at the static above, so it stays valid between calls and the caller
    // must not delete it. It ends with the other function statics at program exit, so a destructor
    // that runs later than that must not use it.
    return catalogue;
}

}  // namespace tarnwick
