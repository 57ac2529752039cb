<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Tarnwick</name>
    <message>
        <source>Show the clock on the primary screen (Useful if clock is set on the left)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show weekday on the clock</source>
        <translation>Afficher le jour de la semaine sur l&apos;horloge</translation>
    </message>
    <message>
        <source>Tarnwick Settings</source>
        <translation>Paramètres de Tarnwick</translation>
    </message>
    <message>
        <source>Reload Clocks</source>
        <translation>Recharger les horloges</translation>
    </message>
    <message>
        <source>Tarnwick v{0}</source>
        <translation>Tarnwick v{0}</translation>
    </message>
    <message>
        <source>Restart Tarnwick</source>
        <translation>Redémarrer Tarnwick</translation>
    </message>
    <message>
        <source>Hide Tarnwick</source>
        <translation>Masquer Tarnwick</translation>
    </message>
    <message>
        <source>Quit Tarnwick</source>
        <translation>Quitter Tarnwick</translation>
    </message>
    <message>
        <source>General Settings:</source>
        <translation>Paramètres généraux :</translation>
    </message>
    <message>
        <source>Automatically check for updates</source>
        <translation>Rechercher automatiquement les mises à jour</translation>
    </message>
    <message>
        <source>Automatically install available updates</source>
        <translation>Installer automatiquement les mises à jour disponibles</translation>
    </message>
    <message>
        <source>Enable really silent updates</source>
        <translation>Activer les mises à jour vraiment silencieuses</translation>
    </message>
    <message>
        <source>Bypass update provider authenticity check (NOT RECOMMENDED, AT YOUR OWN RISK)</source>
        <translation>Contourner la vérification d&apos;authenticité du fournisseur de mises à jour (DÉCONSEILLÉ, À VOS RISQUES ET PÉRILS)</translation>
    </message>
    <message>
        <source>Show Tarnwick on system tray</source>
        <translation>Afficher Tarnwick dans la zone de notification</translation>
    </message>
    <message>
        <source>Alternative clock alignment (may not work)</source>
        <translation>Alignement alternatif de l&apos;horloge (peut ne pas fonctionner)</translation>
    </message>
    <message>
        <source>Change startup behaviour</source>
        <translation>Modifier le comportement au démarrage</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Modifier</translation>
    </message>
    <message>
        <source>&lt;b&gt;Update to the lastest version!&lt;/b&gt;</source>
        <translation>&lt;b&gt;Mettez à jour vers la dernière version !&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Install update</source>
        <translation>Installer la mise à jour</translation>
    </message>
    <message>
        <source>Clock Settings:</source>
        <translation>Paramètres de l&apos;horloge :</translation>
    </message>
    <message>
        <source>Hide the clock in fullscreen mode</source>
        <translation>Masquer l&apos;horloge en mode plein écran</translation>
    </message>
    <message>
        <source>Hide the clock when RDP client is active</source>
        <translation>Masquer l&apos;horloge lorsque le client RDP est actif</translation>
    </message>
    <message>
        <source>Force the clock to be at the bottom of the screen</source>
        <translation>Forcer l&apos;horloge en bas de l&apos;écran</translation>
    </message>
    <message>
        <source>Show the clock when the taskbar is set to hide automatically</source>
        <translation>Afficher l&apos;horloge lorsque la barre des tâches est masquée automatiquement</translation>
    </message>
    <message>
        <source>Fix the hyphen/dash showing over the month</source>
        <translation>Corriger le tiret affiché au-dessus du mois</translation>
    </message>
    <message>
        <source>Force the clock to have white text</source>
        <translation>Forcer le texte de l&apos;horloge en blanc</translation>
    </message>
    <message>
        <source>Show the clock at the left of the screen</source>
        <translation>Afficher l&apos;horloge à gauche de l&apos;écran</translation>
    </message>
    <message>
        <source>Date &amp; Time Settings:</source>
        <translation>Paramètres de date et d&apos;heure :</translation>
    </message>
    <message>
        <source>Show seconds on the clock</source>
        <translation>Afficher les secondes sur l&apos;horloge</translation>
    </message>
    <message>
        <source>Show date on the clock</source>
        <translation>Afficher la date sur l&apos;horloge</translation>
    </message>
    <message>
        <source>Show time on the clock</source>
        <translation>Afficher l&apos;heure sur l&apos;horloge</translation>
    </message>
    <message>
        <source>Change date and time format (Regional settings)</source>
        <translation>Modifier le format de date et d&apos;heure (paramètres régionaux)</translation>
    </message>
    <message>
        <source>Regional settings</source>
        <translation>Paramètres régionaux</translation>
    </message>
    <message>
        <source>About the language pack:</source>
        <translation>À propos du module linguistique :</translation>
    </message>
    <message>
        <source>Translated to English by Pemberlow</source>
        <extracomment>The credit of this language&apos;s translation; name real translators only, or the project&apos;s contributors</extracomment>
        <translation>Traduit en français par les contributeurs de Tarnwick</translation>
    </message>
    <message>
        <source>Translate Tarnwick to your language</source>
        <translation>Traduire Tarnwick dans votre langue</translation>
    </message>
    <message>
        <source>Get started</source>
        <translation>Commencer</translation>
    </message>
    <message>
        <source>About Tarnwick version {0}:</source>
        <translation>À propos de Tarnwick version {0} :</translation>
    </message>
    <message>
        <source>View Tarnwick&apos;s homepage</source>
        <translation>Visiter le site web de Tarnwick</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>Report an issue/request a feature</source>
        <translation>Signaler un problème/demander une fonctionnalité</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Signaler</translation>
    </message>
    <message>
        <source>Support the dev: Give me a coffee☕</source>
        <translation>Soutenir le développeur : offrez-moi un café☕</translation>
    </message>
    <message>
        <source>Open page</source>
        <translation>Ouvrir la page</translation>
    </message>
    <message>
        <source>Icons by Icons8</source>
        <translation>Icônes par Icons8</translation>
    </message>
    <message>
        <source>Webpage</source>
        <translation>Site web</translation>
    </message>
    <message>
        <source>Close settings</source>
        <translation>Fermer les paramètres</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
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
