<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CAboutBox</name>
    <message>
        <location filename="../src/dialogs/CAboutBox.ui" line="+6"/>
        <source>About Kestrin</source>
        <translation>Über Kestrin</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>A note keeper for the Linux desktop</source>
        <translation>Eine Notizverwaltung für den Linux-Desktop</translation>
    </message>
    <message>
        <location filename="../src/dialogs/CAboutBox.cpp" line="+19"/>
        <source>Kestrin Version %1</source>
        <translation>Kestrin, Version %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Release %1 · © 2026 Wrenfield</source>
        <translation>Ausgabe %1 · © 2026 Wrenfield</translation>
    </message>
</context>
<context>
    <name>CArchive</name>
    <message>
        <location filename="../src/core/CArchive.cpp" line="+96"/>
        <source>read error: %1</source>
        <translation>Lesefehler: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+181"/>
        <source>file ends early</source>
        <translation>die Datei endet zu früh</translation>
    </message>
    <message>
        <location line="-169"/>
        <source>cannot write: %1</source>
        <translation>Schreiben nicht möglich: %1</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>%1 entries are more than the %2 a list may hold, so the file could not be read back</source>
        <translation>%1 Einträge sind mehr als die %2, die eine Liste fassen darf, daher ließe sich die Datei nicht wieder lesen</translation>
    </message>
    <message>
        <location line="+157"/>
        <source>count of %1 entries is more than the %2 a list may hold</source>
        <translation>die Anzahl von %1 Einträgen ist größer als die %2, die eine Liste fassen darf</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>count of %1 entries is more than the %2 bytes that follow can hold</source>
        <translation>die Anzahl von %1 Einträgen ist größer, als die folgenden %2 Byte fassen können</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>text of %1 characters is longer than the %2 bytes that follow</source>
        <translation>ein Text von %1 Zeichen ist länger als die folgenden %2 Byte</translation>
    </message>
    <message>
        <location line="+63"/>
        <source>text of %1 characters is longer than the %2 a text may hold</source>
        <translation>ein Text von %1 Zeichen ist länger als die %2, die ein Text haben darf</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>too many objects</source>
        <translation>zu viele Objekte</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>class name of %1 bytes is too long</source>
        <translation>ein Klassenname von %1 Byte ist zu lang</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>unknown class &quot;%1&quot;</source>
        <translation>unbekannte Klasse „%1“</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>class %1 has schema %2, not %3</source>
        <translation>die Klasse %1 hat das Schema %2, nicht %3</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>object reference %1 names nothing</source>
        <translation>der Objektverweis %1 benennt nichts</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>object reference %1 names a class</source>
        <translation>der Objektverweis %1 benennt eine Klasse</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>entry refers back to object %1, which is already in the list</source>
        <translation>der Eintrag verweist zurück auf Objekt %1, das schon in der Liste steht</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>class index %1 names nothing</source>
        <translation>der Klassenindex %1 benennt nichts</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>class index %1 names an object</source>
        <translation>der Klassenindex %1 benennt ein Objekt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>class %1 where %2 was expected</source>
        <translation>Klasse %1, wo %2 erwartet wurde</translation>
    </message>
</context>
<context>
    <name>CArchiveException</name>
    <message>
        <location filename="../src/core/CArchiveException.cpp" line="+17"/>
        <source>%1 at byte %2</source>
        <translation>%1 bei Byte %2</translation>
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
        <translation>Bitte geben Sie höchstens %1 Zeichen ein.</translation>
    </message>
</context>
<context>
    <name>CCategoryListDlg</name>
    <message>
        <location filename="../src/dialogs/CCategoryListDlg.ui" line="+6"/>
        <source>Edit Category List</source>
        <translation>Kategorieliste bearbeiten</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Category name</source>
        <translation>Kategoriename</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
</context>
<context>
    <name>CChangePasswordDlg</name>
    <message>
        <location filename="../src/dialogs/CChangePasswordDlg.ui" line="+6"/>
        <source>Change Password</source>
        <translation>Kennwort ändern</translation>
    </message>
    <message>
        <location line="+15"/>
        <location line="+22"/>
        <source>Old Password</source>
        <translation>Altes Kennwort</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+22"/>
        <source>New Password</source>
        <translation>Neues Kennwort</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+22"/>
        <source>Re-enter New</source>
        <translation>Neues wiederholen</translation>
    </message>
    <message>
        <location filename="../src/dialogs/CChangePasswordDlg.cpp" line="+46"/>
        <source>Error occurred during validation</source>
        <translation>Bei der Prüfung ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+6"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="-2"/>
        <source>The new password could not be saved in %1: %2
