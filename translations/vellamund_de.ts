<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>vlm::About</name>
    <message>
        <source>Vellamund is written and maintained by the Vellamund developers.</source>
        <translation>Vellamund wird von den Vellamund-Entwicklern geschrieben und gepflegt.</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 The Vellamund developers. Free software under the MIT licence.</source>
        <translation>Copyright (C) 2026 Die Vellamund-Entwickler. Freie Software unter der MIT-Lizenz.</translation>
    </message>
    <message>
        <source>Thanks to the following people who have playtested VLM V2 and helped make it great:</source>
        <translation>Dank an alle, die VLM V2 in ihren Spielen getestet und großartig gemacht haben:</translation>
    </message>
    <message>
        <source>The members of our playtesting groups, whose games, reports and patience shaped this release.</source>
        <translation>Die Mitglieder unserer Testspielgruppen, deren Partien, Berichte und Geduld diese Version geprägt haben.</translation>
    </message>
    <message>
        <source>VLM V2 Credits...</source>
        <translation>VLM V2 Danksagung...</translation>
    </message>
</context>
<context>
    <name>vlm::CombineCommand</name>
    <message>
        <source>Cannot Continue</source>
        <translation>Fortfahren nicht möglich</translation>
    </message>
    <message>
        <source>You must select 2 or more related files in order to create<byte value="xd"/>
a nested selection to them.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Wählen Sie 2 oder mehr zusammengehörige Dateien, um daraus<byte value="xd"/>
eine verschachtelte Auswahl zu erstellen.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Cannot Combine</source>
        <translation>Zusammenfassen nicht möglich</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot; holds a line break, so a Combine file cannot name it. Nothing was written.</source>
        <translation>Der Dateiname „%1“ enthält einen Zeilenumbruch, daher kann eine Combine-Datei ihn nicht nennen. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>Combine Files</source>
        <translation>Dateien zusammenfassen</translation>
    </message>
    <message>
        <source>Do you want to Combine these %1 text files to form a nested file?</source>
        <translation>Sollen diese %1 Textdateien zu einer verschachtelten Datei zusammengefasst werden?</translation>
    </message>
    <message>
        <source>Enter Filename</source>
        <translation>Dateiname eingeben</translation>
    </message>
    <message>
        <source>Enter a filename to use for the Combine file:</source>
        <translation>Dateiname für die Combine-Datei:</translation>
    </message>
    <message>
        <source>Overwrite File</source>
        <translation>Datei überschreiben</translation>
    </message>
    <message>
        <source>Filename %1 is already in use. Overwrite this file?</source>
        <translation>Der Dateiname %1 ist schon vergeben. Diese Datei überschreiben?</translation>
    </message>
    <message>
        <source>Cannot Save</source>
        <translation>Speichern nicht möglich</translation>
    </message>
    <message>
        <source>The Combine file %1 could not be written: %2.</source>
        <translation>Die Combine-Datei %1 konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Check File</source>
        <translation>Datei prüfen</translation>
    </message>
    <message>
        <source>Notepad will now open the Combine file. If you would like to change the<byte value="xd"/>
probability of using each file, change the 1 at the end of each line to<byte value="xd"/>
the frequency desired.<byte value="xd"/>
<byte value="xd"/>
When done, Save the file. You will then be able to use it for selections.<byte value="xd"/>
<byte value="xd"/>
Please note that for the probabilities to properly match the the numbers<byte value="xd"/>
after each text file in the listing, each of the individual files should<byte value="xd"/>
should have the same total number of selections.</source>
        <translation>Der Editor öffnet jetzt die Combine-Datei. Um die Wahrscheinlichkeit jeder<byte value="xd"/>
Datei zu ändern, ersetzen Sie die 1 am Ende jeder Zeile durch die<byte value="xd"/>
gewünschte Häufigkeit.<byte value="xd"/>
<byte value="xd"/>
Speichern Sie die Datei danach. Dann können Sie sie für Auswahlen nutzen.<byte value="xd"/>
<byte value="xd"/>
Beachten Sie: Damit die Wahrscheinlichkeiten genau den Zahlen hinter jeder<byte value="xd"/>
Textdatei der Liste entsprechen, sollten alle einzelnen Dateien dieselbe<byte value="xd"/>
Gesamtzahl an Auswahlen haben.</translation>
    </message>
