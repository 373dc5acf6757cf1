<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CQuorvADlg</name>
    <message>
        <source>The listing workbook could not be written: %1</source>
        <translation>Le classeur de liste n&apos;a pas pu être écrit&#xa0;: %1</translation>
    </message>
    <message>
        <source>The listing workbook does not hold every item. %1</source>
        <translation>Le classeur de liste ne contient pas tous les éléments. %1</translation>
    </message>
    <message>
        <source>No program opened the listing workbook. It was saved as:
%1</source>
        <translation>Aucun programme n&apos;a ouvert le classeur de liste. Il a été enregistré sous&#xa0;:
%1</translation>
    </message>
    <message>
        <source>Cannot load &quot;%1&quot;: %2</source>
        <translation>Impossible de charger «&#xa0;%1&#xa0;»&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>ContextMenu</name>
    <message>
        <source>Show Set &amp;Names</source>
        <translation>Afficher les &amp;noms des ensembles</translation>
    </message>
    <message>
        <source>Up&amp;Set View</source>
        <translation>Vue &amp;UpSet</translation>
    </message>
    <message>
        <source>&amp;Upper-case Items</source>
        <translation>Éléments en &amp;majuscules</translation>
    </message>
    <message>
        <source>Strip &amp;Blanks</source>
        <translation>Supprimer les &amp;blancs</translation>
    </message>
    <message>
        <source>&amp;Header Row Names the Sets</source>
        <translation>La li&amp;gne d&apos;en-tête nomme les ensembles</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recharger</translation>
    </message>
    <message>
        <source>&amp;Copy Items</source>
        <translation>&amp;Copier les éléments</translation>
    </message>
    <message>
        <source>Copy &amp;Picture</source>
        <translation>Copier l&apos;&amp;image</translation>
    </message>
    <message>
        <source>&amp;About Quorv...</source>
        <translation>À &amp;propos de Quorv...</translation>
    </message>
    <message>
        <source>Overlap &amp;Statistics…</source>
        <translation>&amp;Statistiques de chevauchement…</translation>
    </message>
    <message>
        <source>&amp;Fit Labels</source>
        <translation>&amp;Ajuster les étiquettes</translation>
    </message>
    <message>
        <source>&amp;Diagram</source>
        <translation>&amp;Diagramme</translation>
    </message>
    <message>
        <source>&amp;Euler View</source>
        <translation>Vue d&apos;&amp;Euler</translation>
    </message>
    <message>
        <source>C&amp;ircles Only</source>
        <translation>Cercles seu&amp;lement</translation>
    </message>
    <message>
        <source>Co&amp;lour-Blind-Safe Palette</source>
        <translation>Palette adaptée au&amp;x daltoniens</translation>
    </message>
    <message>
        <source>&amp;Title…</source>
        <translation>&amp;Titre…</translation>
    </message>
    <message>
        <source>UpSet &amp;Options</source>
        <translation>&amp;Options UpSet</translation>
    </message>
    <message>
        <source>Bars by &amp;Size</source>
        <translation>Barres par &amp;taille</translation>
    </message>
    <message>
        <source>Bars by &amp;Degree</source>
        <translation>Barres par &amp;degré</translation>
    </message>
    <message>
        <source>Bars by S&amp;ets</source>
        <translation>Barres par &amp;ensembles</translation>
    </message>
    <message>
        <source>Sets in &amp;File Order</source>
        <translation>Ensembles dans l'ordre du &amp;fichier</translation>
    </message>
    <message>
        <source>Sets by Si&amp;ze</source>
        <translation>Ensembles par ta&amp;ille</translation>
    </message>
    <message>
        <source>&amp;20 Bars</source>
        <translation>&amp;20 barres</translation>
    </message>
    <message>
        <source>&amp;40 Bars</source>
        <translation>&amp;40 barres</translation>
    </message>
    <message>
        <source>&amp;100 Bars</source>
        <translation>&amp;100 barres</translation>
    </message>
    <message>
        <source>&amp;All Bars</source>
        <translation>Toutes les &amp;barres</translation>
    </message>
    <message>
        <source>Show Empty &amp;Combinations</source>
        <translation>Afficher les &amp;combinaisons vides</translation>
    </message>
    <message>
        <source>Show A&amp;xes</source>
        <translation>Afficher les a&amp;xes</translation>
    </message>
    <message>
        <source>Colour E&amp;very Set</source>
        <translation>Colorer c&amp;haque ensemble</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Workbooks and Lists (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)</source>
        <translation>Classeurs et listes (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)</translation>
    </message>
    <message>
        <source>Excel Files (*.xls)</source>
        <translation>Fichiers Excel (*.xls)</translation>
    </message>
    <message>
        <source>Excel Workbooks (*.xlsx)</source>
        <translation>Classeurs Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>OpenDocument Spreadsheets (*.ods)</source>
        <translation>Classeurs OpenDocument (*.ods)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv *.tsv)</source>
        <translation>Fichiers CSV (*.csv *.tsv)</translation>
    </message>
    <message>
        <source>Text Lists and Gene Sets (*.txt *.gmt *.gmx)</source>
        <translation>Listes de texte et ensembles de gènes (*.txt *.gmt *.gmx)</translation>
    </message>
    <message>
        <source>All files(*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
</context>
<context>
    <name>LoadNote</name>
    <message>
        <source>Skipped 1 cell holding an error value (such as #N/A or #REF!).</source>
        <translation>1 cellule contenant une valeur d’erreur (comme #N/A ou #REF!) a été ignorée.</translation>
    </message>
    <message>
        <source>Skipped %1 cells holding an error value (such as #N/A or #REF!).</source>
        <translation>%1 cellules contenant une valeur d’erreur (comme #N/A ou #REF!) ont été ignorées.</translation>
    </message>
    <message>
        <source>1 set</source>
        <translation>1 ensemble</translation>
    </message>
    <message>
        <source>%1 sets</source>
        <translation>%1 ensembles</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 élément</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 éléments</translation>
    </message>
    <message>
        <source>1 pair</source>
        <translation>1 paire</translation>
    </message>
    <message>
        <source>%1 pairs</source>
        <translation>%1 paires</translation>
    </message>
    <message>
        <source>1 combination</source>
        <translation>1 combinaison</translation>
    </message>
    <message>
        <source>%1 combinations</source>
        <translation>%1 combinaisons</translation>
    </message>
    <message>
        <source>1 text list</source>
        <translation>1 liste de texte</translation>
    </message>
    <message>
        <source>%1 text lists</source>
        <translation>%1 listes de texte</translation>
    </message>
    <message>
        <source>Read as a membership matrix: %1 from column %2, %3</source>
        <translation>Lu comme une matrice d’appartenance&#xa0;: %1 de la colonne %2, %3</translation>
    </message>
    <message>
        <source>Read as a membership matrix: %1 from columns %2, %3</source>
        <translation>Lu comme une matrice d’appartenance&#xa0;: %1 des colonnes %2, %3</translation>
    </message>
    <message>
        <source>Read as item–set pairs: %1 named in column %2, their items in column %3, %4</source>
        <translation>Lu comme des paires élément–ensemble&#xa0;: %1 nommés dans la colonne %2, leurs éléments dans la colonne %3, %4</translation>
    </message>
    <message>
        <source>Read as combination counts: %1, %2, %3 (the items themselves are not known)</source>
        <translation>Lu comme des effectifs de combinaisons&#xa0;: %1, %2, %3 (les éléments eux-mêmes ne sont pas connus)</translation>
    </message>
    <message>
        <source>Read as combination counts: more than %1</source>
        <translation>Lu comme des effectifs de combinaisons&#xa0;: plus de %1</translation>
    </message>
    <message>
        <source>Read as %1, one set per file</source>
        <translation>Lu comme %1, un ensemble par fichier</translation>
    </message>
    <message>
        <source>Read as GMT gene sets: %1, one per line</source>
        <translation>Lu comme des ensembles de gènes GMT&#xa0;: %1, un par ligne</translation>
    </message>
    <message>
        <source>Read as GMX gene sets: %1, one per column, their descriptions (row 2) left out</source>
        <translation>Lu comme des ensembles de gènes GMX&#xa0;: %1, un par colonne, sans leurs descriptions (ligne 2)</translation>
    </message>
</context>
<context>
    <name>LoadProgress</name>
    <message>
        <source>Reading the workbook</source>
        <translation>Lecture du classeur</translation>
    </message>
    <message>
        <source>Reading the workbook: %1 of %2 MB</source>
        <translation>Lecture du classeur&#xa0;: %1 sur %2&#xa0;Mo</translation>
    </message>
    <message>
        <source>Sorting the items into regions</source>
        <translation>Répartition des éléments dans les régions</translation>
    </message>
    <message>
        <source>Sorting the items into regions: %1 of %2 cells</source>
        <translation>Répartition des éléments dans les régions&#xa0;: %1 sur %2 cellules</translation>
    </message>
    <message>
        <source>Writing the listing workbook</source>
        <translation>Écriture du classeur de liste</translation>
    </message>
    <message>
        <source>Writing the listing workbook: %1 of %2 cells</source>
        <translation>Écriture du classeur de liste&#xa0;: %1 sur %2 cellules</translation>
    </message>
    <message>
        <source>Writing the files</source>
        <translation>Écriture des fichiers</translation>
    </message>
    <message>
        <source>Finishing</source>
        <translation>Finalisation</translation>
    </message>
    <message>
        <source>Loading %1</source>
        <translation>Chargement de %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancelling</source>
        <translation>Annulation</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Charger</translation>
    </message>
    <message>
        <source>Display Mode</source>
        <translation>Mode d&apos;&amp;affichage</translation>
    </message>
    <message>
        <source>Total Number</source>
        <translation>Nombre &amp;total</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Te&amp;xte</translation>
    </message>
    <message>
        <source>Sequence Number</source>
        <translation>Numéro de &amp;séquence</translation>
    </message>
    <message>
        <source>Save &amp;as</source>
        <translation>Enregistrer &amp;sous</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>E&amp;xporter</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>No program is set up to open presentations (.pptx files), so the slide cannot be shown.</source>
        <translation>Aucun programme n&apos;est configuré pour ouvrir les présentations (fichiers .pptx) ; la diapositive ne peut donc pas être affichée.</translation>
    </message>
    <message>
        <source>Cannot create a private folder in &quot;%1&quot;: %2.</source>
        <translation>Impossible de créer un dossier privé dans «&#xa0;%1&#xa0;»&#xa0;: %2.</translation>
    </message>
    <message>
        <source>enhanced metafile format graphics (*.emf)</source>
        <translation>Graphiques au format métafichier amélioré (*.emf)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
    <message>
        <source>No image</source>
        <translation>Aucune image</translation>
    </message>
</context>
<context>
    <name>OverlapStatistics</name>
    <message>
        <source>Sets</source>
        <translation>Ensembles</translation>
    </message>
    <message>
        <source>Observed</source>
        <translation>Observé</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Attendu</translation>
    </message>
    <message>
        <source>Fold</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>p</source>
        <translation>p</translation>
    </message>
    <message>
        <source>q</source>
        <translation>q</translation>
    </message>
    <message>
        <source>Overlap Statistics</source>
        <translation>Statistiques de chevauchement</translation>
    </message>
    <message>
        <source>Background: %1 items. p: the chance of an overlap at least this large among independent random sets of the same sizes; q: p adjusted for all %2 tests (Benjamini–Hochberg).</source>
        <translation>Population de référence&#xa0;: %1 éléments. p&#xa0;: la probabilité d&apos;un chevauchement au moins aussi grand entre des ensembles aléatoires indépendants de mêmes tailles&#xa0;; q&#xa0;: p ajusté pour l&apos;ensemble des %2 tests (Benjamini-Hochberg).</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>Background: the number of items any set could have held
(for genes, the genome or the assay):</source>
        <translation>Population de référence&#xa0;: le nombre d&apos;éléments que chaque ensemble aurait pu contenir
(pour des gènes, le génome ou le test)&#xa0;:</translation>
    </message>
</context>
<context>
    <name>PictureParts</name>
    <message>
        <source>%1: %2 item</source>
        <translation>%1&#xa0;: %2 élément</translation>
    </message>
    <message>
        <source>%1: %2 items</source>
        <translation>%1&#xa0;: %2 éléments</translation>
    </message>
    <message>
        <source>No diagram</source>
        <translation>Aucun diagramme</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>UpSet plot of %1 sets: %2</source>
        <translation>Graphique UpSet de %1 ensembles&#xa0;: %2</translation>
    </message>
    <message>
        <source>Diagram of 1 set: %1</source>
        <translation>Diagramme d&apos;un ensemble&#xa0;: %1</translation>
    </message>
    <message>
        <source>Diagram of %1 sets: %2</source>
        <translation>Diagramme de %1 ensembles&#xa0;: %2</translation>
    </message>
    <message>
        <source>. Legend: %1</source>
        <translation>. Légende&#xa0;: %1</translation>
    </message>
    <message>
        <source>; </source>
        <translation>&#xa0;; </translation>
    </message>
    <message>
        <source>Euler diagram of 1 set: %1</source>
        <translation>Diagramme d&apos;Euler d&apos;un ensemble&#xa0;: %1</translation>
    </message>
    <message>
        <source>Euler diagram of %1 sets: %2</source>
        <translation>Diagramme d&apos;Euler de %1 ensembles&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Quorv</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Quorv was started for an automation client but cannot reach the session bus, so the client cannot use it.</source>
        <translation>Quorv a été lancé pour un client d&apos;automatisation mais ne peut pas joindre le bus de session ; le client ne peut donc pas l&apos;utiliser.</translation>
    </message>
    <message>
        <source>Quorv Diagram </source>
        <translation>Diagramme Quorv </translation>
    </message>
    <message>
        <source>About QuorvA</source>
        <translation>À propos de QuorvA</translation>
    </message>
    <message>
        <source>QuorvA Version 1.1</source>
        <translation>QuorvA version 1.1</translation>
    </message>
    <message>
        <source>Too many sets!</source>
        <translation>Trop d&apos;ensembles&#xa0;!</translation>
    </message>
    <message>
        <source>Load a workbook (Alt+L) or drop one here
One list per column, its name in the top cell</source>
        <translation>Chargez un classeur (Alt+C) ou déposez-le ici
Une liste par colonne, son nom dans la cellule du haut</translation>
    </message>
    <message>
        <source>UpSet View, in the right-click menu, draws up to 64 sets.</source>
        <translation>La vue UpSet, dans le menu du clic droit, dessine jusqu&apos;à 64 ensembles.</translation>
    </message>
</context>
<context>
    <name>RegionTips</name>
    <message>
        <source>%1 — %2 item</source>
        <translation>%1 — %2 élément</translation>
    </message>
    <message>
        <source>%1 — %2 items</source>
        <translation>%1 — %2 éléments</translation>
    </message>
    <message>
        <source>… and %1 more (Copy Items copies them all)</source>
        <translation>… et %1 de plus (Copier les éléments les copie tous)</translation>
    </message>
    <message>
        <source>The items are not known: the file gave only the counts of its combinations.</source>
        <translation>Les éléments ne sont pas connus&#xa0;: le fichier ne donnait que les effectifs de ses combinaisons.</translation>
    </message>
</context>
<context>
    <name>UpSetPlot</name>
    <message>
        <source>+ %1 smaller combination</source>
        <translation>+ %1 combinaison plus petite</translation>
    </message>
    <message>
        <source>+ %1 smaller combinations</source>
        <translation>+ %1 combinaisons plus petites</translation>
    </message>
    <message>
        <source>+ %1 more combination</source>
        <translation>+ %1 autre combinaison</translation>
    </message>
    <message>
        <source>+ %1 more combinations</source>
        <translation>+ %1 autres combinaisons</translation>
    </message>
    <message>
        <source>Intersection size</source>
        <translation>Taille de l'intersection</translation>
    </message>
    <message>
        <source>Set size</source>
        <translation>Taille de l'ensemble</translation>
    </message>
</context>
<context>
    <name>TitlePrompt</name>
    <message>
        <source>Title</source>
        <translation>Titre</translation>
    </message>
    <message>
        <source>Title above the picture (empty for none):</source>
        <translation>Titre au-dessus de l'image (vide pour aucun) :</translation>
    </message>
</context>
</TS>
