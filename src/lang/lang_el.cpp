// SPDX-License-Identifier: MIT
// Greek texts. The primary-screen row, new in 2.4, has no Greek text
// yet and shows in English.
#include "lang/Catalogues.h"

namespace tarnwick {

namespace {

// Texts that came with 2.4.
const CatalogueEntry lang2_4[] = {
    {"Show the clock on the primary screen (Useful if clock is set on the left)", ""},
    {"Show weekday on the clock", "Εμφάνιση της ημέρας της εβδομάδας στο ρολόι"},
};

// Texts of 2.3.
const CatalogueEntry lang2_3[] = {
    {"Tarnwick Settings", "Ρυθμίσεις Tarnwick"},
    {"Reload Clocks", "Επαναφόρτωση ρολογιών"},
    {"Tarnwick v{0}", "Έκδοση Tarnwick: {0}"},
    {"Restart Tarnwick", "Επανεκκίνηση Tarnwick"},
    {"Hide Tarnwick", "Απόκρυψη Tarnwick"},
    {"Quit Tarnwick", "Έξοδος από το Tarnwick"},
    {"General Settings:", "Γενικές ρυθμίσεις:"},
    {"Automatically check for updates", "Αυτόματος έλεγχος για ενημερώσεις"},
    {"Automatically install available updates", "Αυτόματη εγκατάσταση διαθέσιμων ενημερώσεων"},
    {"Enable really silent updates", "Ενεργοποίηση εντελώς αθόρυβων ενημερώσεων"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "Παράκαμψη ελέγχου γνησιότητας του παρόχου ενημερώσεων (ΔΕΝ ΣΥΝΙΣΤΑΤΑΙ, ΜΕ ΔΙΚΗ ΣΑΣ ΕΥΘΥΝΗ)"},
    {"Show Tarnwick on system tray", "Εμφάνιση του Tarnwick στην περιοχή ειδοποιήσεων"},
    {"Alternative clock alignment (may not work)", "Εναλλακτική στοίχιση του ρολογιού (ενδέχεται να μη λειτουργεί)"},
    {"Change startup behaviour", "Αλλαγή συμπεριφοράς κατά την εκκίνηση"},
    {"Change", "Αλλαγή"},
    {"<b>Update to the lastest version!</b>", "<b>Ενημερώστε στην τελευταία έκδοση!</b>"},
    {"Install update", "Εγκατάσταση ενημέρωσης"},
    {"Clock Settings:", "Ρυθμίσεις ρολογιού:"},
    {"Hide the clock in fullscreen mode", "Απόκρυψη του ρολογιού σε λειτουργία πλήρους οθόνης"},
    {"Hide the clock when RDP client is active", "Απόκρυψη του ρολογιού όταν είναι ενεργό το πρόγραμμα-πελάτης RDP"},
    {"Force the clock to be at the bottom of the screen", "Εμφάνιση του ρολογιού πάντα στο κάτω μέρος της οθόνης"},
    {"Show the clock when the taskbar is set to hide automatically",
     "Εμφάνιση του ρολογιού όταν η γραμμή εργασιών αποκρύπτεται αυτόματα"},
    {"Fix the hyphen/dash showing over the month", "Διόρθωση της παύλας που εμφανίζεται πάνω από τον μήνα"},
    {"Force the clock to have white text", "Λευκό κείμενο στο ρολόι σε κάθε περίπτωση"},
    {"Show the clock at the left of the screen", "Εμφάνιση του ρολογιού στα αριστερά της οθόνης"},
    {"Date & Time Settings:", "Ρυθμίσεις ημερομηνίας και ώρας:"},
    {"Show seconds on the clock", "Εμφάνιση δευτερολέπτων στο ρολόι"},
    {"Show date on the clock", "Εμφάνιση ημερομηνίας στο ρολόι"},
    {"Show time on the clock", "Εμφάνιση ώρας στο ρολόι"},
    {"Change date and time format (Regional settings)", "Αλλαγή μορφής ημερομηνίας και ώρας (Τοπικές ρυθμίσεις)"},
    {"Regional settings", "Τοπικές ρυθμίσεις"},
    {"About the language pack:", "Σχετικά με το πακέτο γλώσσας:"},
    {"Translated to English by Pemberlow", "Μετάφραση στα ελληνικά από τους συντελεστές του Tarnwick"},
    {"Translate Tarnwick to your language", "Μεταφράστε το Tarnwick στη γλώσσα σας"},
    {"Get started", "Ξεκινήστε"},
    {"About Tarnwick version {0}:", "Σχετικά με το Tarnwick, έκδοση {0}:"},
    {"View Tarnwick's homepage", "Επισκεφθείτε την αρχική σελίδα του Tarnwick"},
    {"Open", "Άνοιγμα"},
    {"Report an issue/request a feature", "Αναφορά προβλήματος/αίτημα για νέα λειτουργία"},
    {"Report", "Αναφορά"},
    {"Support the dev: Give me a coffee☕", "Στηρίξτε τον προγραμματιστή: Κεράστε μου έναν καφέ☕"},
    {"Open page", "Άνοιγμα σελίδας"},
    {"Icons by Icons8", "Εικονίδια από το Icons8"},
    {"Webpage", "Ιστοσελίδα"},
    {"Close settings", "Κλείσιμο ρυθμίσεων"},
    {"Close", "Κλείσιμο"},
};

}  // namespace

// Gives callers the single Greek catalogue. A value may place "{0}" anywhere, as withVersion
// searches the whole text: the key "Tarnwick v{0}" is paired with "Έκδοση Tarnwick: {0}", which
// becomes "Έκδοση Tarnwick: 2.4" for version "2.4". The placeholder itself has to survive
// translation, as a value without "{0}" or "{}" would show no version at all, and nothing would
// report it.
const Catalogue& lang_el()
{
    // The tables must reach the merge as UTF-8, so this source has to be saved and compiled with
    // that encoding. It matters for the keys as well as the Greek values: the key "Support the
    // dev: Give me a coffee☕" ends in a character outside ASCII, and _ turns the wanted text into
    // UTF-8 before the lookup. Bytes in another encoding would not match, and that line would fall
    // back to English.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // Callers should bind the result to a const Catalogue&. Catalogue is QTranslator, a QObject
    // type that cannot be copied, so a plain "auto c = lang_el()" does not compile. The static
    // keeps ownership, and every call yields the same address.
    return catalogue;
}

}  // namespace tarnwick