The password has not changed.</source>
        <translation>Das neue Kennwort konnte nicht in %1 gespeichert werden: %2
Das Kennwort wurde nicht geändert.</translation>
    </message>
</context>
<context>
    <name>CColumnHeaderAccessible</name>
    <message>
        <location filename="../src/view/CColumnHeaderAccessible.cpp" line="+35"/>
        <source>Sorted ascending</source>
        <translation>Aufsteigend sortiert</translation>
    </message>
</context>
<context>
    <name>CCommandBar</name>
    <message>
        <location filename="../src/ui/CCommandBar.cpp" line="+46"/>
        <location line="+1"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>CDataFile</name>
    <message>
        <location filename="../src/core/CDataFile.cpp" line="+38"/>
        <source>there is not enough memory to read it</source>
        <translation>zum Lesen ist nicht genug Speicher frei</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>another program changed the file after it was read</source>
        <translation>ein anderes Programm hat die Datei geändert, nachdem sie gelesen wurde</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Another program changed %1, so it was left as it is; these notes were saved as %2.</source>
        <translation>Ein anderes Programm hat %1 geändert, daher blieb die Datei, wie sie ist; diese Notizen wurden als %2 gespeichert.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>In %1, everything from byte %2 on came after the notes, and Kestrin does not read it; the file as it was is kept as %3.</source>
        <translation>In %1 stand ab Byte %2 noch etwas nach den Notizen, das Kestrin nicht liest; die Datei wurde so, wie sie war, als %3 aufbewahrt.</translation>
    </message>
    <message>
        <location line="+62"/>
        <source>it holds bytes after its notes, and the copy that keeps them could not be made: %1</source>
        <translation>sie enthält Bytes nach ihren Notizen, und die Kopie, die sie aufbewahrt, konnte nicht angelegt werden: %1</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>%1 was written, but %2, so the new contents may not survive a power loss.</source>
        <translation>%1 wurde geschrieben, aber %2, daher übersteht der neue Inhalt einen Stromausfall womöglich nicht.</translation>
    </message>
</context>
<context>
    <name>CDataFileLock</name>
    <message>
        <location filename="../src/core/CDataFileLock.cpp" line="+287"/>
        <source>the new file cannot be locked against other programs (%1)</source>
        <translation>die neue Datei kann nicht gegen andere Programme gesperrt werden (%1)</translation>
    </message>
    <message>
        <location line="-100"/>
        <source>%1: it is removed as soon as it is made</source>
        <translation>%1: sie wird entfernt, sobald sie angelegt ist</translation>
    </message>
    <message>
        <location line="+118"/>
        <source>Another program</source>
        <translation>Ein anderes Programm</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (process %2)</source>
        <translation>%1 (Prozess %2)</translation>
    </message>
</context>
<context>
    <name>CFindDlg</name>
    <message>
        <location filename="../src/dialogs/CFindDlg.ui" line="+6"/>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+22"/>
        <source>Search for:</source>
        <translation>Suchen nach:</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Match case</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Search titles only</source>
        <translation>Nur Titel durchsuchen</translation>
    </message>
</context>
<context>
    <name>CHandOverServer</name>
    <message>
        <location filename="../src/app/CHandOverServer.cpp" line="+92"/>
        <source>%1: the path is too long for a socket</source>
        <translation>%1: der Pfad ist zu lang für einen Socket</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1: something other than a socket is in its place</source>
        <translation>%1: an seiner Stelle steht etwas anderes als ein Socket</translation>
    </message>
