<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it" sourcelanguage="en">
<context>
    <name>Tarnwick</name>
    <message>
        <source>Show the clock on the primary screen (Useful if clock is set on the left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show weekday on the clock</source>
        <translation>Mostra il giorno della settimana sull&apos;orologio</translation>
    </message>
    <message>
        <source>Tarnwick Settings</source>
        <translation>Impostazioni di Tarnwick</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>Ricarica gli orologi</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Tarnwick v{0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Riavvia Tarnwick</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Nascondi Tarnwick</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Esci da Tarnwick</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>Impostazioni generali:</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Controlla automaticamente la disponibilità di aggiornamenti</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>Installa automaticamente gli aggiornamenti disponibili</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>Abilita gli aggiornamenti completamente silenziosi</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>Ignora il controllo di autenticità del fornitore degli aggiornamenti (SCONSIGLIATO, A TUO RISCHIO E PERICOLO)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>Mostra Tarnwick nell&apos;area di notifica</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>Allineamento alternativo dell&apos;orologio (potrebbe non funzionare)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>Modifica il comportamento all&apos;avvio</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifica</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>&lt;b&gt;Aggiorna all&apos;ultima versione!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Installa aggiornamento</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>Impostazioni dell&apos;orologio:</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>Nascondi l&apos;orologio in modalità schermo intero</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>Nascondi l&apos;orologio quando il client RDP è attivo</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>Forza l&apos;orologio nella parte inferiore dello schermo</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>Mostra l&apos;orologio quando la barra delle applicazioni si nasconde automaticamente</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>Correggi il trattino visualizzato sopra il mese</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>Forza il testo bianco nell&apos;orologio</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>Mostra l&apos;orologio a sinistra dello schermo</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>Impostazioni di data e ora:</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>Mostra i secondi sull&apos;orologio</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>Mostra la data sull&apos;orologio</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>Mostra l&apos;ora sull&apos;orologio</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>Modifica il formato di data e ora (impostazioni internazionali)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>Impostazioni internazionali</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>Informazioni sul pacchetto di lingua:</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Tradotto in italiano dai collaboratori di Tarnwick</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Traduci Tarnwick nella tua lingua</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Inizia</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>Informazioni su Tarnwick versione {0}:</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Visita il sito web di Tarnwick</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>Segnala un problema/richiedi una funzionalità</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Segnala</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>Sostieni lo sviluppatore: offrimi un caffè☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Apri pagina</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>Icone di Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>Sito web</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>Chiudi impostazioni</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <source>Distance of the clock from the corner (pixels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beside it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instead of it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No clock of ours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where Windows shows its own clock</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
