<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="tr" sourcelanguage="en">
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
        <translation>Tarnwick Ayarları</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>Saatleri Yeniden Yükle</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Tarnwick v{0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Tarnwick&apos;i Yeniden Başlat</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Tarnwick&apos;i Gizle</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Tarnwick&apos;ten Çık</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>Genel Ayarlar:</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Güncellemeleri otomatik olarak denetle</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>Mevcut güncellemeleri otomatik olarak yükle</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>Tamamen sessiz güncellemeleri etkinleştir</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>Güncelleme sağlayıcısının orijinallik denetimini atla (ÖNERİLMEZ, RİSK SİZE AİTTİR)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>Tarnwick&apos;i sistem tepsisinde göster</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>Alternatif saat hizalaması (çalışmayabilir)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>Başlangıç davranışını değiştir</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Değiştir</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>&lt;b&gt;En son sürüme güncelleyin!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Güncellemeyi yükle</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>Saat Ayarları:</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>Tam ekran modunda saati gizle</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>RDP istemcisi etkinken saati gizle</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>Saati ekranın altında olmaya zorla</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>Görev çubuğu otomatik gizlenecek şekilde ayarlandığında saati göster</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>Ayın üzerinde görünen kısa çizgiyi/tireyi düzelt</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>Saatte beyaz metin kullanılmasını zorla</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>Saati ekranın solunda göster</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>Tarih ve Saat Ayarları:</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>Saatte saniyeleri göster</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>Saatte tarihi göster</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>Saatte zamanı göster</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>Tarih ve saat biçimini değiştir (Bölge ayarları)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>Bölge ayarları</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>Dil paketi hakkında:</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Tarnwick&apos;e katkıda bulunanlar tarafından Türkçeye çevrildi</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Tarnwick&apos;i kendi dilinize çevirin</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Başlayın</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>Tarnwick {0} sürümü hakkında:</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Tarnwick&apos;in ana sayfasını görüntüle</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Aç</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>Sorun bildir/özellik iste</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bildir</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>Geliştiriciyi destekleyin: Bana bir kahve ısmarlayın☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Sayfayı aç</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>Simgeler: Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>Web sayfası</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>Ayarları kapat</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Kapat</translation>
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
