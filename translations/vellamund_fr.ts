<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>vlm::About</name>
    <message>
        <source>Vellamund is written and maintained by the Vellamund developers.</source>
        <translation>Vellamund est écrit et maintenu par les développeurs de Vellamund.</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 The Vellamund developers. Free software under the MIT licence.</source>
        <translation>Copyright (C) 2026 Les développeurs de Vellamund. Logiciel libre sous licence MIT.</translation>
    </message>
    <message>
        <source>Thanks to the following people who have playtested VLM V2 and helped make it great:</source>
        <translation>Merci à celles et ceux qui ont testé VLM V2 en partie et l&apos;ont rendu formidable&#xa0;:</translation>
    </message>
    <message>
        <source>The members of our playtesting groups, whose games, reports and patience shaped this release.</source>
        <translation>Les membres de nos groupes de test, dont les parties, les retours et la patience ont façonné cette version.</translation>
    </message>
    <message>
        <source>VLM V2 Credits...</source>
        <translation>VLM V2 Remerciements...</translation>
    </message>
</context>
<context>
    <name>vlm::CombineCommand</name>
    <message>
        <source>Cannot Continue</source>
        <translation>Impossible de continuer</translation>
    </message>
    <message>
        <source>You must select 2 or more related files in order to create<byte value="xd"/>
a nested selection to them.<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Choisissez au moins 2 fichiers liés pour en faire<byte value="xd"/>
une sélection imbriquée.<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Cannot Combine</source>
        <translation>Combinaison impossible</translation>
    </message>
    <message>
        <source>The file name &quot;%1&quot; holds a line break, so a Combine file cannot name it. Nothing was written.</source>
        <translation>Le nom de fichier «&#xa0;%1&#xa0;» contient un saut de ligne&#xa0;: un fichier Combine ne peut pas le citer. Rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>Combine Files</source>
        <translation>Combiner les fichiers</translation>
    </message>
    <message>
        <source>Do you want to Combine these %1 text files to form a nested file?</source>
        <translation>Voulez-vous combiner ces %1 fichiers texte en un fichier imbriqué&#xa0;?</translation>
    </message>
    <message>
        <source>Enter Filename</source>
        <translation>Nom du fichier</translation>
    </message>
    <message>
        <source>Enter a filename to use for the Combine file:</source>
        <translation>Entrez le nom du fichier Combine&#xa0;:</translation>
    </message>
    <message>
        <source>Overwrite File</source>
        <translation>Remplacer le fichier</translation>
    </message>
    <message>
        <source>Filename %1 is already in use. Overwrite this file?</source>
        <translation>Le nom %1 est déjà pris. Remplacer ce fichier&#xa0;?</translation>
    </message>
    <message>
        <source>Cannot Save</source>
        <translation>Enregistrement impossible</translation>
    </message>
    <message>
        <source>The Combine file %1 could not be written: %2.</source>
        <translation>Le fichier Combine %1 n&apos;a pas pu être écrit&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Check File</source>
        <translation>Vérifier le fichier</translation>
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
        <translation>Le Bloc-notes va ouvrir le fichier Combine. Pour changer la probabilité<byte value="xd"/>
de chaque fichier, remplacez le 1 en fin de ligne par la fréquence<byte value="xd"/>
voulue.<byte value="xd"/>
<byte value="xd"/>
Enregistrez ensuite le fichier. Vous pourrez alors l&apos;utiliser pour vos sélections.<byte value="xd"/>
<byte value="xd"/>
Notez que, pour que les probabilités correspondent vraiment aux nombres qui<byte value="xd"/>
suivent chaque fichier texte de la liste, chacun des fichiers devrait avoir<byte value="xd"/>
le même nombre total de sélections.</translation>
    </message>
</context>
<context>
    <name>vlm::CopyCommand</name>
    <message>
        <source>Not Enough Memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Copying the listing needs more memory than is free, so it was not copied.</source>
        <translation>Copier la liste demande plus de mémoire qu&apos;il n&apos;en reste libre&#xa0;: elle n&apos;a pas été copiée.</translation>
    </message>
