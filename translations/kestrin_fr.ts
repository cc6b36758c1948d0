<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CAboutBox</name>
    <message>
        <location filename="../src/dialogs/CAboutBox.ui" line="+6"/>
        <source>About Kestrin</source>
        <translation>À propos de Kestrin</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>A note keeper for the Linux desktop</source>
        <translation>Un carnet de notes pour le bureau Linux</translation>
    </message>
    <message>
        <location filename="../src/dialogs/CAboutBox.cpp" line="+19"/>
        <source>Kestrin Version %1</source>
        <translation>Kestrin version %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Release %1 · © 2026 Wrenfield</source>
        <translation>Révision %1 · © 2026 Wrenfield</translation>
    </message>
</context>
<context>
    <name>CArchive</name>
    <message>
        <location filename="../src/core/CArchive.cpp" line="+96"/>
        <source>read error: %1</source>
        <translation>erreur de lecture&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+181"/>
        <source>file ends early</source>
        <translation>le fichier se termine trop tôt</translation>
    </message>
    <message>
        <location line="-169"/>
        <source>cannot write: %1</source>
        <translation>écriture impossible&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>%1 entries are more than the %2 a list may hold, so the file could not be read back</source>
        <translation>%1 entrées, c&apos;est plus que les %2 qu&apos;une liste peut contenir&#xa0;: le fichier ne pourrait pas être relu</translation>
    </message>
    <message>
        <location line="+157"/>
        <source>count of %1 entries is more than the %2 a list may hold</source>
        <translation>le nombre de %1 entrées dépasse les %2 qu&apos;une liste peut contenir</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>count of %1 entries is more than the %2 bytes that follow can hold</source>
        <translation>le nombre de %1 entrées dépasse ce que peuvent contenir les %2 octets qui suivent</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>text of %1 characters is longer than the %2 bytes that follow</source>
        <translation>un texte de %1 caractères est plus long que les %2 octets qui suivent</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>text of %1 characters is longer than the %2 a text may hold</source>
        <translation>un texte de %1 caractères dépasse les %2 qu&apos;un texte peut contenir</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>too many objects</source>
        <translation>trop d&apos;objets</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>class name of %1 bytes is too long</source>
        <translation>un nom de classe de %1 octets est trop long</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>unknown class &quot;%1&quot;</source>
        <translation>classe inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>class %1 has schema %2, not %3</source>
        <translation>la classe %1 a le schéma %2, et non %3</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>object reference %1 names nothing</source>
        <translation>la référence d&apos;objet %1 ne désigne rien</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>object reference %1 names a class</source>
        <translation>la référence d&apos;objet %1 désigne une classe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>entry refers back to object %1, which is already in the list</source>
        <translation>l&apos;entrée renvoie à l&apos;objet %1, qui est déjà dans la liste</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>class index %1 names nothing</source>
        <translation>l&apos;indice de classe %1 ne désigne rien</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>class index %1 names an object</source>
        <translation>l&apos;indice de classe %1 désigne un objet</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>class %1 where %2 was expected</source>
        <translation>classe %1 là où %2 était attendue</translation>
    </message>
</context>
<context>
    <name>CArchiveException</name>
    <message>
        <location filename="../src/core/CArchiveException.cpp" line="+17"/>
        <source>%1 at byte %2</source>
        <translation>%1 à l&apos;octet %2</translation>
    </message>
</context>
<context>
    <name>CCaptionDialog</name>
    <message>
        <location filename="../src/ui/CCaptionDialog.cpp" line="+58"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Please enter no more than %1 characters.</source>
        <translation>Veuillez ne pas saisir plus de %1 caractères.</translation>
    </message>
</context>
<context>
    <name>CCategoryListDlg</name>
    <message>
        <location filename="../src/dialogs/CCategoryListDlg.ui" line="+6"/>
        <source>Edit Category List</source>
        <translation>Modifier la liste des catégories</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Category name</source>
        <translation>Nom de la catégorie</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
