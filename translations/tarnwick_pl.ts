<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl" sourcelanguage="en">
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
        <translation>Ustawienia Tarnwick</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>Przeładuj zegary</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Tarnwick v{0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Uruchom ponownie Tarnwick</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Ukryj Tarnwick</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Zakończ Tarnwick</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>Ustawienia ogólne:</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Automatycznie sprawdzaj dostępność aktualizacji</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>Automatycznie instaluj dostępne aktualizacje</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>Włącz całkowicie ciche aktualizacje</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>Pomiń sprawdzanie autentyczności dostawcy aktualizacji (NIEZALECANE, NA WŁASNE RYZYKO)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>Pokazuj Tarnwick w zasobniku systemowym</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>Alternatywne wyrównanie zegara (może nie działać)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>Zmień zachowanie przy uruchamianiu systemu</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Zmień</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>Zaktualizuj do najnowszej wersji!</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Zainstaluj aktualizację</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>Ustawienia zegara:</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>Ukrywaj zegar w trybie pełnoekranowym</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>Ukrywaj zegar, gdy klient RDP jest aktywny</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>Wymuś położenie zegara u dołu ekranu</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>Pokazuj zegar, gdy pasek zadań jest automatycznie ukrywany</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>Popraw łącznik/myślnik wyświetlany nad miesiącem</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>Wymuś biały tekst zegara</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>Pokazuj zegar po lewej stronie ekranu</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>Ustawienia daty i godziny:</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>Pokazuj sekundy na zegarze</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>Pokazuj datę na zegarze</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>Pokazuj godzinę na zegarze</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>Zmień format daty i godziny (ustawienia regionalne)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>Ustawienia regionalne</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>O pakiecie językowym:</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Na język polski przetłumaczyli współtwórcy Tarnwick</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Przetłumacz Tarnwick na swój język</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Rozpocznij</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>O programie Tarnwick w wersji {0}:</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Odwiedź stronę domową Tarnwick</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>Zgłoś problem/zaproponuj funkcję</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Zgłoś</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>Wesprzyj autora: postaw mi kawę☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Otwórz stronę</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>Ikony autorstwa Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>Strona internetowa</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>Zamknij ustawienia</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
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