</context>
<context>
    <name>vlm::EditorCommand</name>
    <message>
        <source>Cannot Open File</source>
        <translation>Impossible d&apos;ouvrir le fichier</translation>
    </message>
    <message>
        <source>No program could be started to open the file %1.</source>
        <translation>Aucun programme n&apos;a pu être lancé pour ouvrir le fichier %1.</translation>
    </message>
</context>
<context>
    <name>vlm::HelpWindow</name>
    <message>
        <source>it does not exist</source>
        <translation>il n&apos;existe pas</translation>
    </message>
    <message>
        <source>it is not a file</source>
        <translation>ce n&apos;est pas un fichier</translation>
    </message>
    <message>
        <source>it is larger than 16 MB</source>
        <translation>il dépasse 16&#xa0;Mo</translation>
    </message>
    <message>
        <source>Cannot Open File</source>
        <translation>Impossible d&apos;ouvrir le fichier</translation>
    </message>
    <message>
        <source>The file %1 cannot be shown: %2.</source>
        <translation>Le fichier %1 ne peut pas être affiché&#xa0;: %2.</translation>
    </message>
    <message>
        <source>%1 - Vellamund Help</source>
        <translation>%1 – Aide de Vellamund</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Rechercher&#xa0;:</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Introuvable</translation>
    </message>
</context>
<context>
    <name>vlm::ListingFile</name>
    <message>
        <source>CSV: item, count, crits (*.csv)</source>
        <translation>CSV&#xa0;: élément, nombre, critiques (*.csv)</translation>
    </message>
    <message>
        <source>JSON, as vellamund-roll --json (*.json)</source>
        <translation>JSON, comme vellamund-roll --json (*.json)</translation>
    </message>
    <message>
        <source>Text, as Copy gives it (*.txt)</source>
        <translation>Texte, tel que Copier la liste le donne (*.txt)</translation>
    </message>
</context>
<context>
    <name>vlm::LoadTexts</name>
    <message>
        <source> == Nested file consiting of: ===============</source>
        <translation> == Fichier imbriqué composé de&#xa0;: ======</translation>
    </message>
    <message>
        <source> == Results of nested file: =================</source>
        <translation> == Résultat du fichier imbriqué&#xa0;: ======</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Erreur de fichier</translation>
    </message>
    <message>
        <source>This file appears to have both Nested and un-nested references.<byte value="xd"/>
<byte value="xd"/>
Please correct the problem before using.</source>
        <translation>Ce fichier semble mêler des références imbriquées et non imbriquées.<byte value="xd"/>
<byte value="xd"/>
Veuillez corriger le problème avant de l&apos;utiliser.</translation>
    </message>
    <message>
        <source>File Not Found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source> does not exist, so is being ignored. Correct file to use.</source>
        <translation> n&apos;existe pas et est ignoré. Corrigez le fichier pour l&apos;utiliser.</translation>
    </message>
    <message>
        <source> is looked for in the list&apos;s folder, as </source>
        <translation> est cherché dans le dossier de la liste, sous </translation>
    </message>
    <message>
        <source>, which does not exist, so is being ignored. Correct file to use.</source>
        <translation>, qui n&apos;existe pas et est donc ignoré. Corrigez le fichier pour l&apos;utiliser.</translation>
    </message>
    <message>
        <source>File Too Large</source>
        <translation>Fichier trop volumineux</translation>
    </message>
    <message>
        <source> is larger than 256 MB, so is being ignored.</source>
        <translation> dépasse 256&#xa0;Mo et est ignoré.</translation>
    </message>
    <message>
        <source>Too Many Items</source>
        <translation>Trop d&apos;éléments</translation>
    </message>
    <message>
        <source>This list has more than 1,000,000 items.<byte value="xd"/>
<byte value="xd"/>
The first 1,000,000 have been loaded; the rest were left out.</source>
        <translation>Cette liste compte plus de 1&#xa0;000&#xa0;000 éléments.<byte value="xd"/>
