<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="el" sourcelanguage="en">
<context>
    <name>Tarnwick</name>
    <message>
        <source>Show the clock on the primary screen (Useful if clock is set on the left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show weekday on the clock</source>
        <translation>Εμφάνιση της ημέρας της εβδομάδας στο ρολόι</translation>
    </message>
    <message>
        <source>Tarnwick Settings</source>
        <translation>Ρυθμίσεις Tarnwick</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>Επαναφόρτωση ρολογιών</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Έκδοση Tarnwick: {0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Επανεκκίνηση Tarnwick</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Απόκρυψη Tarnwick</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Έξοδος από το Tarnwick</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>Γενικές ρυθμίσεις:</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Αυτόματος έλεγχος για ενημερώσεις</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>Αυτόματη εγκατάσταση διαθέσιμων ενημερώσεων</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>Ενεργοποίηση εντελώς αθόρυβων ενημερώσεων</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>Παράκαμψη ελέγχου γνησιότητας του παρόχου ενημερώσεων (ΔΕΝ ΣΥΝΙΣΤΑΤΑΙ, ΜΕ ΔΙΚΗ ΣΑΣ ΕΥΘΥΝΗ)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>Εμφάνιση του Tarnwick στην περιοχή ειδοποιήσεων</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>Εναλλακτική στοίχιση του ρολογιού (ενδέχεται να μη λειτουργεί)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>Αλλαγή συμπεριφοράς κατά την εκκίνηση</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Αλλαγή</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>&lt;b&gt;Ενημερώστε στην τελευταία έκδοση!&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Εγκατάσταση ενημέρωσης</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>Ρυθμίσεις ρολογιού:</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>Απόκρυψη του ρολογιού σε λειτουργία πλήρους οθόνης</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>Απόκρυψη του ρολογιού όταν είναι ενεργό το πρόγραμμα-πελάτης RDP</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>Εμφάνιση του ρολογιού πάντα στο κάτω μέρος της οθόνης</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>Εμφάνιση του ρολογιού όταν η γραμμή εργασιών αποκρύπτεται αυτόματα</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>Διόρθωση της παύλας που εμφανίζεται πάνω από τον μήνα</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>Λευκό κείμενο στο ρολόι σε κάθε περίπτωση</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>Εμφάνιση του ρολογιού στα αριστερά της οθόνης</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>Ρυθμίσεις ημερομηνίας και ώρας:</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>Εμφάνιση δευτερολέπτων στο ρολόι</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>Εμφάνιση ημερομηνίας στο ρολόι</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>Εμφάνιση ώρας στο ρολόι</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>Αλλαγή μορφής ημερομηνίας και ώρας (Τοπικές ρυθμίσεις)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>Τοπικές ρυθμίσεις</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>Σχετικά με το πακέτο γλώσσας:</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Μετάφραση στα ελληνικά από τους συντελεστές του Tarnwick</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Μεταφράστε το Tarnwick στη γλώσσα σας</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Ξεκινήστε</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>Σχετικά με το Tarnwick, έκδοση {0}:</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Επισκεφθείτε την αρχική σελίδα του Tarnwick</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Άνοιγμα</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>Αναφορά προβλήματος/αίτημα για νέα λειτουργία</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Αναφορά</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>Στηρίξτε τον προγραμματιστή: Κεράστε μου έναν καφέ☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Άνοιγμα σελίδας</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>Εικονίδια από το Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>Ιστοσελίδα</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>Κλείσιμο ρυθμίσεων</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Κλείσιμο</translation>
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
