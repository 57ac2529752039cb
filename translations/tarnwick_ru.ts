<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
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
        <translation>Настройки Tarnwick</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>Перезагрузить часы</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Tarnwick v{0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Перезапустить Tarnwick</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Скрыть Tarnwick</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Выйти из Tarnwick</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>Общие настройки:</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Автоматически проверять наличие обновлений</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>Автоматически устанавливать доступные обновления</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>Включить полностью бесшумные обновления</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>Пропускать проверку подлинности источника обновлений (НЕ РЕКОМЕНДУЕТСЯ, НА ВАШ СТРАХ И РИСК)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>Показывать Tarnwick в области уведомлений</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>Альтернативное выравнивание часов (может не работать)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>Изменить поведение при запуске</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Изменить</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>Обновитесь до последней версии!</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Установить обновление</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>Настройки часов:</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>Скрывать часы в полноэкранном режиме</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>Скрывать часы, когда активен клиент RDP</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>Всегда размещать часы внизу экрана</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>Показывать часы, когда панель задач автоматически скрывается</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>Исправить дефис/тире над месяцем</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>Всегда использовать белый текст часов</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>Показывать часы в левой части экрана</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>Настройки даты и времени:</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>Показывать секунды на часах</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>Показывать дату на часах</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>Показывать время на часах</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>Изменить формат даты и времени (региональные параметры)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>Региональные параметры</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>О языковом пакете:</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Перевод на русский язык выполнен участниками проекта Tarnwick</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Переведите Tarnwick на свой язык</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Начать</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>О программе Tarnwick версии {0}:</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Открыть домашнюю страницу Tarnwick</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>Сообщить о проблеме/предложить функцию</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Сообщить</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>Поддержите разработчика: угостите меня кофе☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Открыть страницу</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>Значки от Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>Веб-страница</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>Закрыть настройки</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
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