</context>
<context>
    <name>CChangePasswordDlg</name>
    <message>
        <location filename="../src/dialogs/CChangePasswordDlg.ui" line="+6"/>
        <source>Change Password</source>
        <translation>Changer le mot de passe</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+22"/>
        <source>Old Password</source>
        <translation>Ancien mot de passe</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+22"/>
        <source>New Password</source>
        <translation>Nouveau mot de passe</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+22"/>
        <source>Re-enter New</source>
        <translation>Confirmer le nouveau</translation>
    </message>
    <message>
        <location filename="../src/dialogs/CChangePasswordDlg.cpp" line="+46"/>
        <source>Error occurred during validation</source>
        <translation>Une erreur s&apos;est produite lors de la vérification</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+6"/>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The new password could not be saved in %1: %2
The password has not changed.</source>
        <translation>Le nouveau mot de passe n&apos;a pas pu être enregistré dans %1&#xa0;: %2
Le mot de passe n&apos;a pas changé.</translation>
    </message>
</context>
<context>
    <name>CColumnHeaderAccessible</name>
    <message>
        <location filename="../src/view/CColumnHeaderAccessible.cpp" line="+35"/>
        <source>Sorted ascending</source>
        <translation>Trié par ordre croissant</translation>
    </message>
</context>
<context>
    <name>CCommandBar</name>
    <message>
        <location filename="../src/ui/CCommandBar.cpp" line="+46"/>
        <location line="+1"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>CDataFile</name>
    <message>
        <location filename="../src/core/CDataFile.cpp" line="+38"/>
        <source>there is not enough memory to read it</source>
        <translation>la mémoire ne suffit pas pour le lire</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>another program changed the file after it was read</source>
        <translation>un autre programme a modifié le fichier après sa lecture</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Another program changed %1, so it was left as it is; these notes were saved as %2.</source>
        <translation>Un autre programme a modifié %1, qui a donc été laissé tel quel&#xa0;; ces notes ont été enregistrées sous %2.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>In %1, everything from byte %2 on came after the notes, and Kestrin does not read it; the file as it was is kept as %3.</source>
        <translation>Dans %1, tout ce qui suivait les notes à partir de l&apos;octet %2 n&apos;est pas lu par Kestrin&#xa0;; le fichier tel qu&apos;il était est conservé sous %3.</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>it holds bytes after its notes, and the copy that keeps them could not be made: %1</source>
        <translation>il contient des octets après ses notes, et la copie qui les conserve n&apos;a pas pu être créée&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>%1 was written, but %2, so the new contents may not survive a power loss.</source>
        <translation>%1 a été écrit, mais %2&#xa0;; le nouveau contenu pourrait donc ne pas survivre à une coupure de courant.</translation>
    </message>
</context>
<context>
    <name>CDataFileLock</name>
    <message>
        <location filename="../src/core/CDataFileLock.cpp" line="+287"/>
        <source>the new file cannot be locked against other programs (%1)</source>
        <translation>le nouveau fichier ne peut pas être verrouillé contre les autres programmes (%1)</translation>
    </message>
    <message>
        <location line="-100"/>
        <source>%1: it is removed as soon as it is made</source>
        <translation>%1&#xa0;: il est supprimé dès qu&apos;il est créé</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>Another program</source>
        <translation>Un autre programme</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (process %2)</source>
        <translation>%1 (processus %2)</translation>
    </message>
</context>
<context>
    <name>CFindDlg</name>
    <message>
        <location filename="../src/dialogs/CFindDlg.ui" line="+6"/>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+22"/>
        <source>Search for:</source>
        <translation>Rechercher&#xa0;:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Match case</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Search titles only</source>
        <translation>Rechercher dans les titres seulement</translation>
    </message>
</context>
<context>
    <name>CHandOverServer</name>
    <message>
        <location filename="../src/app/CHandOverServer.cpp" line="+92"/>
        <source>%1: the path is too long for a socket</source>
        <translation>%1&#xa0;: le chemin est trop long pour un socket</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: something other than a socket is in its place</source>
        <translation>%1&#xa0;: autre chose qu&apos;un socket occupe sa place</translation>
    </message>
