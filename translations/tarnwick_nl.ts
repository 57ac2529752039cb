<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="nl" sourcelanguage="en">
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
        <translation>Tarnwick-instellingen</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>Klokken opnieuw laden</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Tarnwick v{0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Tarnwick opnieuw starten</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Tarnwick verbergen</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Tarnwick afsluiten</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>Algemene instellingen:</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Automatisch controleren op updates</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>Beschikbare updates automatisch installeren</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>Volledig stille updates inschakelen</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>Echtheidscontrole van de updateleverancier overslaan (NIET AANBEVOLEN, OP EIGEN RISICO)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>Tarnwick weergeven in het systeemvak</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>Alternatieve uitlijning van de klok (werkt mogelijk niet)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>Opstartgedrag wijzigen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Wijzigen</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>&lt;b&gt;Werk bij naar de nieuwste versie!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Update installeren</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>Klokinstellingen:</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>Klok verbergen in de modus Volledig scherm</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>Klok verbergen als de RDP-client actief is</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>Klok altijd onder aan het scherm plaatsen</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>Klok weergeven als de taakbalk automatisch wordt verborgen</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>Koppelteken/streepje boven de maand corrigeren</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>Witte tekst voor de klok afdwingen</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>Klok links op het scherm weergeven</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>Datum- en tijdinstellingen:</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>Seconden weergeven op de klok</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>Datum weergeven op de klok</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>Tijd weergeven op de klok</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>Datum- en tijdnotatie wijzigen (landinstellingen)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>Landinstellingen</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>Over het taalpakket:</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Vertaald naar het Nederlands door de bijdragers van Tarnwick</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Vertaal Tarnwick naar je eigen taal</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Aan de slag</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>Over Tarnwick versie {0}:</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Website van Tarnwick bezoeken</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Openen</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>Probleem melden/functie aanvragen</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Melden</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>Steun de ontwikkelaar: trakteer me op een kopje koffie☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Pagina openen</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>Pictogrammen van Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>Instellingen sluiten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Sluiten</translation>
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
