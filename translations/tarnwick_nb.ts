<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nb" sourcelanguage="en">
<context>
    <name>Tarnwick</name>
    <message>
        <source>Show the clock on the primary screen (Useful if clock is set on the left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show weekday on the clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarnwick Settings</source>
        <translation>Tarnwick-innstillinger</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>Last inn klokkene på nytt</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Tarnwick v{0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Start Tarnwick på nytt</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Skjul Tarnwick</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Avslutt Tarnwick</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>Generelle innstillinger:</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Se etter oppdateringer automatisk</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>Installer tilgjengelige oppdateringer automatisk</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>Aktiver helt stille oppdateringer</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>Hopp over ekthetskontrollen av oppdateringsleverandøren (IKKE ANBEFALT, PÅ EGEN RISIKO)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>Vis Tarnwick i systemstatusfeltet</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>Alternativ justering av klokken (fungerer kanskje ikke)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>Endre oppstartsvirkemåte</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Endre</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>&lt;b&gt;Oppdater til nyeste versjon!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Installer oppdateringen</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>Klokkeinnstillinger:</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>Skjul klokken i fullskjermmodus</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>Skjul klokken når RDP-klienten er aktiv</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>Tving klokken til å stå nederst på skjermen</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>Vis klokken når oppgavelinjen er satt til å skjules automatisk</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>Rett opp bindestreken/tankestreken som vises over måneden</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>Tving hvit tekst på klokken</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>Vis klokken til venstre på skjermen</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>Innstillinger for dato og klokkeslett:</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>Vis sekunder på klokken</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>Vis dato på klokken</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>Vis klokkeslett på klokken</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>Endre dato- og klokkeslettformat (regionale innstillinger)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>Regionale innstillinger</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>Om språkpakken:</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Oversatt til norsk av Tarnwick-bidragsyterne</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Oversett Tarnwick til ditt språk</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Kom i gang</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>Om Tarnwick versjon {0}:</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Besøk hjemmesiden til Tarnwick</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Åpne</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>Rapporter et problem/be om en funksjon</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapporter</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>Støtt utvikleren: Spander en kaffe på meg☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Åpne siden</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>Ikoner fra Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>Nettside</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>Lukk innstillingene</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Lukk</translation>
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