</context>
<context>
    <name>CKestrinApp</name>
    <message>
        <location filename="../src/app/CKestrinApp.cpp" line="+96"/>
        <source>Cannot read the settings file %1: %2</source>
        <translation>Impossible de lire le fichier de configuration %1&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The setting InstlDir in section [Settings] of %1 cannot be read: %2</source>
        <translation>Le réglage InstlDir de la section [Settings] de %1 ne peut pas être lu&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The setting InstlDir in section [Settings] of %1 names the relative folder &quot;%2&quot;; it must begin with / or ~/.</source>
        <translation>Le réglage InstlDir de la section [Settings] de %1 désigne le dossier relatif «&#xa0;%2&#xa0;»&#xa0;; il doit commencer par / ou ~/.</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+40"/>
        <location line="+30"/>
        <source>Cannot open the data file %1: %2</source>
        <translation>Impossible d&apos;ouvrir le fichier de données %1&#xa0;: %2</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Opening %1</source>
        <translation>Ouverture de %1</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Kestrin: %1</source>
        <translation>Kestrin&#xa0;: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Kestrin: a later start on %1 cannot bring this window forward: %2</source>
        <translation>Kestrin&#xa0;: un lancement ultérieur sur %1 ne pourra pas amener cette fenêtre au premier plan&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 already has %2 open but does not answer. Close that window, or end that process, and start again.</source>
        <translation>%1 a déjà ouvert %2 mais ne répond pas. Fermez cette fenêtre ou mettez fin à ce processus, puis relancez.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 is using %2. Start Kestrin again once it has finished.</source>
        <translation>%1 utilise %2. Relancez Kestrin une fois qu&apos;il a terminé.</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Kestrin: no lock file beside %1 can say that this window has it: %2</source>
        <translation>Kestrin&#xa0;: aucun fichier de verrou à côté de %1 ne peut indiquer que cette fenêtre l&apos;a ouvert&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 already has %2 open. Switch to its window, or close it and start again.</source>
        <translation>%1 a déjà ouvert %2. Passez à sa fenêtre, ou fermez-la et relancez.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Kestrin cannot make sure that it alone has %1 open: %2</source>
        <translation>Kestrin ne peut pas garantir d&apos;être seul à ouvrir %1&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Your notes were saved as %1 instead; %2 is unchanged.</source>
        <translation>Vos notes ont été enregistrées sous %1 à la place&#xa0;; %2 n&apos;a pas changé.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your notes could not be saved elsewhere either (%1), so your changes are lost.</source>
        <translation>Vos notes n&apos;ont pas pu être enregistrées ailleurs non plus (%1)&#xa0;; vos modifications sont donc perdues.</translation>
    </message>
    <message>
        <location line="-180"/>
        <source>The folder %1 in %2 is not named in UTF-8, so Kestrin cannot reach it. Rename the folder, or set %2 to a folder named in UTF-8.</source>
        <translation>Le nom du dossier %1 de %2 n&apos;est pas en UTF-8&#xa0;; Kestrin ne peut donc pas l&apos;atteindre. Renommez le dossier, ou donnez à %2 un dossier dont le nom est en UTF-8.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The setting InstlDir in section [Settings] of %1 holds characters that no folder name can hold.</source>
        <translation>Le paramètre InstlDir de la section [Settings] de %1 contient des caractères qu&apos;aucun nom de dossier ne peut contenir.</translation>
    </message>
</context>
<context>
    <name>CKestrinCommandLine</name>
    <message>
        <location filename="../src/app/CKestrinCommandLine.cpp" line="+59"/>
        <source>Kestrin keeps short notes by title and category in one data file,
$XDG_DATA_HOME/Wrenfield/Kestrin/kestrin.dat. Qt&apos;s own options
(-platform, -style, ...) are accepted; arguments that are not options
have no effect.</source>
        <translation>Kestrin conserve de courtes notes par titre et catégorie dans un seul