<byte value="xd"/>
Les 1&#xa0;000&#xa0;000 premiers ont été chargés&#xa0;; le reste a été laissé de côté.</translation>
    </message>
    <message>
        <source>Frequency Clamped</source>
        <translation>Fréquence plafonnée</translation>
    </message>
    <message>
        <source>: a frequency beyond 32 bits counts as 2147483647 (-2147483648 below zero), and so does any other.</source>
        <translation>&#xa0;: une fréquence au-delà de 32 bits compte pour 2147483647 (-2147483648 sous zéro), de même que toute autre.</translation>
    </message>
    <message>
        <source>Not Enough Memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source> needs more memory than is free, so it was not loaded.</source>
        <translation> demande plus de mémoire qu&apos;il n&apos;en reste libre&#xa0;: il n&apos;a pas été chargé.</translation>
    </message>
    <message>
        <source>% loaded)</source>
        <translation>&#xa0;% chargé)</translation>
    </message>
    <message>
        <source>% done)</source>
        <translation>&#xa0;% fait)</translation>
    </message>
    <message>
        <source>, line </source>
        <translation>, ligne </translation>
    </message>
</context>
<context>
    <name>vlm::OddsModel</name>
    <message>
        <source>Item</source>
        <translation>Élément</translation>
    </message>
    <message>
        <source>Chance</source>
        <translation>Probabilité</translation>
    </message>
    <message>
        <source>Expected in %1</source>
        <translation>Attendu sur %1</translation>
    </message>
</context>
<context>
    <name>vlm::OddsWindow</name>
    <message>
        <source>Odds</source>
        <translation>Probabilités</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Odds - %1</source>
        <translation>Probabilités – %1</translation>
    </message>
    <message>
        <source>Total (%1 items)    %2    %3</source>
        <translation>Total (%1 éléments)    %2    %3</translation>
    </message>
    <message>
        <source>Not Enough Memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Copying the odds needs more memory than is free, so they were not copied.</source>
        <translation>Copier les probabilités demande plus de mémoire qu&apos;il n&apos;en reste libre&#xa0;: elles n&apos;ont pas été copiées.</translation>
    </message>
</context>
<context>
    <name>vlm::PrintCommand</name>
    <message>
        <source>the file %1 could not be written</source>
        <translation>le fichier %1 n&apos;a pas pu être écrit</translation>
    </message>
    <message>
        <source>the printer did not accept the job</source>
        <translation>l&apos;imprimante a refusé la tâche</translation>
    </message>
    <message>
        <source>the printer %1 did not accept the job</source>
        <translation>l&apos;imprimante %1 a refusé la tâche</translation>
    </message>
    <message>
        <source>No printer is available, so nothing was printed.</source>
        <translation>Aucune imprimante n&apos;est disponible&#xa0;: rien n&apos;a été imprimé.</translation>
    </message>
    <message>
        <source>Nothing was printed: %1.</source>
        <translation>Rien n&apos;a été imprimé&#xa0;: %1.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Impression</translation>
    </message>
    <message>
        <source>Result of %1 using</source>
        <translation>Résultat de %1 avec</translation>
    </message>
    <message>
        <source>Not Enough Memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Printing the listing needs more memory than is free, so nothing was printed.</source>
        <translation>Imprimer la liste demande plus de mémoire qu&apos;il n&apos;en reste libre&#xa0;: rien n&apos;a été imprimé.</translation>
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
        <translation>Usage : vellamund [FICHIER.txt | DOSSIER]
Ouvre la fenêtre de Vellamund, qui tire des sélections aléatoires pondérées dans
des listes d&apos;unités. Avec une liste d&apos;unités FICHIER.txt, la fenêtre s&apos;ouvre dans
le dossier de la liste, choisie et chargée ; avec un DOSSIER, dans ce dossier.

  -h, --help       afficher cette aide et quitter
      --version    afficher la version et quitter
      --           l&apos;argument suivant est FICHIER.txt ou DOSSIER, même s&apos;il
                   commence par &apos;-&apos;