</context>
<context>
    <name>vlm::CopyCommand</name>
    <message>
        <source>Not Enough Memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Copying the listing needs more memory than is free, so it was not copied.</source>
        <translation>Die Liste zu kopieren braucht mehr Speicher, als frei ist; sie wurde nicht kopiert.</translation>
    </message>
</context>
<context>
    <name>vlm::EditorCommand</name>
    <message>
        <source>Cannot Open File</source>
        <translation>Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>No program could be started to open the file %1.</source>
        <translation>Es konnte kein Programm gestartet werden, um die Datei %1 zu öffnen.</translation>
    </message>
</context>
<context>
    <name>vlm::HelpWindow</name>
    <message>
        <source>it does not exist</source>
        <translation>sie existiert nicht</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>sie ist keine Datei</translation>
    </message>
    <message>
        <source>it is larger than 16 MB</source>
        <translation>sie ist größer als 16 MB</translation>
    </message>
    <message>
        <source>Cannot Open File</source>
        <translation>Datei kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The file %1 cannot be shown: %2.</source>
        <translation>Die Datei %1 kann nicht angezeigt werden: %2.</translation>
    </message>
    <message>
        <source>%1 - Vellamund Help</source>
        <translation>%1 – Vellamund-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Nicht gefunden</translation>
    </message>
</context>
<context>
    <name>vlm::ListingFile</name>
    <message>
        <source>CSV: item, count, crits (*.csv)</source>
        <translation>CSV: Eintrag, Anzahl, Krits (*.csv)</translation>
    </message>
    <message>
        <source>JSON, as vellamund-roll --json (*.json)</source>
        <translation>JSON, wie vellamund-roll --json (*.json)</translation>
    </message>
    <message>
        <source>Text, as Copy gives it (*.txt)</source>
        <translation>Text, wie „Liste kopieren“ ihn liefert (*.txt)</translation>
    </message>
</context>
<context>
    <name>vlm::LoadTexts</name>
    <message>
        <source> == Nested file consiting of: ===============</source>
        <translation> == Verschachtelte Datei aus: ===============</translation>
    </message>
    <message>
        <source> == Results of nested file: =================</source>
        <translation> == Ergebnis der verschachtelten Datei: =====</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Dateifehler</translation>
    </message>
    <message>
        <source>This file appears to have both Nested and un-nested references.<byte value="xd"/>
<byte value="xd"/>
Please correct the problem before using.</source>
        <translation>Diese Datei scheint verschachtelte und nicht verschachtelte Verweise zu mischen.<byte value="xd"/>
<byte value="xd"/>
Bitte beheben Sie das vor der Verwendung.</translation>
    </message>
    <message>
        <source>File Not Found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source> does not exist, so is being ignored. Correct file to use.</source>
        <translation> existiert nicht und wird übergangen. Bitte die Datei korrigieren.</translation>
    </message>
    <message>
        <source> is looked for in the list&apos;s folder, as </source>
        <translation> wird im Ordner der Liste gesucht, als </translation>
    </message>
    <message>
        <source>, which does not exist, so is being ignored. Correct file to use.</source>
        <translation>, das nicht existiert und daher übergangen wird. Bitte die Datei korrigieren.</translation>
    </message>
    <message>
        <source>File Too Large</source>
        <translation>Datei zu groß</translation>
    </message>
    <message>
        <source> is larger than 256 MB, so is being ignored.</source>
        <translation> ist größer als 256 MB und wird übergangen.</translation>
    </message>
    <message>
        <source>Too Many Items</source>
        <translation>Zu viele Einträge</translation>
    </message>
    <message>
        <source>This list has more than 1,000,000 items.<byte value="xd"/>
<byte value="xd"/>
The first 1,000,000 have been loaded; the rest were left out.</source>
        <translation>Diese Liste hat mehr als 1.000.000 Einträge.<byte value="xd"/>