fichier de données, $XDG_DATA_HOME/Wrenfield/Kestrin/kestrin.dat. Les
options propres à Qt (-platform, -style, ...) sont acceptées&#xa0;; les
arguments qui ne sont pas des options sont sans effet.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Displays this help and exits.</source>
        <translation>Afficher cette aide et quitter.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>unknown option &quot;%1&quot;</source>
        <translation>option inconnue «&#xa0;%1&#xa0;»</translation>
    </message>
</context>
<context>
    <name>CKestrinView</name>
    <message>
        <location filename="../src/view/CKestrinView.cpp" line="+73"/>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Locked</source>
        <translation>Verrouillée</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Sorting the notes by %1</source>
        <translation>Tri des notes par %1</translation>
    </message>
    <message>
        <location filename="../src/view/CKestrinViewNotes.cpp" line="+114"/>
        <source>Authorization failed!</source>
        <translation>Échec de l&apos;autorisation&#xa0;!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <location filename="../src/view/CKestrinViewSearch.cpp" line="+46"/>
        <source>Searching the notes</source>
        <translation>Recherche dans les notes</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>No matching items found!</source>
        <translation>Aucun élément correspondant trouvé&#xa0;!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location filename="../src/view/CKestrinView.cpp" line="+19"/>
        <source>Sorted by %1</source>
        <translation>Trié par %1</translation>
    </message>
    <message>
        <location filename="../src/view/CKestrinViewNotes.cpp" line="-32"/>
        <source>Note &quot;%1&quot; deleted. No notes left.</source>
        <translation>Note « %1 » supprimée. Plus aucune note.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Note &quot;%1&quot; deleted. &quot;%2&quot; is selected.</source>
        <translation>Note « %1 » supprimée. « %2 » est sélectionnée.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Note &quot;%1&quot; locked.</source>
        <translation>Note « %1 » verrouillée.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Note &quot;%1&quot; unlocked.</source>
        <translation>Note « %1 » déverrouillée.</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <location filename="../src/app/CMainFrame.cpp" line="+58"/>
        <source>Kestrin</source>
        <translation>Kestrin</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>&amp;New Note...</source>
        <translation>&amp;Nouvelle note...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Create a new note</source>
        <translation>Créer une nouvelle note</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>New Note</source>
        <translation>Nouvelle note</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Open Note...</source>
        <translation>&amp;Ouvrir une note...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Open an existing note</source>
        <translation>Ouvrir une note existante</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Open Note</source>
        <translation>Ouvrir une note</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save the active document</source>
        <translation>Enregistrer le document actif</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Quit the application; prompts to save documents</source>
        <translation>Quitter l&apos;application&#xa0;; propose d&apos;enregistrer les documents</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Delete the selection</source>
        <translation>Supprimer la sélection</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Find...</source>
        <translation>&amp;Rechercher...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Find the specified text</source>
        <translation>Rechercher le texte indiqué</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Find &amp;Next</source>
        <translation>Rechercher le s&amp;uivant</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Find the next occurrence of the specified text</source>
        <translation>Rechercher l&apos;occurrence suivante du texte indiqué</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find Next</source>
        <translation>Rechercher le suivant</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Edit Category List...</source>
        <translation>Modifier la liste des &amp;catégories...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add/Remove categories from category list</source>
        <translation>Ajouter ou retirer des catégories de la liste des catégories</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit Category List</source>
        <translation>Modifier la liste des catégories</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Change &amp;Password...</source>
        <translation>Changer le &amp;mot de passe...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Change the user password</source>
        <translation>Changer le mot de passe de l&apos;utilisateur</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Password</source>
        <translation>Changer le mot de passe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Lock/Unlock Note...</source>
        <translation>&amp;Verrouiller/déverrouiller la note...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Lock or unlock a note with a password</source>
        <translation>Verrouiller ou déverrouiller une note avec un mot de passe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lock/Unlock Note</source>
        <translation>Verrouiller/déverrouiller la note</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;About Kestrin...</source>
        <translation>À &amp;propos de Kestrin...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display program information, version number and copyright</source>
        <translation>Afficher les informations sur le programme, le numéro de version et le copyright</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Could not keep the window&apos;s size and place in %1: %2</source>
        <translation>Impossible de conserver la taille et la position de la fenêtre dans %1&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Saving %1</source>
        <translation>Enregistrement de %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Could not save %1: %2</source>
        <translation>Impossible d&apos;enregistrer %1&#xa0;: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>In %1, everything from byte %2 to the end of the file comes after the notes, and Kestrin does not read it. It is not lost: before a save first replaces the file, Kestrin keeps the file as it is now in a copy beside it and says where.</source>
        <translation>Dans %1, tout ce qui va de l&apos;octet %2 à la fin du fichier suit les notes, et Kestrin ne le lit pas. Rien n&apos;est perdu&#xa0;: avant qu&apos;un enregistrement ne remplace le fichier pour la première fois, Kestrin le conserve tel qu&apos;il est maintenant dans une copie à côté et indique où.</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Your changes are kept and the file on disk is unchanged.</source>
        <translation>Vos modifications sont conservées et le fichier sur le disque n&apos;a pas changé.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keep Both</source>
        <translation>Garder les deux</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Another program has changed %1 since it was read.

