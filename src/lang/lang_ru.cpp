// SPDX-License-Identifier: MIT
// Russian texts. The two rows new in 2.4 have no Russian text yet and
// show in English.
#include "lang/Catalogues.h"

namespace tarnwick {

namespace {

// Texts that came with 2.4.
const CatalogueEntry lang2_4[] = {
    {"Show the clock on the primary screen (Useful if clock is set on the left)", ""},
    {"Show weekday on the clock", ""},
};

// Texts of 2.3.
const CatalogueEntry lang2_3[] = {
    {"Tarnwick Settings", "Настройки Tarnwick"},
    {"Reload Clocks", "Перезагрузить часы"},
    {"Tarnwick v{0}", "Tarnwick v{0}"},
    {"Restart Tarnwick", "Перезапустить Tarnwick"},
    {"Hide Tarnwick", "Скрыть Tarnwick"},
    {"Quit Tarnwick", "Выйти из Tarnwick"},
    {"General Settings:", "Общие настройки:"},
    {"Automatically check for updates", "Автоматически проверять наличие обновлений"},
    {"Automatically install available updates", "Автоматически устанавливать доступные обновления"},
    {"Enable really silent updates", "Включить полностью бесшумные обновления"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "Пропускать проверку подлинности источника обновлений (НЕ РЕКОМЕНДУЕТСЯ, НА ВАШ СТРАХ И РИСК)"},
    {"Show Tarnwick on system tray", "Показывать Tarnwick в области уведомлений"},
    {"Alternative clock alignment (may not work)", "Альтернативное выравнивание часов (может не работать)"},
    {"Change startup behaviour", "Изменить поведение при запуске"},
    {"Change", "Изменить"},
    {"<b>Update to the lastest version!</b>", "Обновитесь до последней версии!"},
    {"Install update", "Установить обновление"},
    {"Clock Settings:", "Настройки часов:"},
    {"Hide the clock in fullscreen mode", "Скрывать часы в полноэкранном режиме"},
    {"Hide the clock when RDP client is active", "Скрывать часы, когда активен клиент RDP"},
    {"Force the clock to be at the bottom of the screen", "Всегда размещать часы внизу экрана"},
    {"Show the clock when the taskbar is set to hide automatically",
     "Показывать часы, когда панель задач автоматически скрывается"},
    {"Fix the hyphen/dash showing over the month", "Исправить дефис/тире над месяцем"},
    {"Force the clock to have white text", "Всегда использовать белый текст часов"},
    {"Show the clock at the left of the screen", "Показывать часы в левой части экрана"},
    {"Date & Time Settings:", "Настройки даты и времени:"},
    {"Show seconds on the clock", "Показывать секунды на часах"},
    {"Show date on the clock", "Показывать дату на часах"},
    {"Show time on the clock", "Показывать время на часах"},
    {"Change date and time format (Regional settings)", "Изменить формат даты и времени (региональные параметры)"},
    {"Regional settings", "Региональные параметры"},
    {"About the language pack:", "О языковом пакете:"},
    {"Translated to English by Pemberlow", "Перевод на русский язык выполнен участниками проекта Tarnwick"},
    {"Translate Tarnwick to your language", "Переведите Tarnwick на свой язык"},
    {"Get started", "Начать"},
    {"About Tarnwick version {0}:", "О программе Tarnwick версии {0}:"},
    {"View Tarnwick's homepage", "Открыть домашнюю страницу Tarnwick"},
    {"Open", "Открыть"},
    {"Report an issue/request a feature", "Сообщить о проблеме/предложить функцию"},
    {"Report", "Сообщить"},
    {"Support the dev: Give me a coffee☕", "Поддержите разработчика: угостите меня кофе☕"},
    {"Open page", "Открыть страницу"},
    {"Icons by Icons8", "Значки от Icons8"},
    {"Webpage", "Веб-страница"},
    {"Close settings", "Закрыть настройки"},
    {"Close", "Закрыть"},
};

}  // namespace

// Provides the Russian catalogue, building it from the file's two tables when first asked and
// reusing it afterwards. The Russian texts are ordinary narrow string literals with Cyrillic
// letters in them, so the bytes that reach the catalogue depend on the character set the compiler
// reads and writes. A build that treats this file as something other than UTF-8 would garble them
// without any change to the code. The pairing of English and Russian is by row, not by position in
// the table, so a new row carries both of its strings with it.
const Catalogue& lang_ru()
{
    // The tables are read by name from this file's unnamed namespace, so this call can't pick up
    // the tables of another language by accident. The work happens during the first call only, and
    // a thread that arrives meanwhile waits for it to finish. If building fails with an exception,
    // no half-made catalogue is kept and the next call starts over.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // No copy is made, so the call is cheap once the catalogue exists. The reference is good for
    // the rest of the normal run, up to the destruction of static objects.
    return catalogue;
}

}  // namespace tarnwick
