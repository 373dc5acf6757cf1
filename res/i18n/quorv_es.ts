<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>CQuorvADlg</name>
    <message>
        <source>The listing workbook could not be written: %1</source>
        <translation>No se pudo escribir el libro de listado: %1</translation>
    </message>
    <message>
        <source>The listing workbook does not hold every item. %1</source>
        <translation>El libro de listado no contiene todos los elementos. %1</translation>
    </message>
    <message>
        <source>No program opened the listing workbook. It was saved as:
%1</source>
        <translation>Ningún programa abrió el libro de listado. Se guardó como:
%1</translation>
    </message>
    <message>
        <source>Cannot load &quot;%1&quot;: %2</source>
        <translation>No se puede cargar «%1»: %2</translation>
    </message>
</context>
<context>
    <name>ContextMenu</name>
    <message>
        <source>Show Set &amp;Names</source>
        <translation>Mostrar &amp;nombres de conjuntos</translation>
    </message>
    <message>
        <source>Up&amp;Set View</source>
        <translation>Vista &amp;UpSet</translation>
    </message>
    <message>
        <source>&amp;Upper-case Items</source>
        <translation>Elementos en &amp;mayúsculas</translation>
    </message>
    <message>
        <source>Strip &amp;Blanks</source>
        <translation>Quitar &amp;espacios en blanco</translation>
    </message>
    <message>
        <source>&amp;Header Row Names the Sets</source>
        <translation>La &amp;fila de encabezado nombra los conjuntos</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recargar</translation>
    </message>
    <message>
        <source>&amp;Copy Items</source>
        <translation>&amp;Copiar elementos</translation>
    </message>
    <message>
        <source>Copy &amp;Picture</source>
        <translation>Copiar &amp;imagen</translation>
    </message>
    <message>
        <source>&amp;About Quorv...</source>
        <translation>&amp;Acerca de Quorv...</translation>
    </message>
    <message>
        <source>Overlap &amp;Statistics…</source>
        <translation>E&amp;stadísticas de solapamiento…</translation>
    </message>
    <message>
        <source>&amp;Fit Labels</source>
        <translation>A&amp;justar etiquetas</translation>
    </message>
    <message>
        <source>&amp;Diagram</source>
        <translation>&amp;Diagrama</translation>
    </message>
    <message>
        <source>&amp;Euler View</source>
        <translation>Vista de Eu&amp;ler</translation>
    </message>
    <message>
        <source>C&amp;ircles Only</source>
        <translation>Sól&amp;o círculos</translation>
    </message>
    <message>
        <source>Co&amp;lour-Blind-Safe Palette</source>
        <translation>&amp;Paleta para daltónicos</translation>
    </message>
    <message>
        <source>&amp;Title…</source>
        <translation>&amp;Título…</translation>
    </message>
    <message>
        <source>UpSet &amp;Options</source>
        <translation>Opciones del &amp;gráfico UpSet</translation>
    </message>
    <message>
        <source>Bars by &amp;Size</source>
        <translation>Barras por &amp;tamaño</translation>
    </message>
    <message>
        <source>Bars by &amp;Degree</source>
        <translation>Barras por &amp;grado</translation>
    </message>
    <message>
        <source>Bars by S&amp;ets</source>
        <translation>Barras por &amp;conjuntos</translation>
    </message>
    <message>
        <source>Sets in &amp;File Order</source>
        <translation>Conjuntos en orden del &amp;archivo</translation>
    </message>
    <message>
        <source>Sets by Si&amp;ze</source>
        <translation>Conjuntos por ta&amp;maño</translation>
    </message>
    <message>
        <source>&amp;20 Bars</source>
        <translation>&amp;20 barras</translation>
    </message>
    <message>
        <source>&amp;40 Bars</source>
        <translation>&amp;40 barras</translation>
    </message>
    <message>
        <source>&amp;100 Bars</source>
        <translation>&amp;100 barras</translation>
    </message>
    <message>
        <source>&amp;All Bars</source>
        <translation>T&amp;odas las barras</translation>
    </message>
    <message>
        <source>Show Empty &amp;Combinations</source>
        <translation>Mostrar combinaciones &amp;vacías</translation>
    </message>
    <message>
        <source>Show A&amp;xes</source>
        <translation>Mostrar &amp;ejes</translation>
    </message>
    <message>
        <source>Colour E&amp;very Set</source>
        <translation>Colorear ca&amp;da conjunto</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Workbooks and Lists (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)</source>
        <translation>Libros y listas (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)</translation>
    </message>
    <message>
        <source>Excel Files (*.xls)</source>
        <translation>Archivos de Excel (*.xls)</translation>
    </message>
    <message>
        <source>Excel Workbooks (*.xlsx)</source>
        <translation>Libros de Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>OpenDocument Spreadsheets (*.ods)</source>
        <translation>Hojas de cálculo OpenDocument (*.ods)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv *.tsv)</source>
        <translation>Archivos CSV (*.csv *.tsv)</translation>
    </message>
    <message>
        <source>Text Lists and Gene Sets (*.txt *.gmt *.gmx)</source>
        <translation>Listas de texto y conjuntos de genes (*.txt *.gmt *.gmx)</translation>
    </message>
    <message>
        <source>All files(*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
</context>
<context>
    <name>LoadNote</name>
    <message>
        <source>Skipped 1 cell holding an error value (such as #N/A or #REF!).</source>
        <translation>Se omitió 1 celda con un valor de error (como #N/A o #¡REF!).</translation>
    </message>
    <message>
        <source>Skipped %1 cells holding an error value (such as #N/A or #REF!).</source>
        <translation>Se omitieron %1 celdas con un valor de error (como #N/A o #¡REF!).</translation>
    </message>
    <message>
        <source>1 set</source>
        <translation>1 conjunto</translation>
    </message>
    <message>
        <source>%1 sets</source>
        <translation>%1 conjuntos</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 elemento</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 elementos</translation>
    </message>
    <message>
        <source>1 pair</source>
        <translation>1 par</translation>
    </message>
    <message>
        <source>%1 pairs</source>
        <translation>%1 pares</translation>
    </message>
    <message>
        <source>1 combination</source>
        <translation>1 combinación</translation>
    </message>
    <message>
        <source>%1 combinations</source>
        <translation>%1 combinaciones</translation>
    </message>
    <message>
        <source>1 text list</source>
        <translation>1 lista de texto</translation>
    </message>
    <message>
        <source>%1 text lists</source>
        <translation>%1 listas de texto</translation>
    </message>
    <message>
        <source>Read as a membership matrix: %1 from column %2, %3</source>
        <translation>Leído como matriz de pertenencia: %1 de la columna %2, %3</translation>
    </message>
    <message>
        <source>Read as a membership matrix: %1 from columns %2, %3</source>
        <translation>Leído como matriz de pertenencia: %1 de las columnas %2, %3</translation>
    </message>
    <message>
        <source>Read as item–set pairs: %1 named in column %2, their items in column %3, %4</source>
        <translation>Leído como pares elemento–conjunto: %1 nombrados en la columna %2, sus elementos en la columna %3, %4</translation>
    </message>
    <message>
        <source>Read as combination counts: %1, %2, %3 (the items themselves are not known)</source>
        <translation>Leído como recuentos de combinaciones: %1, %2, %3 (los elementos en sí no se conocen)</translation>
    </message>
    <message>
        <source>Read as combination counts: more than %1</source>
        <translation>Leído como recuentos de combinaciones: más de %1</translation>
    </message>
    <message>
        <source>Read as %1, one set per file</source>
        <translation>Leído como %1, un conjunto por archivo</translation>
    </message>
    <message>
        <source>Read as GMT gene sets: %1, one per line</source>
        <translation>Leído como conjuntos de genes GMT: %1, uno por línea</translation>
    </message>
    <message>
        <source>Read as GMX gene sets: %1, one per column, their descriptions (row 2) left out</source>
        <translation>Leído como conjuntos de genes GMX: %1, uno por columna, sin sus descripciones (fila 2)</translation>
    </message>
</context>
<context>
    <name>LoadProgress</name>
    <message>
        <source>Reading the workbook</source>
        <translation>Leyendo el libro</translation>
    </message>
    <message>
        <source>Reading the workbook: %1 of %2 MB</source>
        <translation>Leyendo el libro: %1 de %2 MB</translation>
    </message>
    <message>
        <source>Sorting the items into regions</source>
        <translation>Clasificando los elementos en regiones</translation>
    </message>
    <message>
        <source>Sorting the items into regions: %1 of %2 cells</source>
        <translation>Clasificando los elementos en regiones: %1 de %2 celdas</translation>
    </message>
    <message>
        <source>Writing the listing workbook</source>
        <translation>Escribiendo el libro de listado</translation>
    </message>
    <message>
        <source>Writing the listing workbook: %1 of %2 cells</source>
        <translation>Escribiendo el libro de listado: %1 de %2 celdas</translation>
    </message>
    <message>
        <source>Writing the files</source>
        <translation>Escribiendo los archivos</translation>
    </message>
    <message>
        <source>Finishing</source>
        <translation>Finalizando</translation>
    </message>
    <message>
        <source>Loading %1</source>
        <translation>Cargando %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Cancelling</source>
        <translation>Cancelando</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;Load</source>
        <translation>&amp;Cargar</translation>
    </message>
    <message>
        <source>Display Mode</source>
        <translation>&amp;Modo de visualización</translation>
    </message>
    <message>
        <source>Total Number</source>
        <translation>Número &amp;total</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Te&amp;xto</translation>
    </message>
    <message>
        <source>Sequence Number</source>
        <translation>Número de &amp;secuencia</translation>
    </message>
    <message>
        <source>Save &amp;as</source>
        <translation>&amp;Guardar como</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>No program is set up to open presentations (.pptx files), so the slide cannot be shown.</source>
        <translation>No hay ningún programa configurado para abrir presentaciones (archivos .pptx), así que la diapositiva no se puede mostrar.</translation>
    </message>
    <message>
        <source>Cannot create a private folder in &quot;%1&quot;: %2.</source>
        <translation>No se puede crear una carpeta privada en «%1»: %2.</translation>
    </message>
    <message>
        <source>enhanced metafile format graphics (*.emf)</source>
        <translation>Gráficos en formato de metarchivo mejorado (*.emf)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos los archivos (*.*)</translation>
    </message>
    <message>
        <source>No image</source>
        <translation>No hay imagen</translation>
    </message>
</context>
<context>
    <name>OverlapStatistics</name>
    <message>
        <source>Sets</source>
        <translation>Conjuntos</translation>
    </message>
    <message>
        <source>Observed</source>
        <translation>Observado</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>Esperado</translation>
    </message>
    <message>
        <source>Fold</source>
        <translation>Veces</translation>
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
        <translation>Estadísticas de solapamiento</translation>
    </message>
    <message>
        <source>Background: %1 items. p: the chance of an overlap at least this large among independent random sets of the same sizes; q: p adjusted for all %2 tests (Benjamini–Hochberg).</source>
        <translation>Fondo: %1 elementos. p: la probabilidad de un solapamiento al menos así de grande entre conjuntos aleatorios independientes de los mismos tamaños; q: p ajustado para las %2 pruebas (Benjamini-Hochberg).</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Background: the number of items any set could have held
(for genes, the genome or the assay):</source>
        <translation>Fondo: el número de elementos que cualquier conjunto podría haber contenido
(para genes, el genoma o el ensayo):</translation>
    </message>
</context>
<context>
    <name>PictureParts</name>
    <message>
        <source>%1: %2 item</source>
        <translation>%1: %2 elemento</translation>
    </message>
    <message>
        <source>%1: %2 items</source>
        <translation>%1: %2 elementos</translation>
    </message>
    <message>
        <source>No diagram</source>
        <translation>Ningún diagrama</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>UpSet plot of %1 sets: %2</source>
        <translation>Gráfico UpSet de %1 conjuntos: %2</translation>
    </message>
    <message>
        <source>Diagram of 1 set: %1</source>
        <translation>Diagrama de 1 conjunto: %1</translation>
    </message>
    <message>
        <source>Diagram of %1 sets: %2</source>
        <translation>Diagrama de %1 conjuntos: %2</translation>
    </message>
    <message>
        <source>. Legend: %1</source>
        <translation>. Leyenda: %1</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>Euler diagram of 1 set: %1</source>
        <translation>Diagrama de Euler de 1 conjunto: %1</translation>
    </message>
    <message>
        <source>Euler diagram of %1 sets: %2</source>
        <translation>Diagrama de Euler de %1 conjuntos: %2</translation>
    </message>
</context>
<context>
    <name>Quorv</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Quorv was started for an automation client but cannot reach the session bus, so the client cannot use it.</source>
        <translation>Quorv se inició para un cliente de automatización, pero no puede conectar con el bus de sesión, así que el cliente no puede usarlo.</translation>
    </message>
    <message>
        <source>Quorv Diagram </source>
        <translation>Diagrama de Quorv </translation>
    </message>
    <message>
        <source>About QuorvA</source>
        <translation>Acerca de QuorvA</translation>
    </message>
    <message>
        <source>QuorvA Version 1.1</source>
        <translation>QuorvA versión 1.1</translation>
    </message>
    <message>
        <source>Too many sets!</source>
        <translation>¡Demasiados conjuntos!</translation>
    </message>
    <message>
        <source>Load a workbook (Alt+L) or drop one here
One list per column, its name in the top cell</source>
        <translation>Cargue un libro (Alt+C) o suéltelo aquí
Una lista por columna, con su nombre en la celda superior</translation>
    </message>
    <message>
        <source>UpSet View, in the right-click menu, draws up to 64 sets.</source>
        <translation>La vista UpSet, en el menú del botón derecho, dibuja hasta 64 conjuntos.</translation>
    </message>
</context>
<context>
    <name>RegionTips</name>
    <message>
        <source>%1 — %2 item</source>
        <translation>%1 — %2 elemento</translation>
    </message>
    <message>
        <source>%1 — %2 items</source>
        <translation>%1 — %2 elementos</translation>
    </message>
    <message>
        <source>… and %1 more (Copy Items copies them all)</source>
        <translation>… y %1 más (Copiar elementos los copia todos)</translation>
    </message>
    <message>
        <source>The items are not known: the file gave only the counts of its combinations.</source>
        <translation>No se conocen los elementos: el archivo solo daba los recuentos de sus combinaciones.</translation>
    </message>
</context>
<context>
    <name>UpSetPlot</name>
    <message>
        <source>+ %1 smaller combination</source>
        <translation>+ %1 combinación menor</translation>
    </message>
    <message>
        <source>+ %1 smaller combinations</source>
        <translation>+ %1 combinaciones menores</translation>
    </message>
    <message>
        <source>+ %1 more combination</source>
        <translation>+ %1 combinación más</translation>
    </message>
    <message>
        <source>+ %1 more combinations</source>
        <translation>+ %1 combinaciones más</translation>
    </message>
    <message>
        <source>Intersection size</source>
        <translation>Tamaño de la intersección</translation>
    </message>
    <message>
        <source>Set size</source>
        <translation>Tamaño del conjunto</translation>
    </message>
</context>
<context>
    <name>TitlePrompt</name>
    <message>
        <source>Title</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Title above the picture (empty for none):</source>
        <translation>Título sobre la imagen (vacío para ninguno):</translation>
    </message>
</context>
</TS>
