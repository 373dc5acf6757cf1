<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CQuorvADlg</name>
    <message>
        <source>The listing workbook could not be written: %1</source>
        <translation>Die Auflistungs-Arbeitsmappe konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The listing workbook does not hold every item. %1</source>
        <translation>Die Auflistungs-Arbeitsmappe enthält nicht alle Einträge. %1</translation>
    </message>
    <message>
        <source>No program opened the listing workbook. It was saved as:
%1</source>
        <translation>Kein Programm hat die Auflistungs-Arbeitsmappe geöffnet. Sie wurde gespeichert als:
%1</translation>
    </message>
    <message>
        <source>Cannot load &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geladen werden: %2</translation>
    </message>
</context>
<context>
    <name>ContextMenu</name>
    <message>
        <source>Show Set &amp;Names</source>
        <translation>&amp;Mengennamen anzeigen</translation>
    </message>
    <message>
        <source>Up&amp;Set View</source>
        <translation>&amp;UpSet-Ansicht</translation>
    </message>
    <message>
        <source>&amp;Upper-case Items</source>
        <translation>Einträge in &amp;Großbuchstaben</translation>
    </message>
    <message>
        <source>Strip &amp;Blanks</source>
        <translation>Leerzeichen &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Header Row Names the Sets</source>
        <translation>Kopf&amp;zeile benennt die Mengen</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Copy Items</source>
        <translation>Einträge &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy &amp;Picture</source>
        <translation>&amp;Bild kopieren</translation>
    </message>
    <message>
        <source>&amp;About Quorv...</source>
        <translation>&amp;Info über Quorv...</translation>
    </message>
    <message>
        <source>Overlap &amp;Statistics…</source>
        <translation>Überlappungs&amp;statistik…</translation>
    </message>
    <message>
        <source>&amp;Fit Labels</source>
        <translation>Beschriftungen &amp;anpassen</translation>
    </message>
    <message>
        <source>&amp;Diagram</source>
        <translation>&amp;Diagramm</translation>
    </message>
    <message>
        <source>&amp;Euler View</source>
        <translation>Eu&amp;ler-Ansicht</translation>
    </message>
    <message>
        <source>C&amp;ircles Only</source>
        <translation>Nur K&amp;reise</translation>
    </message>
    <message>
        <source>Co&amp;lour-Blind-Safe Palette</source>
        <translation>&amp;Farbenblind-sichere Palette</translation>
    </message>
    <message>
        <source>&amp;Title…</source>
        <translation>&amp;Titel…</translation>
    </message>
    <message>
        <source>UpSet &amp;Options</source>
        <translation>UpSet-&amp;Optionen</translation>
    </message>
    <message>
        <source>Bars by &amp;Size</source>
        <translation>Balken nach &amp;Größe</translation>
    </message>
    <message>
        <source>Bars by &amp;Degree</source>
        <translation>Balken nach G&amp;rad</translation>
    </message>
    <message>
        <source>Bars by S&amp;ets</source>
        <translation>Balken nach &amp;Mengen</translation>
    </message>
    <message>
        <source>Sets in &amp;File Order</source>
        <translation>Mengen in &amp;Dateireihenfolge</translation>
    </message>
    <message>
        <source>Sets by Si&amp;ze</source>
        <translation>Mengen &amp;nach Größe</translation>
    </message>
    <message>
        <source>&amp;20 Bars</source>
        <translation>&amp;20 Balken</translation>
    </message>
    <message>
        <source>&amp;40 Bars</source>
        <translation>&amp;40 Balken</translation>
    </message>
    <message>
        <source>&amp;100 Bars</source>
        <translation>&amp;100 Balken</translation>
    </message>
    <message>
        <source>&amp;All Bars</source>
        <translation>&amp;Alle Balken</translation>
    </message>
    <message>
        <source>Show Empty &amp;Combinations</source>
        <translation>Leere &amp;Kombinationen zeigen</translation>
    </message>
    <message>
        <source>Show A&amp;xes</source>
        <translation>Ach&amp;sen zeigen</translation>
    </message>
    <message>
        <source>Colour E&amp;very Set</source>
        <translation>Jede Menge &amp;einfärben</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Workbooks and Lists (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)</source>
        <translation>Arbeitsmappen und Listen (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)</translation>
    </message>
    <message>
        <source>Excel Files (*.xls)</source>
        <translation>Excel-Dateien (*.xls)</translation>
    </message>
    <message>
        <source>Excel Workbooks (*.xlsx)</source>
        <translation>Excel-Arbeitsmappen (*.xlsx)</translation>
    </message>
    <message>
        <source>OpenDocument Spreadsheets (*.ods)</source>
        <translation>OpenDocument-Tabellen (*.ods)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv *.tsv)</source>
        <translation>CSV-Dateien (*.csv *.tsv)</translation>
    </message>
    <message>
        <source>Text Lists and Gene Sets (*.txt *.gmt *.gmx)</source>
        <translation>Textlisten und Gensets (*.txt *.gmt *.gmx)</translation>
    </message>
    <message>
        <source>All files(*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
</context>
<context>
    <name>LoadNote</name>
    <message>
        <source>Skipped 1 cell holding an error value (such as #N/A or #REF!).</source>
        <translation>1 Zelle mit einem Fehlerwert (etwa #NV oder #BEZUG!) wurde übersprungen.</translation>
    </message>
    <message>
        <source>Skipped %1 cells holding an error value (such as #N/A or #REF!).</source>
        <translation>%1 Zellen mit einem Fehlerwert (etwa #NV oder #BEZUG!) wurden übersprungen.</translation>
    </message>
    <message>
        <source>1 set</source>
        <translation>1 Menge</translation>
    </message>
    <message>
        <source>%1 sets</source>
        <translation>%1 Mengen</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 Eintrag</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 Einträge</translation>
    </message>
    <message>
        <source>1 pair</source>
        <translation>1 Paar</translation>
    </message>
    <message>
        <source>%1 pairs</source>
        <translation>%1 Paare</translation>
    </message>
    <message>
        <source>1 combination</source>
        <translation>1 Kombination</translation>
    </message>
    <message>
        <source>%1 combinations</source>
        <translation>%1 Kombinationen</translation>
    </message>
    <message>
        <source>1 text list</source>
        <translation>1 Textliste</translation>
    </message>
    <message>
        <source>%1 text lists</source>
        <translation>%1 Textlisten</translation>
    </message>
    <message>
        <source>Read as a membership matrix: %1 from column %2, %3</source>
        <translation>Als Zugehörigkeitsmatrix gelesen: %1 aus Spalte %2, %3</translation>
    </message>
    <message>
        <source>Read as a membership matrix: %1 from columns %2, %3</source>
        <translation>Als Zugehörigkeitsmatrix gelesen: %1 aus den Spalten %2, %3</translation>
    </message>
    <message>
        <source>Read as item–set pairs: %1 named in column %2, their items in column %3, %4</source>
        <translation>Als Eintrag–Menge-Paare gelesen: %1, benannt in Spalte %2, ihre Einträge in Spalte %3, %4</translation>
    </message>
    <message>
        <source>Read as combination counts: %1, %2, %3 (the items themselves are not known)</source>
        <translation>Als Kombinationszählungen gelesen: %1, %2, %3 (die Einträge selbst sind nicht bekannt)</translation>
    </message>
    <message>
        <source>Read as combination counts: more than %1</source>
        <translation>Als Kombinationszählungen gelesen: mehr als %1</translation>
    </message>
    <message>
        <source>Read as %1, one set per file</source>
        <translation>Als %1 gelesen, eine Menge je Datei</translation>
    </message>
    <message>
        <source>Read as GMT gene sets: %1, one per line</source>
        <translation>Als GMT-Gensets gelesen: %1, eine je Zeile</translation>
    </message>
    <message>
        <source>Read as GMX gene sets: %1, one per column, their descriptions (row 2) left out</source>
        <translation>Als GMX-Gensets gelesen: %1, eine je Spalte, ihre Beschreibungen (Zeile 2) ausgelassen</translation>
    </message>
</context>
<context>
    <name>LoadProgress</name>
    <message>
        <source>Reading the workbook</source>
        <translation>Arbeitsmappe wird gelesen</translation>
    </message>
    <message>
        <source>Reading the workbook: %1 of %2 MB</source>
        <translation>Arbeitsmappe wird gelesen: %1 von %2 MB</translation>
    </message>
    <message>
        <source>Sorting the items into regions</source>
        <translation>Einträge werden den Bereichen zugeordnet</translation>
    </message>
    <message>
        <source>Sorting the items into regions: %1 of %2 cells</source>
        <translation>Einträge werden den Bereichen zugeordnet: %1 von %2 Zellen</translation>
    </message>
    <message>
        <source>Writing the listing workbook</source>
        <translation>Auflistungs-Arbeitsmappe wird geschrieben</translation>
    </message>
    <message>
        <source>Writing the listing workbook: %1 of %2 cells</source>
        <translation>Auflistungs-Arbeitsmappe wird geschrieben: %1 von %2 Zellen</translation>
    </message>
    <message>
        <source>Writing the files</source>
        <translation>Dateien werden geschrieben</translation>
    </message>
    <message>
        <source>Finishing</source>
        <translation>Wird abgeschlossen</translation>
    </message>
    <message>
        <source>Loading %1</source>
        <translation>%1 wird geladen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling</source>
        <translation>Wird abgebrochen</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Laden</translation>
    </message>
    <message>
        <source>Display Mode</source>
        <translation>&amp;Anzeigemodus</translation>
    </message>
    <message>
        <source>Total Number</source>
        <translation>&amp;Gesamtzahl</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>&amp;Text</translation>
    </message>
    <message>
        <source>Sequence Number</source>
        <translation>&amp;Laufende Nummer</translation>
    </message>
    <message>
        <source>Save &amp;as</source>
        <translation>Speichern &amp;unter</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>No program is set up to open presentations (.pptx files), so the slide cannot be shown.</source>
        <translation>Kein Programm ist zum Öffnen von Präsentationen (.pptx-Dateien) eingerichtet; die Folie kann daher nicht gezeigt werden.</translation>
    </message>
    <message>
        <source>Cannot create a private folder in &quot;%1&quot;: %2.</source>
        <translation>In „%1“ kann kein privater Ordner angelegt werden: %2.</translation>
    </message>
    <message>
        <source>enhanced metafile format graphics (*.emf)</source>
        <translation>Grafiken im Enhanced-Metafile-Format (*.emf)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
    <message>
        <source>No image</source>
        <translation>Kein Bild</translation>
    </message>
</context>
<context>
    <name>OverlapStatistics</name>
    <message>
        <source>Sets</source>
        <translation>Mengen</translation>
    </message>
    <message>
        <source>Observed</source>
        <translation>Beobachtet</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Erwartet</translation>
    </message>
    <message>
        <source>Fold</source>
        <translation>Faktor</translation>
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
        <translation>Überlappungsstatistik</translation>
    </message>
    <message>
        <source>Background: %1 items. p: the chance of an overlap at least this large among independent random sets of the same sizes; q: p adjusted for all %2 tests (Benjamini–Hochberg).</source>
        <translation>Grundgesamtheit: %1 Einträge. p: die Wahrscheinlichkeit einer mindestens so großen Überlappung unter unabhängigen Zufallsmengen gleicher Größe; q: p angepasst für alle %2 Tests (Benjamini-Hochberg).</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Background: the number of items any set could have held
(for genes, the genome or the assay):</source>
        <translation>Grundgesamtheit: die Zahl der Einträge, die jede Menge hätte enthalten können
(bei Genen das Genom oder der Assay):</translation>
    </message>
</context>
<context>
    <name>PictureParts</name>
    <message>
        <source>%1: %2 item</source>
        <translation>%1: %2 Eintrag</translation>
    </message>
    <message>
        <source>%1: %2 items</source>
        <translation>%1: %2 Einträge</translation>
    </message>
    <message>
        <source>No diagram</source>
        <translation>Kein Diagramm</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>UpSet plot of %1 sets: %2</source>
        <translation>UpSet-Diagramm von %1 Mengen: %2</translation>
    </message>
    <message>
        <source>Diagram of 1 set: %1</source>
        <translation>Diagramm einer Menge: %1</translation>
    </message>
    <message>
        <source>Diagram of %1 sets: %2</source>
        <translation>Diagramm von %1 Mengen: %2</translation>
    </message>
    <message>
        <source>. Legend: %1</source>
        <translation>. Legende: %1</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Euler diagram of 1 set: %1</source>
        <translation>Euler-Diagramm einer Menge: %1</translation>
    </message>
    <message>
        <source>Euler diagram of %1 sets: %2</source>
        <translation>Euler-Diagramm von %1 Mengen: %2</translation>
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
        <translation>Quorv wurde für einen Automatisierungs-Client gestartet, erreicht aber den Sitzungsbus nicht; der Client kann es daher nicht verwenden.</translation>
    </message>
    <message>
        <source>Quorv Diagram </source>
        <translation>Quorv-Diagramm </translation>
    </message>
    <message>
        <source>About QuorvA</source>
        <translation>Über QuorvA</translation>
    </message>
    <message>
        <source>QuorvA Version 1.1</source>
        <translation>QuorvA Version 1.1</translation>
    </message>
    <message>
        <source>Too many sets!</source>
        <translation>Zu viele Mengen!</translation>
    </message>
    <message>
        <source>Load a workbook (Alt+L) or drop one here
One list per column, its name in the top cell</source>
        <translation>Arbeitsmappe laden (Alt+L) oder hierher ziehen
Eine Liste je Spalte, ihr Name in der obersten Zelle</translation>
    </message>
    <message>
        <source>UpSet View, in the right-click menu, draws up to 64 sets.</source>
        <translation>Die UpSet-Ansicht im Kontextmenü (rechte Maustaste) zeichnet bis zu 64 Mengen.</translation>
    </message>
</context>
<context>
    <name>RegionTips</name>
    <message>
        <source>%1 — %2 item</source>
        <translation>%1 — %2 Eintrag</translation>
    </message>
    <message>
        <source>%1 — %2 items</source>
        <translation>%1 — %2 Einträge</translation>
    </message>
    <message>
        <source>… and %1 more (Copy Items copies them all)</source>
        <translation>… und %1 weitere (Einträge kopieren kopiert alle)</translation>
    </message>
    <message>
        <source>The items are not known: the file gave only the counts of its combinations.</source>
        <translation>Die Einträge sind nicht bekannt: Die Datei enthielt nur die Anzahlen ihrer Kombinationen.</translation>
    </message>
</context>
<context>
    <name>UpSetPlot</name>
    <message>
        <source>+ %1 smaller combination</source>
        <translation>+ %1 kleinere Kombination</translation>
    </message>
    <message>
        <source>+ %1 smaller combinations</source>
        <translation>+ %1 kleinere Kombinationen</translation>
    </message>
    <message>
        <source>+ %1 more combination</source>
        <translation>+ %1 weitere Kombination</translation>
    </message>
    <message>
        <source>+ %1 more combinations</source>
        <translation>+ %1 weitere Kombinationen</translation>
    </message>
    <message>
        <source>Intersection size</source>
        <translation>Schnittmengengröße</translation>
    </message>
    <message>
        <source>Set size</source>
        <translation>Mengengröße</translation>
    </message>
</context>
<context>
    <name>TitlePrompt</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Title above the picture (empty for none):</source>
        <translation>Titel über dem Bild (leer für keinen):</translation>
    </message>
</context>
</TS>