<byte value="xd"/>
Die ersten 1.000.000 wurden geladen, der Rest wurde weggelassen.</translation>
    </message>
    <message>
        <source>Frequency Clamped</source>
        <translation>Häufigkeit begrenzt</translation>
    </message>
    <message>
        <source>: a frequency beyond 32 bits counts as 2147483647 (-2147483648 below zero), and so does any other.</source>
        <translation>: Eine Häufigkeit über 32 Bit zählt als 2147483647 (unter null als -2147483648), ebenso jede weitere.</translation>
    </message>
    <message>
        <source>Not Enough Memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <source> needs more memory than is free, so it was not loaded.</source>
        <translation> braucht mehr Speicher, als frei ist, und wurde nicht geladen.</translation>
    </message>
    <message>
        <source>% loaded)</source>
        <translation>&#xa0;% geladen)</translation>
    </message>
    <message>
        <source>% done)</source>
        <translation>&#xa0;% fertig)</translation>
    </message>
    <message>
        <source>, line </source>
        <translation>, Zeile </translation>
    </message>
</context>
<context>
    <name>vlm::OddsModel</name>
    <message>
        <source>Item</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Chance</source>
        <translation>Chance</translation>
    </message>
    <message>
        <source>Expected in %1</source>
        <translation>Erwartet bei %1</translation>
    </message>
</context>
<context>
    <name>vlm::OddsWindow</name>
    <message>
        <source>Odds</source>
        <translation>Chancen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Odds - %1</source>
        <translation>Chancen – %1</translation>
    </message>
    <message>
        <source>Total (%1 items)    %2    %3</source>
        <translation>Gesamt (%1 Einträge)    %2    %3</translation>
    </message>
    <message>
        <source>Not Enough Memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Copying the odds needs more memory than is free, so they were not copied.</source>
        <translation>Die Chancen zu kopieren braucht mehr Speicher, als frei ist; sie wurden nicht kopiert.</translation>
    </message>
</context>
<context>
    <name>vlm::PrintCommand</name>
    <message>
        <source>the file %1 could not be written</source>
        <translation>die Datei %1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the printer did not accept the job</source>
        <translation>der Drucker hat den Auftrag nicht angenommen</translation>
    </message>
    <message>
        <source>the printer %1 did not accept the job</source>
        <translation>der Drucker %1 hat den Auftrag nicht angenommen</translation>
    </message>
    <message>
        <source>No printer is available, so nothing was printed.</source>
        <translation>Kein Drucker verfügbar, daher wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>Nothing was printed: %1.</source>
        <translation>Es wurde nichts gedruckt: %1.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Result of %1 using</source>
        <translation>Ergebnis von %1 aus</translation>
    </message>
    <message>
        <source>Not Enough Memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Printing the listing needs more memory than is free, so nothing was printed.</source>
        <translation>Die Liste zu drucken braucht mehr Speicher, als frei ist; es wurde nichts gedruckt.</translation>
    </message>
</context>
<context>
    <name>vlm::ProgramOptions</name>
    <message>
        <source>Usage: vellamund [FILE.txt | FOLDER]
Opens the window of Vellamund, which draws weighted random selections from unit
lists. With a unit list FILE.txt the window starts in the list&apos;s folder with the
list chosen and loaded; with a FOLDER it starts in that folder.

  -h, --help       print this help and exit
      --version    print the version and exit
      --           the next argument is FILE.txt or FOLDER, even when it begins
                   with &apos;-&apos;

Qt&apos;s own options are not read from the command line; its environment variables
(QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...) are. Exit status: 0 when the window has
been closed, 2 on a usage error.
</source>
        <translation>Aufruf: vellamund [DATEI.txt | ORDNER]
Öffnet das Fenster von Vellamund, das gewichtete Zufallsauswahlen aus
Einheitenlisten zieht. Mit einer Einheitenliste DATEI.txt öffnet das Fenster im
Ordner der Liste, die gewählt und geladen ist; mit einem ORDNER in diesem Ordner.

  -h, --help       diese Hilfe ausgeben und beenden
      --version    die Version ausgeben und beenden
      --           das nächste Argument ist DATEI.txt oder ORDNER, auch wenn es
                   mit &apos;-&apos; beginnt