</context>
<context>
    <name>CKestrinApp</name>
    <message>
        <location filename="../src/app/CKestrinApp.cpp" line="+96"/>
        <source>Cannot read the settings file %1: %2</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The setting InstlDir in section [Settings] of %1 cannot be read: %2</source>
        <translation>Die Einstellung InstlDir im Abschnitt [Settings] von %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The setting InstlDir in section [Settings] of %1 names the relative folder &quot;%2&quot;; it must begin with / or ~/.</source>
        <translation>Die Einstellung InstlDir im Abschnitt [Settings] von %1 nennt den relativen Ordner „%2“; er muss mit / oder ~/ beginnen.</translation>
    </message>
    <message>
        <location line="-6"/>
        <location line="+40"/>
        <location line="+30"/>
        <source>Cannot open the data file %1: %2</source>
        <translation>Die Datendatei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Opening %1</source>
        <translation>%1 wird geöffnet</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Kestrin: %1</source>
        <translation>Kestrin: %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Kestrin: a later start on %1 cannot bring this window forward: %2</source>
        <translation>Kestrin: ein späterer Start mit %1 kann dieses Fenster nicht nach vorn holen: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 already has %2 open but does not answer. Close that window, or end that process, and start again.</source>
        <translation>%1 hat %2 bereits geöffnet, antwortet aber nicht. Schließen Sie dieses Fenster oder beenden Sie diesen Prozess und starten Sie erneut.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 is using %2. Start Kestrin again once it has finished.</source>
        <translation>%1 verwendet %2. Starten Sie Kestrin erneut, sobald es fertig ist.</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Kestrin: no lock file beside %1 can say that this window has it: %2</source>
        <translation>Kestrin: Keine Sperrdatei neben %1 kann angeben, dass dieses Fenster sie geöffnet hat: %2</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1 already has %2 open. Switch to its window, or close it and start again.</source>
        <translation>%1 hat %2 bereits geöffnet. Wechseln Sie zu dessen Fenster, oder schließen Sie es und starten Sie erneut.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Kestrin cannot make sure that it alone has %1 open: %2</source>
        <translation>Kestrin kann nicht sicherstellen, dass kein zweites Kestrin %1 öffnet: %2</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Your notes were saved as %1 instead; %2 is unchanged.</source>
        <translation>Ihre Notizen wurden stattdessen als %1 gespeichert; %2 ist unverändert.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Your notes could not be saved elsewhere either (%1), so your changes are lost.</source>
        <translation>Ihre Notizen konnten auch anderswo nicht gespeichert werden (%1), daher sind Ihre Änderungen verloren.</translation>
    </message>
    <message>
        <location line="-180"/>
        <source>The folder %1 in %2 is not named in UTF-8, so Kestrin cannot reach it. Rename the folder, or set %2 to a folder named in UTF-8.</source>
        <translation>Der Ordner %1 in %2 hat keinen Namen in UTF-8, daher kann Kestrin ihn nicht erreichen. Benennen Sie den Ordner um oder setzen Sie %2 auf einen Ordner mit einem Namen in UTF-8.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>The setting InstlDir in section [Settings] of %1 holds characters that no folder name can hold.</source>
        <translation>Die Einstellung InstlDir im Abschnitt [Settings] von %1 enthält Zeichen, die kein Ordnername enthalten kann.</translation>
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
        <translation>Kestrin verwahrt kurze Notizen nach Titel und Kategorie in einer
Datendatei, $XDG_DATA_HOME/Wrenfield/Kestrin/kestrin.dat. Die Optionen
von Qt (-platform, -style, ...) werden angenommen; Argumente, die keine
Optionen sind, haben keine Wirkung.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Displays this help and exits.</source>
        <translation>Zeigt diese Hilfe an und beendet das Programm.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>unknown option &quot;%1&quot;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
