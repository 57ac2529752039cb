<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ca" sourcelanguage="en">
<context>
    <name>Tarnwick</name>
    <message>
        <source>Show the clock on the primary screen (Useful if clock is set on the left)</source>
        <translation>Mostra el rellotge a la pantalla principal (útil si el rellotge és a l&apos;esquerra)</translation>
    </message>
    <message>
        <source>Show weekday on the clock</source>
        <translation>Mostra el dia de la setmana al rellotge</translation>
    </message>
    <message>
        <source>Tarnwick Settings</source>
        <translation>Configuració del Tarnwick</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>Recarrega els rellotges</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Tarnwick v{0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Reinicia el Tarnwick</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Amaga el Tarnwick</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Surt del Tarnwick</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>Configuració general:</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Comprova automàticament si hi ha actualitzacions</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>Instal·la automàticament les actualitzacions disponibles</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>Activa les actualitzacions completament silencioses</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>Omet la comprovació d&apos;autenticitat del proveïdor d&apos;actualitzacions (NO RECOMANAT, SOTA LA VOSTRA RESPONSABILITAT)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>Mostra el Tarnwick a la safata del sistema</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>Alineació alternativa del rellotge (pot no funcionar)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>Canvia el comportament en iniciar</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Canvia</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>&lt;b&gt;Actualitzeu a la darrera versió!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Instal·la l&apos;actualització</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>Configuració del rellotge:</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>Amaga el rellotge en mode de pantalla completa</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>Amaga el rellotge quan el client RDP és actiu</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>Força el rellotge a la part inferior de la pantalla</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>Mostra el rellotge quan la barra de tasques s&apos;amaga automàticament</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>Corregeix el guionet que apareix damunt del mes</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>Força el text blanc al rellotge</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>Mostra el rellotge a l&apos;esquerra de la pantalla</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>Configuració de data i hora:</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>Mostra els segons al rellotge</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>Mostra la data al rellotge</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>Mostra l&apos;hora al rellotge</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>Canvia el format de data i hora (configuració regional)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>Configuració regional</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>Quant al paquet d&apos;idioma:</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Traduït al català pels col·laboradors del Tarnwick</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Traduïu el Tarnwick a la vostra llengua</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Comença</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>Quant al Tarnwick versió {0}:</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Visita la pàgina web del Tarnwick</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Obre</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>Informa d&apos;un problema/sol·licita una funcionalitat</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informa</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>Doneu suport al desenvolupador: convideu-me a un cafè☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Obre la pàgina</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>Icones d&apos;Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>Pàgina web</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>Tanca la configuració</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tanca</translation>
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
