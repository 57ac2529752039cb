<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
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
        <translation>Tarnwick-Einstellungen</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>Uhren neu laden</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Tarnwick v{0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Tarnwick neu starten</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Tarnwick ausblenden</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Tarnwick beenden</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>Allgemeine Einstellungen:</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Automatisch nach Updates suchen</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>Verfügbare Updates automatisch installieren</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>Wirklich stille Updates aktivieren</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>Echtheitsprüfung des Update-Anbieters umgehen (NICHT EMPFOHLEN, AUF EIGENES RISIKO)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>Tarnwick im Infobereich anzeigen</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>Alternative Ausrichtung der Uhr (funktioniert eventuell nicht)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>Autostartverhalten ändern</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>&lt;b&gt;Auf die neueste Version aktualisieren!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Update installieren</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>Uhreinstellungen:</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>Uhr im Vollbildmodus ausblenden</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>Uhr ausblenden, wenn der RDP-Client aktiv ist</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>Uhr immer am unteren Bildschirmrand anzeigen</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>Uhr anzeigen, wenn die Taskleiste automatisch ausgeblendet wird</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>Bindestrich/Gedankenstrich über dem Monat korrigieren</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>Weiße Schrift für die Uhr erzwingen</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>Uhr am linken Bildschirmrand anzeigen</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>Datums- und Uhrzeiteinstellungen:</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>Sekunden auf der Uhr anzeigen</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>Datum auf der Uhr anzeigen</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>Uhrzeit auf der Uhr anzeigen</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>Datums- und Uhrzeitformat ändern (Regionseinstellungen)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>Regionseinstellungen</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>Über das Sprachpaket:</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Ins Deutsche übersetzt von den Mitwirkenden an Tarnwick</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Tarnwick in Ihre Sprache übersetzen</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Loslegen</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>Über Tarnwick Version {0}:</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Homepage von Tarnwick besuchen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>Problem melden/Funktion vorschlagen</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Melden</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>Unterstützen Sie den Entwickler: Spendieren Sie mir einen Kaffee☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Seite öffnen</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>Icons von Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>Webseite</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>Einstellungen schließen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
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
