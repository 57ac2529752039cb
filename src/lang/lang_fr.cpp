// SPDX-License-Identifier: MIT
// French texts. The primary-screen row, new in 2.4, has no French text
// yet and shows in English.
#include "lang/Catalogues.h"

namespace tarnwick {

namespace {

// Texts that came with 2.4.
const CatalogueEntry lang2_4[] = {
    {"Show the clock on the primary screen (Useful if clock is set on the left)", ""},
    {"Show weekday on the clock", "Afficher le jour de la semaine sur l'horloge"},
};

// Texts of 2.3.
const CatalogueEntry lang2_3[] = {
    {"Tarnwick Settings", "Paramètres de Tarnwick"},
    {"Reload Clocks", "Recharger les horloges"},
    {"Tarnwick v{0}", "Tarnwick v{0}"},
    {"Restart Tarnwick", "Redémarrer Tarnwick"},
    {"Hide Tarnwick", "Masquer Tarnwick"},
    {"Quit Tarnwick", "Quitter Tarnwick"},
    {"General Settings:", "Paramètres généraux :"},
    {"Automatically check for updates", "Rechercher automatiquement les mises à jour"},
    {"Automatically install available updates", "Installer automatiquement les mises à jour disponibles"},
    {"Enable really silent updates", "Activer les mises à jour vraiment silencieuses"},
    {"Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)",
     "Contourner la vérification d'authenticité du fournisseur de mises à jour (DÉCONSEILLÉ, À VOS RISQUES ET PÉRILS)"},
    {"Show Tarnwick on system tray", "Afficher Tarnwick dans la zone de notification"},
    {"Alternative clock alignment (may not work)", "Alignement alternatif de l'horloge (peut ne pas fonctionner)"},
    {"Change startup behaviour", "Modifier le comportement au démarrage"},
    {"Change", "Modifier"},
    {"<b>Update to the lastest version!</b>", "<b>Mettez à jour vers la dernière version !</b>"},
    {"Install update", "Installer la mise à jour"},
    {"Clock Settings:", "Paramètres de l'horloge :"},
    {"Hide the clock in fullscreen mode", "Masquer l'horloge en mode plein écran"},
    {"Hide the clock when RDP client is active", "Masquer l'horloge lorsque le client RDP est actif"},
    {"Force the clock to be at the bottom of the screen", "Forcer l'horloge en bas de l'écran"},
    {"Show the clock when the taskbar is set to hide automatically",
     "Afficher l'horloge lorsque la barre des tâches est masquée automatiquement"},
    {"Fix the hyphen/dash showing over the month", "Corriger le tiret affiché au-dessus du mois"},
    {"Force the clock to have white text", "Forcer le texte de l'horloge en blanc"},
    {"Show the clock at the left of the screen", "Afficher l'horloge à gauche de l'écran"},
    {"Date & Time Settings:", "Paramètres de date et d'heure :"},
    {"Show seconds on the clock", "Afficher les secondes sur l'horloge"},
    {"Show date on the clock", "Afficher la date sur l'horloge"},
    {"Show time on the clock", "Afficher l'heure sur l'horloge"},
    {"Change date and time format (Regional settings)", "Modifier le format de date et d'heure (paramètres régionaux)"},
    {"Regional settings", "Paramètres régionaux"},
    {"About the language pack:", "À propos du module linguistique :"},
    {"Translated to English by Pemberlow", "Traduit en français par les contributeurs de Tarnwick"},
    {"Translate Tarnwick to your language", "Traduire Tarnwick dans votre langue"},
    {"Get started", "Commencer"},
    {"About Tarnwick version {0}:", "À propos de Tarnwick version {0} :"},
    {"View Tarnwick's homepage", "Visiter le site web de Tarnwick"},
    {"Open", "Ouvrir"},
    {"Report an issue/request a feature", "Signaler un problème/demander une fonctionnalité"},
    {"Report", "Signaler"},
    {"Support the dev: Give me a coffee☕", "Soutenir le développeur : offrez-moi un café☕"},
    {"Open page", "Ouvrir la page"},
    {"Icons by Icons8", "Icônes par Icons8"},
    {"Webpage", "Site web"},
    {"Close settings", "Fermer les paramètres"},
    {"Close", "Fermer"},
};

}  // namespace

// Gives callers the single French catalogue. Punctuation and markup belong to the value, as _
// returns it whole and withVersion replaces just the placeholder. So "About Tarnwick version {0}:"
// is paired with "À propos de Tarnwick version {0} :", with the French blank before the colon, and
// version "2.4" gives "À propos de Tarnwick version 2.4 :". In the same way a value has to bring
// its own <b> and </b>.
const Catalogue& lang_fr()
{
    // The tables hold nothing but pointers to string literals, so they are ready before any code
    // runs, whatever order the source files are initialized in. Building the catalogue inside the
    // function keeps that advantage: a global Catalogue here could still be unbuilt when another
    // file's initializer asked for it, whereas this one is built on demand.
    static const Catalogue catalogue = buildCatalogue(lang2_4, lang2_3);
    // Function statics are destroyed in the reverse order of their completion. An object with
    // static lifetime that uses this catalogue in its destructor should therefore call lang_fr()
    // in its constructor, so that the catalogue is finished first and outlives it.
    return catalogue;
}

}  // namespace tarnwick
