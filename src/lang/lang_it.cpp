// SPDX-License-Identifier: MIT
// Italian texts. The primary-screen row, new in 2.4, has no Italian text
// yet and shows in English.
#include "lang/Catalogues.h"

namespace tarnwick {

namespace {

// Texts that came with 2.4.
const CatalogueEntry lang2_4[] = {
    {"Show the clock on the primary screen (Useful if clock is set on the left)", ""},
    {"Show weekday on the clock", "Mostra il giorno della settimana sull'orologio"},
};

// Texts of 2.3.
const CatalogueEntry lang2_3[] = {
    {"Tarnwick Settings", "Impostazioni di Tarnwick"},
    {"Reload Clocks", "Ricarica gli orologi"},
    {"Tarnwick v{0}", "Tarnwick v{0}"},
    {"Restart Tarnwick", "Riavvia Tarnwick"},
    {"Hide Tarnwick", "Nascondi Tarnwick"},
    {"Quit Tarnwick", "Esci da Tarnwick"},
    {"General Settings:", "Impostazioni generali:"},
    {"Automatically check for updates", "Controlla automaticamente la disponibilità di aggiornamenti"},
    {"Automatically install available updates", "Installa automaticamente gli aggiornamenti disponibili"},
    {"Enable really silent updates", "Abilita gli aggiornamenti completamente silenziosi"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "Ignora il controllo di autenticità del fornitore degli aggiornamenti (SCONSIGLIATO, A TUO RISCHIO E PERICOLO)"},
    {"Show Tarnwick on system tray", "Mostra Tarnwick nell'area di notifica"},
    {"Alternative clock alignment (may not work)", "Allineamento alternativo dell'orologio (potrebbe non funzionare)"},
    {"Change startup behaviour", "Modifica il comportamento all'avvio"},
    {"Change", "Modifica"},
    {"<b>Update to the lastest version!</b>", "<b>Aggiorna all'ultima versione!</b>"},
    {"Install update", "Installa aggiornamento"},
    {"Clock Settings:", "Impostazioni dell'orologio:"},
    {"Hide the clock in fullscreen mode", "Nascondi l'orologio in modalità schermo intero"},
    {"Hide the clock when RDP client is active", "Nascondi l'orologio quando il client RDP è attivo"},
    {"Force the clock to be at the bottom of the screen", "Forza l'orologio nella parte inferiore dello schermo"},
    {"Show the clock when the taskbar is set to hide automatically",
     "Mostra l'orologio quando la barra delle applicazioni si nasconde automaticamente"},
    {"Fix the hyphen/dash showing over the month", "Correggi il trattino visualizzato sopra il mese"},
    {"Force the clock to have white text", "Forza il testo bianco nell'orologio"},
    {"Show the clock at the left of the screen", "Mostra l'orologio a sinistra dello schermo"},
    {"Date & Time Settings:", "Impostazioni di data e ora:"},
    {"Show seconds on the clock", "Mostra i secondi sull'orologio"},
    {"Show date on the clock", "Mostra la data sull'orologio"},
    {"Show time on the clock", "Mostra l'ora sull'orologio"},
    {"Change date and time format (Regional settings)",
     "Modifica il formato di data e ora (impostazioni internazionali)"},
    {"Regional settings", "Impostazioni internazionali"},
    {"About the language pack:", "Informazioni sul pacchetto di lingua:"},
    {"Translated to English by Pemberlow", "Tradotto in italiano dai collaboratori di Tarnwick"},
    {"Translate Tarnwick to your language", "Traduci Tarnwick nella tua lingua"},
    {"Get started", "Inizia"},
    {"About Tarnwick version {0}:", "Informazioni su Tarnwick versione {0}:"},
    {"View Tarnwick's homepage", "Visita il sito web di Tarnwick"},
    {"Open", "Apri"},
    {"Report an issue/request a feature", "Segnala un problema/richiedi una funzionalità"},
    {"Report", "Segnala"},
    {"Support the dev: Give me a coffee☕", "Sostieni lo sviluppatore: offrimi un caffè☕"},
    {"Open page", "Apri pagina"},
    {"Icons by Icons8", "Icone di Icons8"},
    {"Webpage", "Sito web"},
    {"Close settings", "Chiudi impostazioni"},
    {"Close", "Chiudi"},
};

}  // namespace

// Gives callers the single Italian catalogue. The key is matched as it stands, including its
// spelling: the row "<b>Update to the lastest version!</b>" is found just by that text, tags and
// "lastest" included, and is paired with "<b>Aggiorna all'ultima versione!</b>". Changing a key
// here without changing the text passed to _ breaks the pair, and the lookup then quietly returns
// the English text instead of failing.
const Catalogue& lang_it()
{
    // The initializer has to be the call itself. Catalogue is QTranslator, which can be neither
    // copied nor moved, and it works here because C++17 constructs the returned object directly in
    // the static. Both tables must also be passed as arrays: a pointer or a std::vector gives the
    // template no size to deduce, and the call would not compile. With 2 and 46 rows and no shared
    // key, 48 keys go in.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // Returning by reference is required as well as cheap, since returning this static by value
    // would need a copy that QTranslator does not allow. Ownership stays here, so callers may hold
    // the address but must not delete it.
    return catalogue;
}

}  // namespace tarnwick