Qts eigene Optionen werden nicht von der Befehlszeile gelesen, seine
Umgebungsvariablen (QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...) schon. Exit-Status: 0,
wenn das Fenster geschlossen wurde, 2 bei einem Aufruffehler.
</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>die Option %1 nimmt keinen Wert</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Try &apos;vellamund --help&apos; for more information.</source>
        <translation>Mehr dazu mit &apos;vellamund --help&apos;.</translation>
    </message>
</context>
<context>
    <name>vlm::VLM</name>
    <message>
        <source> Available units and their frequency, based on contents of file.</source>
        <translation> Verfügbare Einheiten und ihre Häufigkeit, laut Inhalt der Datei.</translation>
    </message>
    <message>
        <source> Units or items selected. Click Re-Roll to choose again.</source>
        <translation> Ausgewählte Einheiten oder Einträge. „Neu würfeln“ wählt neu aus.</translation>
    </message>
    <message>
        <source> Select folder which has the desired files.</source>
        <translation> Ordner mit den gewünschten Dateien wählen.</translation>
    </message>
    <message>
        <source> Select desired file to use to make selections. Does not re-roll. Right-click to View or Edit file.</source>
        <translation> Datei für die Auswahl wählen. Würfelt nicht neu. Rechtsklick: Datei ansehen oder bearbeiten.</translation>
    </message>
    <message>
        <source> Enter number of units or rolls to use.</source>
        <translation> Anzahl der Einheiten oder Würfe eingeben.</translation>
    </message>
    <message>
        <source> Sort Selected Units alphabetically. Does not re-roll.</source>
        <translation> Ausgewählte Einheiten alphabetisch sortieren. Würfelt nicht neu.</translation>
    </message>
    <message>
        <source> Group Selected Units together. Will sort automatically. Does not re-roll.</source>
        <translation> Gleiche ausgewählte Einheiten zusammenfassen. Sortiert dabei. Würfelt nicht neu.</translation>
    </message>
    <message>
        <source> Re-roll for new set of selections.</source>
        <translation> Neu würfeln für eine neue Auswahl.</translation>
    </message>
    <message>
        <source> Copy to Windows Clipboard. Paste into desired application.</source>
        <translation> In die Windows-Zwischenablage kopieren. Im gewünschten Programm einfügen.</translation>
    </message>
    <message>
        <source> Print Selected Units to default Windows printer.</source>
        <translation> Ausgewählte Einheiten auf dem Windows-Standarddrucker drucken.</translation>
    </message>
    <message>
        <source>Drag to move separator</source>
        <translation>Ziehen, um den Trenner zu verschieben</translation>
    </message>
    <message>
        <source>(Loading Available Items)</source>
        <translation>(Verfügbare Einträge werden geladen)</translation>
    </message>
    <message>
        <source>Click Cancel to Stop Load</source>
        <translation>„Abbrechen“ beendet das Laden</translation>
    </message>
    <message>
        <source>Sort Selected Items</source>
        <translation>Auswahl sortieren</translation>
    </message>
    <message>
        <source>Group Selected Items</source>
        <translation>Auswahl gruppieren</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Liste kopieren</translation>
    </message>
    <message>
        <source>Print Listing</source>
        <translation>Liste drucken</translation>
    </message>
    <message>
        <source>(Updating Listing)</source>
        <translation>(Liste wird erneuert)</translation>
    </message>
    <message>
        <source>Click Cancel to Stop</source>
        <translation>„Abbrechen“ hält an</translation>
    </message>
    <message>
        <source>Operating Folder:</source>
        <translation>Arbeitsordner:</translation>
    </message>
    <message>
        <source>Available Files:</source>
        <translation>Verfügbare Dateien:</translation>
    </message>
    <message>
        <source>Available Items and Frequency:</source>
        <translation>Einträge und Häufigkeiten:</translation>
    </message>
    <message>
        <source>Selections:</source>
        <translation>Auswahl:</translation>
    </message>
    <message>
        <source># Selections/Rolls</source>
        <translation># Auswahl/Würfe</translation>
    </message>
    <message>
        <source>Drives:</source>
        <translation>Laufwerke:</translation>
    </message>
    <message>
        <source>Re-Roll</source>
        <translation>Neu würfeln</translation>
    </message>
    <message>
        <source>Open &amp;Table...</source>
        <translation>&amp;Tabelle öffnen...</translation>
    </message>
    <message>
        <source>&amp;Print to current Windows printer</source>
        <translation>Auf aktuellem Windows-Drucker &amp;drucken</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Copy Selections to Clipboard</source>
        <translation>Auswahl in die Zwischenablage &amp;kopieren</translation>
    </message>
    <message>
        <source>Show &amp;Odds...</source>
        <translation>&amp;Chancen anzeigen...</translation>
    </message>
    <message>
        <source>Roll with &amp;Seed...</source>
        <translation>Mit Start&amp;wert würfeln...</translation>
    </message>
    <message>
        <source>Draw as a &amp;Deck</source>
        <translation>Als Karten&amp;stapel ziehen</translation>
    </message>
    <message>
        <source>&amp;View Readme file (help)</source>
        <translation>&amp;Liesmich-Datei anzeigen (Hilfe)</translation>
    </message>
    <message>
        <source>C&amp;redits...</source>
        <translation>&amp;Danksagung...</translation>
    </message>
    <message>
        <source>&amp;About VLM...</source>
        <translation>Ü&amp;ber VLM...</translation>
    </message>
    <message>
        <source>Create Nested File with Selected files</source>
        <translation>Verschachtelte Datei aus gewählten Dateien erstellen</translation>
    </message>
    <message>
        <source>&amp;File   </source>
        <translation>&amp;Datei   </translation>
    </message>
    <message>
        <source> &amp;Edit   </source>
        <translation> &amp;Bearbeiten   </translation>
    </message>
    <message>
        <source> &amp;Help   </source>
        <translation> &amp;Hilfe   </translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Not a Unit List</source>
        <translation>Keine Einheitenliste</translation>
    </message>
    <message>
        <source>%1 is not a unit list (a .txt file), so it is not opened.</source>
        <translation>%1 ist keine Einheitenliste (eine .txt-Datei) und wird nicht geöffnet.</translation>
    </message>
    <message>
        <source>One File at a Time</source>
        <translation>Eine Datei nach der anderen</translation>
    </message>
    <message>
        <source>Vellamund opens one file at a time: %1.<byte value="xd"/>