Replace it with the notes shown here, or keep both: leave it as it is and save these notes as %2?</source>
        <translation>Un autre programme a modifié %1 depuis sa lecture.

Le remplacer par les notes affichées ici, ou garder les deux&#xa0;: le laisser tel quel et enregistrer ces notes sous %2&#xa0;?</translation>
    </message>
</context>
<context>
    <name>CNewFile</name>
    <message>
        <location filename="../src/core/CNewFile.cpp" line="+109"/>
        <source>the folder %1 could not be flushed to disk (%2)</source>
        <translation>le dossier %1 n&apos;a pas pu être écrit sur le disque (%2)</translation>
    </message>
</context>
<context>
    <name>CNoteDlg</name>
    <message>
        <location filename="../src/dialogs/CNoteDlg.ui" line="+6"/>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+22"/>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+22"/>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
</context>
<context>
    <name>CNoteListModel</name>
    <message>
        <location filename="../src/view/CNoteListModel.cpp" line="+12"/>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Time</source>
        <translation>Date</translation>
    </message>
</context>
<context>
    <name>CProfileFile</name>
    <message>
        <location filename="../src/core/CProfileFile.cpp" line="+303"/>
        <source>it is larger than %1 bytes, too large for a settings file</source>
        <translation>il dépasse %1 octets, ce qui est trop pour un fichier de configuration</translation>
    </message>
    <message>
        <location line="-46"/>
        <source>line %1 names %2 but is not written %2=value</source>
        <translation>la ligne %1 nomme %2 mais n&apos;est pas écrite %2=valeur</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>line %1 holds %2 outside section [%3]</source>
        <translation>la ligne %1 contient %2 hors de la section [%3]</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>a value cannot hold a line break</source>
        <translation>une valeur ne peut pas contenir de saut de ligne</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>it would grow larger than %1 bytes, too large for a settings file</source>
        <translation>il dépasserait %1 octets, ce qui est trop pour un fichier de configuration</translation>
    </message>
    <message>
        <location line="-235"/>
        <source>line %1 holds a blank inside the name &quot;%2&quot;</source>
        <translation>la ligne %1 contient une espace ou une tabulation dans le nom «&#xa0;%2&#xa0;»</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>line %1 holds %2 in a name, where only visible ASCII characters are read</source>
        <translation>la ligne %1 contient %2 dans un nom, où seuls les caractères ASCII visibles sont lus</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>line %1 holds %2, a line break other than CR or LF</source>
        <translation>la ligne %1 contient %2, un saut de ligne autre que CR ou LF</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>line %1 is neither [section] nor entry=value</source>
        <translation>la ligne %1 n&apos;est ni [section] ni entrée=valeur</translation>
    </message>