Les options propres à Qt ne sont pas lues sur la ligne de commande ; ses variables
d&apos;environnement (QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...) le sont. Code de sortie :
0 quand la fenêtre a été fermée, 2 en cas d&apos;erreur d&apos;usage.
</translation>
    </message>
    <message>
        <source>option %1 takes no value</source>
        <translation>l&apos;option %1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue &apos;%1&apos;</translation>
    </message>
    <message>
        <source>Try &apos;vellamund --help&apos; for more information.</source>
        <translation>Plus d&apos;informations avec &apos;vellamund --help&apos;.</translation>
    </message>
</context>
<context>
    <name>vlm::VLM</name>
    <message>
        <source> Available units and their frequency, based on contents of file.</source>
        <translation> Unités disponibles et leur fréquence, d&apos;après le contenu du fichier.</translation>
    </message>
    <message>
        <source> Units or items selected. Click Re-Roll to choose again.</source>
        <translation> Unités ou éléments choisis. Cliquez sur Relancer pour choisir à nouveau.</translation>
    </message>
    <message>
        <source> Select folder which has the desired files.</source>
        <translation> Choisissez le dossier qui contient les fichiers voulus.</translation>
    </message>
    <message>
        <source> Select desired file to use to make selections. Does not re-roll. Right-click to View or Edit file.</source>
        <translation> Choisissez le fichier des sélections. Ne relance pas. Clic droit pour voir ou modifier le fichier.</translation>
    </message>
    <message>
        <source> Enter number of units or rolls to use.</source>
        <translation> Entrez le nombre d&apos;unités ou de jets.</translation>
    </message>
    <message>
        <source> Sort Selected Units alphabetically. Does not re-roll.</source>
        <translation> Trie les unités choisies par ordre alphabétique. Ne relance pas.</translation>
    </message>
    <message>
        <source> Group Selected Units together. Will sort automatically. Does not re-roll.</source>
        <translation> Regroupe les unités choisies identiques. Trie automatiquement. Ne relance pas.</translation>
    </message>
    <message>
        <source> Re-roll for new set of selections.</source>
        <translation> Relance pour un nouveau tirage.</translation>
    </message>
    <message>
        <source> Copy to Windows Clipboard. Paste into desired application.</source>
        <translation> Copie dans le presse-papiers de Windows. Collez dans l&apos;application voulue.</translation>
    </message>
    <message>
        <source> Print Selected Units to default Windows printer.</source>
        <translation> Imprime les unités choisies sur l&apos;imprimante Windows par défaut.</translation>
    </message>
    <message>
        <source>Drag to move separator</source>
        <translation>Faites glisser pour déplacer le séparateur</translation>
    </message>
    <message>
        <source>(Loading Available Items)</source>
        <translation>(Chargement des éléments disponibles)</translation>
    </message>
    <message>
        <source>Click Cancel to Stop Load</source>
        <translation>Annuler arrête le chargement</translation>
    </message>
    <message>
        <source>Sort Selected Items</source>
        <translation>Trier la sélection</translation>
    </message>
    <message>
        <source>Group Selected Items</source>
        <translation>Grouper la sélection</translation>
    </message>
    <message>
        <source>Copy to Clipboard</source>
        <translation>Copier la liste</translation>
    </message>
    <message>
        <source>Print Listing</source>
        <translation>Imprimer la liste</translation>
    </message>
    <message>
        <source>(Updating Listing)</source>
        <translation>(Mise à jour de la liste)</translation>
    </message>
    <message>
        <source>Click Cancel to Stop</source>
        <translation>Annuler arrête</translation>
    </message>
    <message>
        <source>Operating Folder:</source>
        <translation>Dossier de travail&#xa0;:</translation>
    </message>
    <message>
        <source>Available Files:</source>
        <translation>Fichiers disponibles&#xa0;:</translation>
    </message>
    <message>
        <source>Available Items and Frequency:</source>
        <translation>Éléments et fréquences&#xa0;:</translation>
    </message>
    <message>
        <source>Selections:</source>
        <translation>Sélections&#xa0;:</translation>
    </message>
    <message>
        <source># Selections/Rolls</source>
        <translation>Nb sélections/jets</translation>
    </message>
    <message>
        <source>Drives:</source>
        <translation>Lecteurs&#xa0;:</translation>
    </message>
    <message>
        <source>Re-Roll</source>
        <translation>Relancer</translation>
    </message>
    <message>
        <source>Open &amp;Table...</source>
        <translation>Ouvrir une &amp;table...</translation>
    </message>
    <message>
        <source>&amp;Print to current Windows printer</source>
        <translation>&amp;Imprimer sur l&apos;imprimante Windows actuelle</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Copy Selections to Clipboard</source>
        <translation>&amp;Copier les sélections dans le presse-papiers</translation>
    </message>
    <message>
        <source>Show &amp;Odds...</source>
        <translation>Afficher les &amp;probabilités...</translation>
    </message>
    <message>
        <source>Roll with &amp;Seed...</source>
        <translation>Tirer avec une &amp;graine...</translation>
    </message>
    <message>
        <source>Draw as a &amp;Deck</source>
        <translation>Tirer sans &amp;remise, comme des cartes</translation>
    </message>
    <message>
        <source>&amp;View Readme file (help)</source>
        <translation>Afficher le fichier &amp;Lisezmoi (aide)</translation>
    </message>
    <message>
        <source>C&amp;redits...</source>
        <translation>&amp;Remerciements...</translation>
    </message>
    <message>
        <source>&amp;About VLM...</source>
        <translation>À pr&amp;opos de VLM...</translation>
    </message>
    <message>
        <source>Create Nested File with Selected files</source>
        <translation>Créer un fichier imbriqué avec les fichiers choisis</translation>
    </message>
    <message>
        <source>&amp;File   </source>
        <translation>&amp;Fichier   </translation>
    </message>
    <message>
        <source> &amp;Edit   </source>
        <translation> É&amp;dition   </translation>
    </message>
    <message>
        <source> &amp;Help   </source>
        <translation> &amp;Aide   </translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Not a Unit List</source>
        <translation>Pas une liste d&apos;unités</translation>
    </message>
    <message>
        <source>%1 is not a unit list (a .txt file), so it is not opened.</source>
        <translation>%1 n&apos;est pas une liste d&apos;unités (un fichier .txt)&#xa0;: il n&apos;est pas ouvert.</translation>
    </message>
    <message>
        <source>One File at a Time</source>
        <translation>Un fichier à la fois</translation>
    </message>
    <message>
        <source>Vellamund opens one file at a time: %1.<byte value="xd"/>
