<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Tarnwick</name>
    <message>
        <source>Show the clock on the primary screen (Useful if clock is set on the left)</source>
        <translation>Mostrar el reloj en la pantalla principal (útil si el reloj está a la izquierda)</translation>
    </message>
    <message>
        <source>Show weekday on the clock</source>
        <translation>Mostrar el día de la semana en el reloj</translation>
    </message>
    <message>
        <source>Tarnwick Settings</source>
        <translation>Configuración de Tarnwick</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>Recargar relojes</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Tarnwick v{0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Reiniciar Tarnwick</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Ocultar Tarnwick</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Salir de Tarnwick</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>Configuración general:</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Buscar actualizaciones automáticamente</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>Instalar automáticamente las actualizaciones disponibles</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>Activar actualizaciones totalmente silenciosas</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>Omitir la comprobación de autenticidad del proveedor de actualizaciones (NO RECOMENDADO, BAJO SU PROPIO RIESGO)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>Mostrar Tarnwick en la bandeja del sistema</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>Alineación alternativa del reloj (puede no funcionar)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>Cambiar el comportamiento al iniciar</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Cambiar</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>&lt;b&gt;¡Actualice a la última versión!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Instalar actualización</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>Configuración del reloj:</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>Ocultar el reloj en modo de pantalla completa</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>Ocultar el reloj cuando el cliente RDP esté activo</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>Forzar el reloj en la parte inferior de la pantalla</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>Mostrar el reloj cuando la barra de tareas se oculta automáticamente</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>Corregir el guion que aparece sobre el mes</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>Forzar el texto blanco en el reloj</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>Mostrar el reloj a la izquierda de la pantalla</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>Configuración de fecha y hora:</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>Mostrar los segundos en el reloj</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>Mostrar la fecha en el reloj</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>Mostrar la hora en el reloj</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>Cambiar el formato de fecha y hora (configuración regional)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>Configuración regional</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>Acerca del paquete de idioma:</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Traducido al español por los colaboradores de Tarnwick</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Traduzca Tarnwick a su idioma</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Comenzar</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>Acerca de Tarnwick versión {0}:</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Visitar la página web de Tarnwick</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>Informar de un problema/solicitar una función</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informar</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>Apoye al desarrollador: invíteme a un café☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Abrir página</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>Iconos de Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>Página web</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>Cerrar configuración</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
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