</context>
<context>
    <name>CKestrinView</name>
    <message>
        <location filename="../src/view/CKestrinView.cpp" line="+73"/>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Locked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>Sorting the notes by %1</source>
        <translation>Die Notizen werden nach %1 sortiert</translation>
    </message>
    <message>
        <location filename="../src/view/CKestrinViewNotes.cpp" line="+114"/>
        <source>Authorization failed!</source>
        <translation>Autorisierung fehlgeschlagen!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location filename="../src/view/CKestrinViewSearch.cpp" line="+46"/>
        <source>Searching the notes</source>
        <translation>Die Notizen werden durchsucht</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>No matching items found!</source>
        <translation>Keine passenden Einträge gefunden!</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location filename="../src/view/CKestrinView.cpp" line="+19"/>
        <source>Sorted by %1</source>
        <translation>Sortiert nach %1</translation>
    </message>
    <message>
        <location filename="../src/view/CKestrinViewNotes.cpp" line="-32"/>
        <source>Note &quot;%1&quot; deleted. No notes left.</source>
        <translation>Notiz „%1“ gelöscht. Keine Notizen mehr.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Note &quot;%1&quot; deleted. &quot;%2&quot; is selected.</source>
        <translation>Notiz „%1“ gelöscht. „%2“ ist ausgewählt.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Note &quot;%1&quot; locked.</source>
        <translation>Notiz „%1“ gesperrt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Note &quot;%1&quot; unlocked.</source>
        <translation>Notiz „%1“ entsperrt.</translation>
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
        <translation>&amp;Neue Notiz...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Create a new note</source>
        <translation>Eine neue Notiz anlegen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>New Note</source>
        <translation>Neue Notiz</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Open Note...</source>
        <translation>Notiz ö&amp;ffnen...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Open an existing note</source>
        <translation>Eine vorhandene Notiz öffnen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Open Note</source>
        <translation>Notiz öffnen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save the active document</source>
        <translation>Das aktive Dokument speichern</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Quit the application; prompts to save documents</source>
        <translation>Das Programm beenden; fragt, ob Dokumente gespeichert werden sollen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Delete the selection</source>
        <translation>Die Auswahl löschen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Find the specified text</source>
        <translation>Den angegebenen Text suchen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Find the next occurrence of the specified text</source>
        <translation>Das nächste Vorkommen des angegebenen Textes suchen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Find Next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Edit Category List...</source>
        <translation>&amp;Kategorieliste bearbeiten...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add/Remove categories from category list</source>
        <translation>Kategorien zur Kategorieliste hinzufügen oder daraus entfernen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Edit Category List</source>
        <translation>Kategorieliste bearbeiten</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Change &amp;Password...</source>
        <translation>Kennwort &amp;ändern...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Change the user password</source>
        <translation>Das Benutzerkennwort ändern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Change Password</source>
        <translation>Kennwort ändern</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Lock/Unlock Note...</source>
        <translation>Notiz s&amp;perren/entsperren...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Lock or unlock a note with a password</source>
        <translation>Eine Notiz mit einem Kennwort sperren oder entsperren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lock/Unlock Note</source>
        <translation>Notiz sperren/entsperren</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;About Kestrin...</source>
        <translation>&amp;Über Kestrin...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Display program information, version number and copyright</source>
        <translation>Programminformationen, Versionsnummer und Copyright anzeigen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>Could not keep the window&apos;s size and place in %1: %2</source>
        <translation>Größe und Lage des Fensters konnten nicht in %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>Saving %1</source>
        <translation>%1 wird gespeichert</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Could not save %1: %2</source>
        <translation>%1 konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>In %1, everything from byte %2 to the end of the file comes after the notes, and Kestrin does not read it. It is not lost: before a save first replaces the file, Kestrin keeps the file as it is now in a copy beside it and says where.</source>
        <translation>In %1 steht ab Byte %2 bis zum Ende der Datei etwas nach den Notizen, das Kestrin nicht liest. Es geht nicht verloren: Bevor die Datei zum ersten Mal durch Speichern ersetzt wird, bewahrt Kestrin sie so, wie sie jetzt ist, als Kopie daneben auf und sagt, wo.</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>Your changes are kept and the file on disk is unchanged.</source>
        <translation>Ihre Änderungen bleiben erhalten, und die Datei auf dem Datenträger ist unverändert.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Keep Both</source>
        <translation>Beide behalten</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Another program has changed %1 since it was read.

Replace it with the notes shown here, or keep both: leave it as it is and save these notes as %2?</source>
        <translation>Ein anderes Programm hat %1 geändert, seit die Datei gelesen wurde.

Soll sie durch die hier gezeigten Notizen ersetzt werden, oder sollen beide bleiben: die Datei, wie sie ist, und diese Notizen als %2?</translation>
    </message>
</context>
<context>
    <name>CNewFile</name>
    <message>
        <location filename="../src/core/CNewFile.cpp" line="+109"/>
        <source>the folder %1 could not be flushed to disk (%2)</source>
        <translation>der Ordner %1 konnte nicht auf den Datenträger geschrieben werden (%2)</translation>
    </message>
</context>
<context>
    <name>CNoteDlg</name>
    <message>
        <location filename="../src/dialogs/CNoteDlg.ui" line="+6"/>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+22"/>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+22"/>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Text</source>
        <translation>Inhalt</translation>
    </message>
</context>
<context>
    <name>CNoteListModel</name>
    <message>
        <location filename="../src/view/CNoteListModel.cpp" line="+12"/>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
</context>
<context>
    <name>CProfileFile</name>
    <message>
        <location filename="../src/core/CProfileFile.cpp" line="+303"/>
        <source>it is larger than %1 bytes, too large for a settings file</source>
        <translation>sie ist größer als %1 Byte und damit zu groß für eine Einstellungsdatei</translation>
    </message>
    <message>
        <location line="-46"/>
        <source>line %1 names %2 but is not written %2=value</source>
        <translation>Zeile %1 nennt %2, ist aber nicht als %2=Wert geschrieben</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>line %1 holds %2 outside section [%3]</source>
        <translation>Zeile %1 enthält %2 außerhalb des Abschnitts [%3]</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>a value cannot hold a line break</source>
        <translation>ein Wert kann keinen Zeilenumbruch enthalten</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>it would grow larger than %1 bytes, too large for a settings file</source>
        <translation>sie würde größer als %1 Byte und damit zu groß für eine Einstellungsdatei werden</translation>
    </message>
    <message>
        <location line="-235"/>
        <source>line %1 holds a blank inside the name &quot;%2&quot;</source>
        <translation>Zeile %1 enthält ein Leer- oder Tabulatorzeichen im Namen „%2“</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>line %1 holds %2 in a name, where only visible ASCII characters are read</source>
        <translation>Zeile %1 enthält %2 in einem Namen, in dem nur sichtbare ASCII-Zeichen gelesen werden</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>line %1 holds %2, a line break other than CR or LF</source>
        <translation>Zeile %1 enthält %2, einen anderen Zeilenumbruch als CR oder LF</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>line %1 is neither [section] nor entry=value</source>
        <translation>Zeile %1 ist weder [Abschnitt] noch Eintrag=Wert</translation>
    </message>
