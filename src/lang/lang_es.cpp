// SPDX-License-Identifier: MIT
// Spanish texts. Every row is translated.
#include "lang/Catalogues.h"

namespace tarnwick {

namespace {

// Texts that came with 2.4.
const CatalogueEntry lang2_4[] = {
    {"Show the clock on the primary screen (Useful if clock is set on the left)",
     "Mostrar el reloj en la pantalla principal (útil si el reloj está a la izquierda)"},
    {"Show weekday on the clock", "Mostrar el día de la semana en el reloj"},
};

// Texts of 2.3.
const CatalogueEntry lang2_3[] = {
    {"Tarnwick Settings", "Configuración de Tarnwick"},
    {"Reload Clocks", "Recargar relojes"},
    {"Tarnwick v{0}", "Tarnwick v{0}"},
    {"Restart Tarnwick", "Reiniciar Tarnwick"},
    {"Hide Tarnwick", "Ocultar Tarnwick"},
    {"Quit Tarnwick", "Salir de Tarnwick"},
    {"General Settings:", "Configuración general:"},
    {"Automatically check for updates", "Buscar actualizaciones automáticamente"},
    {"Automatically install available updates", "Instalar automáticamente las actualizaciones disponibles"},
    {"Enable really silent updates", "Activar actualizaciones totalmente silenciosas"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "Omitir la comprobación de autenticidad del proveedor de actualizaciones (NO RECOMENDADO, BAJO SU PROPIO RIESGO)"},
    {"Show Tarnwick on system tray", "Mostrar Tarnwick en la bandeja del sistema"},
    {"Alternative clock alignment (may not work)", "Alineación alternativa del reloj (puede no funcionar)"},
    {"Change startup behaviour", "Cambiar el comportamiento al iniciar"},
    {"Change", "Cambiar"},
    {"<b>Update to the lastest version!</b>", "<b>¡Actualice a la última versión!</b>"},
    {"Install update", "Instalar actualización"},
    {"Clock Settings:", "Configuración del reloj:"},
    {"Hide the clock in fullscreen mode", "Ocultar el reloj en modo de pantalla completa"},
    {"Hide the clock when RDP client is active", "Ocultar el reloj cuando el cliente RDP esté activo"},
    {"Force the clock to be at the bottom of the screen", "Forzar el reloj en la parte inferior de la pantalla"},
    {"Show the clock when the taskbar is set to hide automatically",
     "Mostrar el reloj cuando la barra de tareas se oculta automáticamente"},
    {"Fix the hyphen/dash showing over the month", "Corregir el guion que aparece sobre el mes"},
    {"Force the clock to have white text", "Forzar el texto blanco en el reloj"},
    {"Show the clock at the left of the screen", "Mostrar el reloj a la izquierda de la pantalla"},
    {"Date & Time Settings:", "Configuración de fecha y hora:"},
    {"Show seconds on the clock", "Mostrar los segundos en el reloj"},
    {"Show date on the clock", "Mostrar la fecha en el reloj"},
    {"Show time on the clock", "Mostrar la hora en el reloj"},
    {"Change date and time format (Regional settings)", "Cambiar el formato de fecha y hora (configuración regional)"},
    {"Regional settings", "Configuración regional"},
    {"About the language pack:", "Acerca del paquete de idioma:"},
    {"Translated to English by Pemberlow", "Traducido al español por los colaboradores de Tarnwick"},
    {"Translate Tarnwick to your language", "Traduzca Tarnwick a su idioma"},
    {"Get started", "Comenzar"},
    {"About Tarnwick version {0}:", "Acerca de Tarnwick versión {0}:"},
    {"View Tarnwick's homepage", "Visitar la página web de Tarnwick"},
    {"Open", "Abrir"},
    {"Report an issue/request a feature", "Informar de un problema/solicitar una función"},
    {"Report", "Informar"},
    {"Support the dev: Give me a coffee☕", "Apoye al desarrollador: invíteme a un café☕"},
    {"Open page", "Abrir página"},
    {"Icons by Icons8", "Iconos de Icons8"},
    {"Webpage", "Página web"},
    {"Close settings", "Cerrar configuración"},
    {"Close", "Cerrar"},
};

}  // namespace

// Gives callers the single Spanish catalogue. Each key stands for a whole text and is not put
// together from parts: "Open" is paired with "Abrir" and "Open page" with "Abrir página", as two
// separate rows. A new label in the program therefore needs a row of its own, even when its words
// already occur in other keys; until it has one, _ returns the English label.
const Catalogue& lang_es()
{
    // The language runs this initializer once, on the first call, and makes other threads that
    // arrive meanwhile wait for it. Should the building throw, the static counts as not built and
    // the next call tries again. The initializer must not lead back into lang_es(), since entering
    // it again while the static is being built is undefined behaviour.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // What is returned reflects the tables as they were compiled in, with no reload while the
    // program runs. To change a Spanish text, edit the value and leave its key alone. If a key
    // were ever listed in both tables, the declared merge rule takes the 2.3 text, so editing the
    // 2.4 copy would show no effect.
    return catalogue;
}

}  // namespace tarnwick
