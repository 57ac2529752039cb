// SPDX-License-Identifier: MIT
// Turkish texts. The two rows new in 2.4 have no Turkish text yet and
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
    {"Tarnwick Settings", "Tarnwick Ayarları"},
    {"Reload Clocks", "Saatleri Yeniden Yükle"},
    {"Tarnwick v{0}", "Tarnwick v{0}"},
    {"Restart Tarnwick", "Tarnwick'i Yeniden Başlat"},
    {"Hide Tarnwick", "Tarnwick'i Gizle"},
    {"Quit Tarnwick", "Tarnwick'ten Çık"},
    {"General Settings:", "Genel Ayarlar:"},
    {"Automatically check for updates", "Güncellemeleri otomatik olarak denetle"},
    {"Automatically install available updates", "Mevcut güncellemeleri otomatik olarak yükle"},
    {"Enable really silent updates", "Tamamen sessiz güncellemeleri etkinleştir"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "Güncelleme sağlayıcısının orijinallik denetimini atla (ÖNERİLMEZ, RİSK SİZE AİTTİR)"},
    {"Show Tarnwick on system tray", "Tarnwick'i sistem tepsisinde göster"},
    {"Alternative clock alignment (may not work)", "Alternatif saat hizalaması (çalışmayabilir)"},
    {"Change startup behaviour", "Başlangıç davranışını değiştir"},
    {"Change", "Değiştir"},
    {"<b>Update to the lastest version!</b>", "<b>En son sürüme güncelleyin!</b>"},
    {"Install update", "Güncellemeyi yükle"},
    {"Clock Settings:", "Saat Ayarları:"},
    {"Hide the clock in fullscreen mode", "Tam ekran modunda saati gizle"},
    {"Hide the clock when RDP client is active", "RDP istemcisi etkinken saati gizle"},
    {"Force the clock to be at the bottom of the screen", "Saati ekranın altında olmaya zorla"},
    {"Show the clock when the taskbar is set to hide automatically",
     "Görev çubuğu otomatik gizlenecek şekilde ayarlandığında saati göster"},
    {"Fix the hyphen/dash showing over the month", "Ayın üzerinde görünen kısa çizgiyi/tireyi düzelt"},
    {"Force the clock to have white text", "Saatte beyaz metin kullanılmasını zorla"},
    {"Show the clock at the left of the screen", "Saati ekranın solunda göster"},
    {"Date & Time Settings:", "Tarih ve Saat Ayarları:"},
    {"Show seconds on the clock", "Saatte saniyeleri göster"},
    {"Show date on the clock", "Saatte tarihi göster"},
    {"Show time on the clock", "Saatte zamanı göster"},
    {"Change date and time format (Regional settings)", "Tarih ve saat biçimini değiştir (Bölge ayarları)"},
    {"Regional settings", "Bölge ayarları"},
    {"About the language pack:", "Dil paketi hakkında:"},
    {"Translated to English by Pemberlow", "Tarnwick'e katkıda bulunanlar tarafından Türkçeye çevrildi"},
    {"Translate Tarnwick to your language", "Tarnwick'i kendi dilinize çevirin"},
    {"Get started", "Başlayın"},
    {"About Tarnwick version {0}:", "Tarnwick {0} sürümü hakkında:"},
    {"View Tarnwick's homepage", "Tarnwick'in ana sayfasını görüntüle"},
    {"Open", "Aç"},
    {"Report an issue/request a feature", "Sorun bildir/özellik iste"},
    {"Report", "Bildir"},
    {"Support the dev: Give me a coffee☕", "Geliştiriciyi destekleyin: Bana bir kahve ısmarlayın☕"},
    {"Open page", "Sayfayı aç"},
    {"Icons by Icons8", "Simgeler: Icons8"},
    {"Webpage", "Web sayfası"},
    {"Close settings", "Ayarları kapat"},
    {"Close", "Kapat"},
};

}  // namespace

// Makes the Turkish catalogue available as one shared object, created from the tables above when
// it is first needed. Rows are matched by their English text, so the Turkish side is free to use
// its own word order. For example, "About Tarnwick version {0}:" becomes "Tarnwick {0} sürümü
// hakkında:", where {0} stands before the word for version instead of after it. What has to
// survive a translation is the placeholder, not its place in the sentence. The 2 rows of lang2_4
// and the 46 of lang2_3 have no English text in common.
const Catalogue& lang_tr()
{
    // Keeping the catalogue in a static local ties its creation to the first call rather than to
    // the order in which the program's global objects are initialised. The compiler guards the
    // initialisation, so threads calling at the same time end up with one object. The newer table
    // is the first argument and the older one the second; a table added for another release would
    // have to be passed here too, or its texts would not reach the catalogue.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // Callers borrow the object and must not free it. Since the reference is to const, they can
    // read the texts but not replace them.
    return catalogue;
}

}  // namespace tarnwick