</context>
<context>
    <name>CProfileText</name>
    <message>
        <location filename="../src/core/CProfileText.cpp" line="+48"/>
        <source>it is not UTF-8 text, nor UTF-16 with a byte-order mark</source>
        <translation>sie ist weder UTF-8-Text noch UTF-16 mit Byte-Order-Mark</translation>
    </message>
</context>
<context>
    <name>CRuntimeFolder</name>
    <message>
        <location filename="../src/app/CRuntimeFolder.cpp" line="+45"/>
        <source>no usable runtime folder among %1 (it must be a folder of this user&apos;s that nobody else may write to)</source>
        <translation>kein brauchbarer Laufzeitordner unter %1 (es muss ein Ordner dieses Benutzers sein, in den niemand sonst schreiben darf)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>%1; using %2</source>
        <translation>%1; %2 wird verwendet</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1, and %2 is not a private folder of this user&apos;s</source>
        <translation>%1, und %2 ist kein privater Ordner dieses Benutzers</translation>
    </message>
</context>
<context>
    <name>CSaveFile</name>
    <message>
        <location filename="../src/core/CSaveFile.cpp" line="+74"/>
        <source>the folder %1 could not be flushed to disk (%2)</source>
        <translation>der Ordner %1 konnte nicht auf den Datenträger geschrieben werden (%2)</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>its owner, group and permissions could not be kept (%1), so it was left as it was</source>
        <translation>Besitzer, Gruppe und Zugriffsrechte konnten nicht beibehalten werden (%1), daher blieb sie unverändert</translation>
    </message>
</context>
<context>
    <name>CSingleInstance</name>
    <message>
        <location filename="../src/app/CSingleInstance.cpp" line="+115"/>
        <source>there is no private folder for its socket</source>
        <translation>für seinen Socket gibt es keinen privaten Ordner</translation>
    </message>
</context>
<context>
    <name>CUnlockNoteDlg</name>
    <message>
        <location filename="../src/dialogs/CUnlockNoteDlg.ui" line="+6"/>
        <source>Unlock Note</source>
        <translation>Notiz entsperren</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+19"/>
        <source>Enter password to unlock note</source>
        <translation>Kennwort zum Entsperren der Notiz eingeben</translation>
    </message>
</context>
<context>
    <name>CUserPassword</name>
    <message>
        <location filename="../src/store/CUserPassword.cpp" line="+72"/>
        <source>Deleting that line makes the password empty again.</source>
        <translation>Wird diese Zeile gelöscht, ist das Kennwort wieder leer.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The settings file %1 cannot be read: %2.</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>In the settings file %1, %2. </source>
        <translation>In der Einstellungsdatei %1: %2. </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The Password entry in section [Prefs] of %1 holds no password hash. </source>
        <translation>Der Eintrag Password im Abschnitt [Prefs] von %1 enthält keinen Kennwort-Hash. </translation>
    </message>
</context>
<context>
    <name>PrivateFolder</name>
    <message>
        <location filename="../src/core/PrivateFolder.cpp" line="+67"/>
        <source>the folder %1 could not be made: %2</source>
        <translation>der Ordner %1 konnte nicht angelegt werden: %2</translation>
    </message>
</context>
<context>
    <name>RegularFile</name>
    <message>
        <location filename="../src/core/RegularFile.cpp" line="+24"/>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a FIFO</source>
        <translation>ein FIFO</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a character device</source>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a block device</source>
        <translation>ein blockorientiertes Gerät</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not a file</source>
        <translation>keine Datei</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>it is %1, not a regular file</source>
        <translation>es ist %1, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>it is a link to %1, which does not exist</source>
        <translation>es ist ein Verweis auf %1, das es nicht gibt</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>it is a link to %1, which is %2, not a regular file</source>
        <translation>es ist ein Verweis auf %1, das %2 ist, keine gewöhnliche Datei</translation>
    </message>
</context>
</TS>