<byte value="xd"/>
Not opened: %2.</source>
        <translation>Vellamund ouvre un fichier à la fois&#xa0;: %1.<byte value="xd"/>
<byte value="xd"/>
Non ouverts&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>(Selecting Items)</source>
        <translation>(Sélection des éléments)</translation>
    </message>
    <message>
        <source> The cards drawn were those of another list. Click Re-Roll to draw from this one.</source>
        <translation> Les cartes tirées venaient d&apos;une autre liste. Cliquez sur Relancer pour tirer dans celle-ci.</translation>
    </message>
    <message>
        <source> (%1% selected)</source>
        <translation> (%1&#xa0;% sélectionnés)</translation>
    </message>
    <message>
        <source>(Sorting Items)</source>
        <translation>(Tri des éléments)</translation>
    </message>
    <message>
        <source> (Sorting)</source>
        <translation> (tri)</translation>
    </message>
    <message>
        <source>Listing Too Large</source>
        <translation>Liste trop volumineuse</translation>
    </message>
    <message>
        <source>The listing of these selections would be larger than 1 GB, so it is not shown.<byte value="xd"/>
<byte value="xd"/>
Roll fewer units, or group the listing.</source>
        <translation>La liste de ces sélections dépasserait 1&#xa0;Go&#xa0;: elle n&apos;est pas affichée.<byte value="xd"/>
<byte value="xd"/>
Tirez moins d&apos;unités, ou groupez la liste.</translation>
    </message>
    <message>
        <source> (%1% added)</source>
        <translation> (%1&#xa0;% ajoutés)</translation>
    </message>
    <message>
        <source>Not Enough Memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>The listing of these selections needs more memory than is free, so it is not shown.<byte value="xd"/>
<byte value="xd"/>
Roll fewer units, or group the listing.</source>
        <translation>La liste de ces sélections demande plus de mémoire qu&apos;il n&apos;en reste libre&#xa0;: elle n&apos;est pas affichée.<byte value="xd"/>
<byte value="xd"/>
Tirez moins d&apos;unités, ou groupez la liste.</translation>
    </message>
    <message>
        <source>The list loaded before is kept.</source>
        <translation>La liste chargée auparavant est conservée.</translation>
    </message>
    <message>
        <source>The odds of %1 need more memory than is free, so they are not shown.</source>
        <translation>Les probabilités de %1 demandent plus de mémoire qu&apos;il n&apos;en reste libre&#xa0;: elles ne sont pas affichées.</translation>
    </message>
    <message>
        <source>Roll with Seed</source>
        <translation>Tirer avec une graine</translation>
    </message>
    <message>
        <source>The same seed, list and options give the same listing, here and with vellamund-roll --seed.

Seed (a whole number from 0 to 18446744073709551615):</source>
        <translation>La même graine, la même liste et les mêmes options donnent la même liste, ici et avec vellamund-roll --seed.

Graine (un nombre entier de 0 à 18446744073709551615)&#xa0;:</translation>
    </message>
    <message>
        <source>Not a Seed</source>
        <translation>Pas une graine</translation>
    </message>
    <message>
        <source>%1 is no seed: a seed is a whole number from 0 to 18446744073709551615.</source>
        <translation>%1 n&apos;est pas une graine&#xa0;: une graine est un nombre entier de 0 à 18446744073709551615.</translation>
    </message>
    <message>
        <source> The next Re-Roll uses seed %1.</source>
        <translation> La prochaine relance utilise la graine %1.</translation>
    </message>
    <message>
        <source> From the next Re-Roll on, each selection takes one card out of the list&apos;s deck.</source>
        <translation> Dès la prochaine relance, chaque sélection retire une carte du paquet de la liste.</translation>
    </message>
    <message>
        <source> From the next Re-Roll on, each selection is drawn from the whole list.</source>
        <translation> Dès la prochaine relance, chaque sélection est tirée dans toute la liste.</translation>
    </message>
    <message>
        <source> The deck holds only 1 card: it was drawn.</source>
        <translation> Le paquet ne compte qu&apos;une carte&#xa0;: elle a été tirée.</translation>
    </message>
    <message>
        <source> The deck holds only %1 cards: all of them were drawn.</source>
        <translation> Le paquet ne compte que %1 cartes&#xa0;: toutes ont été tirées.</translation>
    </message>
    <message>
        <source>Seed %1</source>
        <translation>Graine %1</translation>
    </message>
    <message>
        <source>Seed %1, crits thrown again</source>
        <translation>Graine %1, critiques relancés</translation>
    </message>
    <message>
        <source>vellamund-roll --seed %1 gives this listing again.</source>
        <translation>vellamund-roll --seed %1 redonne cette liste.</translation>
    </message>
    <message>
        <source>vellamund-roll --seed %1 gives these selections again; their crit dice have been thrown again since.</source>
        <translation>vellamund-roll --seed %1 redonne ces sélections&#xa0;; leurs dés de critique ont été relancés depuis.</translation>
    </message>
    <message>
        <source>a Foundry VTT RollTable</source>
        <translation>une RollTable de Foundry VTT</translation>
    </message>
    <message>
        <source>a CSV table</source>
        <translation>un tableau CSV</translation>
    </message>
    <message>
        <source>a die table</source>
        <translation>une table de dés</translation>
    </message>
    <message>
        <source>Tables of other tools (*.json *.csv *.txt *.md)</source>
        <translation>Tables d&apos;autres outils (*.json *.csv *.txt *.md)</translation>
    </message>
    <message>
        <source>Foundry VTT RollTables (*.json)</source>
        <translation>RollTables de Foundry VTT (*.json)</translation>
    </message>
    <message>
        <source>CSV tables (*.csv)</source>
        <translation>Tableaux CSV (*.csv)</translation>
    </message>
    <message>
        <source>Die tables, as books print them (*.txt *.md)</source>
        <translation>Tables de dés, telles que les livres les impriment (*.txt *.md)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Open Table</source>
        <translation>Ouvrir une table</translation>
    </message>
    <message>
        <source>Cannot Open Table</source>
        <translation>Impossible d&apos;ouvrir la table</translation>
    </message>
    <message>
        <source>The file %1 cannot be read, so nothing was opened.</source>
        <translation>Le fichier %1 est illisible&#xa0;: rien n&apos;a été ouvert.</translation>
    </message>
    <message>
        <source>it has no results</source>
        <translation>elle n&apos;a aucun résultat</translation>
    </message>
    <message>
        <source>%1 cannot be read as %2: %3.</source>
        <translation>%1 ne peut pas être lu comme %2&#xa0;: %3.</translation>
    </message>
    <message>
        <source>%1 was read as %2 and is open as the unit list %3, with %4 items.</source>
        <translation>%1 a été lu comme %2 et est ouvert comme liste d&apos;unités %3, avec %4 éléments.</translation>
    </message>
    <message>
        <source>Save it as a unit list in the current folder, where it can be chosen like any other list?</source>
        <translation>L&apos;enregistrer comme liste d&apos;unités dans le dossier actuel, où elle se choisit comme toute autre liste&#xa0;?</translation>
    </message>
    <message>
        <source>Table Opened</source>
        <translation>Table ouverte</translation>
    </message>
    <message>
        <source>Save as Unit List</source>
        <translation>Enregistrer comme liste d&apos;unités</translation>
    </message>
    <message>
        <source>Enter a filename for the unit list:</source>
        <translation>Nom de fichier de la liste d&apos;unités&#xa0;:</translation>
    </message>
    <message>
        <source>Cannot Save</source>
        <translation>Enregistrement impossible</translation>
    </message>
    <message>
        <source>%1 names another folder: the unit list is saved in the current folder, under a name without folders.</source>
        <translation>%1 désigne un autre dossier&#xa0;: la liste d&apos;unités s&apos;enregistre dans le dossier actuel, sous un nom sans dossier.</translation>
    </message>
    <message>
        <source>Overwrite File</source>
        <translation>Remplacer le fichier</translation>
    </message>
    <message>
        <source>Filename %1 is already in use. Overwrite this file?</source>
        <translation>Le nom %1 est déjà pris. Remplacer ce fichier&#xa0;?</translation>
    </message>
    <message>
        <source>The unit list %1 could not be written: %2.</source>
        <translation>La liste d&apos;unités %1 n&apos;a pas pu être écrite&#xa0;: %2.</translation>
    </message>
    <message>
        <source>Open selected file with NotePad</source>
        <translation>Ouvrir le fichier choisi avec NotePad</translation>
    </message>
    <message>
        <source>Open selected file in text editor</source>
        <translation>Ouvrir le fichier choisi dans l&apos;éditeur de texte</translation>
    </message>
    <message>
        <source>Save Listing &amp;As...</source>
        <translation>&amp;Enregistrer la liste sous...</translation>
    </message>
    <message>
        <source>Nothing to Save</source>
        <translation>Rien à enregistrer</translation>
    </message>
    <message>
        <source>There is no listing yet: choose a list and click Re-Roll first.</source>
        <translation>Il n&apos;y a pas encore de liste&#xa0;: choisissez une liste et cliquez d&apos;abord sur Relancer.</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>%1 - listing</source>
        <translation>%1 - liste</translation>
    </message>
    <message>
        <source>Save Listing As</source>
        <translation>Enregistrer la liste sous</translation>
    </message>
    <message>
        <source>Saving this listing needs more memory than is free, so nothing was written.</source>
        <translation>Enregistrer cette liste demande plus de mémoire qu&apos;il n&apos;en reste libre&#xa0;: rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>The listing could not be written to %1: %2.</source>
        <translation>La liste n&apos;a pas pu être écrite dans %1&#xa0;: %2.</translation>
    </message>
</context>
</TS>