<byte value="xd"/>
Not opened: %2.</source>
        <translation>Vellamund öffnet immer nur eine Datei: %1.<byte value="xd"/>
<byte value="xd"/>
Nicht geöffnet: %2.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>(Selecting Items)</source>
        <translation>(Einträge werden gewählt)</translation>
    </message>
    <message>
        <source> The cards drawn were those of another list. Click Re-Roll to draw from this one.</source>
        <translation> Die gezogenen Karten stammen aus einer anderen Liste. „Neu würfeln“ zieht aus dieser.</translation>
    </message>
    <message>
        <source> (%1% selected)</source>
        <translation> (%1&#xa0;% gewählt)</translation>
    </message>
    <message>
        <source>(Sorting Items)</source>
        <translation>(Einträge werden sortiert)</translation>
    </message>
    <message>
        <source> (Sorting)</source>
        <translation> (Sortieren)</translation>
    </message>
    <message>
        <source>Listing Too Large</source>
        <translation>Liste zu groß</translation>
    </message>
    <message>
        <source>The listing of these selections would be larger than 1 GB, so it is not shown.<byte value="xd"/>
<byte value="xd"/>
Roll fewer units, or group the listing.</source>
        <translation>Die Liste dieser Auswahl wäre größer als 1 GB und wird nicht angezeigt.<byte value="xd"/>
<byte value="xd"/>
Würfeln Sie weniger Einheiten, oder gruppieren Sie die Liste.</translation>
    </message>
    <message>
        <source> (%1% added)</source>
        <translation> (%1&#xa0;% hinzugefügt)</translation>
    </message>
    <message>
        <source>Not Enough Memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <source>The listing of these selections needs more memory than is free, so it is not shown.<byte value="xd"/>
<byte value="xd"/>
Roll fewer units, or group the listing.</source>
        <translation>Die Liste dieser Auswahl braucht mehr Speicher, als frei ist, und wird nicht angezeigt.<byte value="xd"/>
<byte value="xd"/>
Würfeln Sie weniger Einheiten, oder gruppieren Sie die Liste.</translation>
    </message>
    <message>
        <source>The list loaded before is kept.</source>
        <translation>Die zuvor geladene Liste bleibt erhalten.</translation>
    </message>
    <message>
        <source>The odds of %1 need more memory than is free, so they are not shown.</source>
        <translation>Die Chancen von %1 brauchen mehr Speicher, als frei ist, und werden nicht angezeigt.</translation>
    </message>
    <message>
        <source>Roll with Seed</source>
        <translation>Mit Startwert würfeln</translation>
    </message>
    <message>
        <source>The same seed, list and options give the same listing, here and with vellamund-roll --seed.

Seed (a whole number from 0 to 18446744073709551615):</source>
        <translation>Gleicher Startwert, gleiche Liste und Optionen ergeben dieselbe Liste, hier und mit vellamund-roll --seed.

Startwert (eine ganze Zahl von 0 bis 18446744073709551615):</translation>
    </message>
    <message>
        <source>Not a Seed</source>
        <translation>Kein Startwert</translation>
    </message>
    <message>
        <source>%1 is no seed: a seed is a whole number from 0 to 18446744073709551615.</source>
        <translation>%1 ist kein Startwert: Ein Startwert ist eine ganze Zahl von 0 bis 18446744073709551615.</translation>
    </message>
    <message>
        <source> The next Re-Roll uses seed %1.</source>
        <translation> Der nächste Wurf nutzt den Startwert %1.</translation>
    </message>
    <message>
        <source> From the next Re-Roll on, each selection takes one card out of the list&apos;s deck.</source>
        <translation> Ab dem nächsten Wurf nimmt jede Auswahl eine Karte aus dem Stapel der Liste.</translation>
    </message>
    <message>
        <source> From the next Re-Roll on, each selection is drawn from the whole list.</source>
        <translation> Ab dem nächsten Wurf wird jede Auswahl aus der ganzen Liste gezogen.</translation>
    </message>
    <message>
        <source> The deck holds only 1 card: it was drawn.</source>
        <translation> Der Stapel hat nur 1 Karte: Sie wurde gezogen.</translation>
    </message>
    <message>
        <source> The deck holds only %1 cards: all of them were drawn.</source>
        <translation> Der Stapel hat nur %1 Karten: Alle wurden gezogen.</translation>
    </message>
    <message>
        <source>Seed %1</source>
        <translation>Startwert %1</translation>
    </message>
    <message>
        <source>Seed %1, crits thrown again</source>
        <translation>Startwert %1, Krits neu gewürfelt</translation>
    </message>
    <message>
        <source>vellamund-roll --seed %1 gives this listing again.</source>
        <translation>vellamund-roll --seed %1 ergibt diese Liste erneut.</translation>
    </message>
    <message>
        <source>vellamund-roll --seed %1 gives these selections again; their crit dice have been thrown again since.</source>
        <translation>vellamund-roll --seed %1 ergibt diese Auswahl erneut; ihre Krit-Würfel wurden seither neu geworfen.</translation>
    </message>
    <message>
        <source>a Foundry VTT RollTable</source>
        <translation>eine Foundry-VTT-RollTable</translation>
    </message>
    <message>
        <source>a CSV table</source>
        <translation>eine CSV-Tabelle</translation>
    </message>
    <message>
        <source>a die table</source>
        <translation>eine Würfeltabelle</translation>
    </message>
    <message>
        <source>Tables of other tools (*.json *.csv *.txt *.md)</source>
        <translation>Tabellen anderer Programme (*.json *.csv *.txt *.md)</translation>
    </message>
    <message>
        <source>Foundry VTT RollTables (*.json)</source>
        <translation>Foundry-VTT-RollTables (*.json)</translation>
    </message>
    <message>
        <source>CSV tables (*.csv)</source>
        <translation>CSV-Tabellen (*.csv)</translation>
    </message>
    <message>
        <source>Die tables, as books print them (*.txt *.md)</source>
        <translation>Würfeltabellen, wie Bücher sie drucken (*.txt *.md)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Open Table</source>
        <translation>Tabelle öffnen</translation>
    </message>
    <message>
        <source>Cannot Open Table</source>
        <translation>Tabelle kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>The file %1 cannot be read, so nothing was opened.</source>
        <translation>Die Datei %1 kann nicht gelesen werden; es wurde nichts geöffnet.</translation>
    </message>
    <message>
        <source>it has no results</source>
        <translation>sie hat keine Ergebnisse</translation>
    </message>
    <message>
        <source>%1 cannot be read as %2: %3.</source>
        <translation>%1 kann nicht als %2 gelesen werden: %3.</translation>
    </message>
    <message>
        <source>%1 was read as %2 and is open as the unit list %3, with %4 items.</source>
        <translation>%1 wurde als %2 gelesen und ist als Einheitenliste %3 geöffnet, mit %4 Einträgen.</translation>
    </message>
    <message>
        <source>Save it as a unit list in the current folder, where it can be chosen like any other list?</source>
        <translation>Als Einheitenliste im aktuellen Ordner speichern, wo sie wie jede andere Liste gewählt werden kann?</translation>
    </message>
    <message>
        <source>Table Opened</source>
        <translation>Tabelle geöffnet</translation>
    </message>
    <message>
        <source>Save as Unit List</source>
        <translation>Als Einheitenliste speichern</translation>
    </message>
    <message>
        <source>Enter a filename for the unit list:</source>
        <translation>Dateiname für die Einheitenliste:</translation>
    </message>
    <message>
        <source>Cannot Save</source>
        <translation>Speichern nicht möglich</translation>
    </message>
    <message>
        <source>%1 names another folder: the unit list is saved in the current folder, under a name without folders.</source>
        <translation>%1 nennt einen anderen Ordner: Die Einheitenliste wird im aktuellen Ordner gespeichert, unter einem Namen ohne Ordner.</translation>
    </message>
    <message>
        <source>Overwrite File</source>
        <translation>Datei überschreiben</translation>
    </message>
    <message>
        <source>Filename %1 is already in use. Overwrite this file?</source>
        <translation>Der Dateiname %1 ist schon vergeben. Diese Datei überschreiben?</translation>
    </message>
    <message>
        <source>The unit list %1 could not be written: %2.</source>
        <translation>Die Einheitenliste %1 konnte nicht geschrieben werden: %2.</translation>
    </message>
    <message>
        <source>Open selected file with NotePad</source>
        <translation>Gewählte Datei mit NotePad öffnen</translation>
    </message>
    <message>
        <source>Open selected file in text editor</source>
        <translation>Gewählte Datei im Texteditor öffnen</translation>
    </message>
    <message>
        <source>Save Listing &amp;As...</source>
        <translation>Liste speichern &amp;unter...</translation>
    </message>
    <message>
        <source>Nothing to Save</source>
        <translation>Nichts zu speichern</translation>
    </message>
    <message>
        <source>There is no listing yet: choose a list and click Re-Roll first.</source>
        <translation>Es gibt noch keine Liste: Wählen Sie eine Liste und klicken Sie zuerst auf „Neu würfeln“.</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>%1 - listing</source>
        <translation>%1 - Liste</translation>
    </message>
    <message>
        <source>Save Listing As</source>
        <translation>Liste speichern unter</translation>
    </message>
    <message>
        <source>Saving this listing needs more memory than is free, so nothing was written.</source>
        <translation>Diese Liste zu speichern braucht mehr Speicher, als frei ist; es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The listing could not be written to %1: %2.</source>
        <translation>Die Liste konnte nicht nach %1 geschrieben werden: %2.</translation>
    </message>
</context>
</TS>