</context>
<context>
    <name>CProfileText</name>
    <message>
        <location filename="../src/core/CProfileText.cpp" line="+48"/>
        <source>it is not UTF-8 text, nor UTF-16 with a byte-order mark</source>
        <translation>ce n&apos;est ni du texte UTF-8 ni de l&apos;UTF-16 avec indicateur d&apos;ordre des octets</translation>
    </message>
</context>
<context>
    <name>CRuntimeFolder</name>
    <message>
        <location filename="../src/app/CRuntimeFolder.cpp" line="+45"/>
        <source>no usable runtime folder among %1 (it must be a folder of this user&apos;s that nobody else may write to)</source>
        <translation>aucun dossier d&apos;exécution utilisable parmi %1 (il doit appartenir à cet utilisateur, et personne d&apos;autre ne doit pouvoir y écrire)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1; using %2</source>
        <translation>%1&#xa0;; utilisation de %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, and %2 is not a private folder of this user&apos;s</source>
        <translation>%1, et %2 n&apos;est pas un dossier privé de cet utilisateur</translation>
    </message>
</context>
<context>
    <name>CSaveFile</name>
    <message>
        <location filename="../src/core/CSaveFile.cpp" line="+74"/>
        <source>the folder %1 could not be flushed to disk (%2)</source>
        <translation>le dossier %1 n&apos;a pas pu être écrit sur le disque (%2)</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>its owner, group and permissions could not be kept (%1), so it was left as it was</source>
        <translation>son propriétaire, son groupe et ses droits n&apos;ont pas pu être conservés (%1), il a donc été laissé tel quel</translation>
    </message>
</context>
<context>
    <name>CSingleInstance</name>
    <message>
        <location filename="../src/app/CSingleInstance.cpp" line="+115"/>
        <source>there is no private folder for its socket</source>
        <translation>il n&apos;y a pas de dossier privé pour son socket</translation>
    </message>
</context>
<context>
    <name>CUnlockNoteDlg</name>
    <message>
        <location filename="../src/dialogs/CUnlockNoteDlg.ui" line="+6"/>
        <source>Unlock Note</source>
        <translation>Déverrouiller la note</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+19"/>
        <source>Enter password to unlock note</source>
        <translation>Saisissez le mot de passe pour déverrouiller la note</translation>
    </message>
</context>
<context>
    <name>CUserPassword</name>
    <message>
        <location filename="../src/store/CUserPassword.cpp" line="+72"/>
        <source>Deleting that line makes the password empty again.</source>
        <translation>Supprimer cette ligne rend le mot de passe de nouveau vide.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The settings file %1 cannot be read: %2.</source>
        <translation>Le fichier de configuration %1 ne peut pas être lu&#xa0;: %2.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>In the settings file %1, %2. </source>
        <translation>Dans le fichier de configuration %1, %2. </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The Password entry in section [Prefs] of %1 holds no password hash. </source>
        <translation>L&apos;entrée Password de la section [Prefs] de %1 ne contient pas d&apos;empreinte de mot de passe. </translation>
    </message>
</context>
<context>
    <name>PrivateFolder</name>
    <message>
        <location filename="../src/core/PrivateFolder.cpp" line="+67"/>
        <source>the folder %1 could not be made: %2</source>
        <translation>le dossier %1 n&apos;a pas pu être créé : %2</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <location filename="../src/core/RegularFile.cpp" line="+24"/>
        <source>a folder</source>
        <translation>un dossier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a FIFO</source>
        <translation>un FIFO</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a character device</source>
        <translation>un périphérique caractère</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a block device</source>
        <translation>un périphérique bloc</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not a file</source>
        <translation>pas un fichier</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is %1, not a regular file</source>
        <translation>c&apos;est %1, pas un fichier ordinaire</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>it is a link to %1, which does not exist</source>
        <translation>c&apos;est un lien vers %1, qui n&apos;existe pas</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>it is a link to %1, which is %2, not a regular file</source>
        <translation>c&apos;est un lien vers %1, qui est %2, pas un fichier ordinaire</translation>
    </message>
</context>
</TS>
