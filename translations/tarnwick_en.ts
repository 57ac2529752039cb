<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Translated to English by the Tarnwick contributors</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Get started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open page</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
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
