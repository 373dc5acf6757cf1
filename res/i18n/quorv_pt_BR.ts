<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR">
<context>
    <name>CQuorvADlg</name>
    <message>
        <source>The listing workbook could not be written: %1</source>
        <translation>Não foi possível gravar a pasta de trabalho de listagem: %1</translation>
    </message>
    <message>
        <source>The listing workbook does not hold every item. %1</source>
        <translation>A pasta de trabalho de listagem não contém todos os itens. %1</translation>
    </message>
    <message>
        <source>No program opened the listing workbook. It was saved as:
%1</source>
        <translation>Nenhum programa abriu a pasta de trabalho de listagem. Ela foi salva como:
%1</translation>
    </message>
    <message>
        <source>Cannot load &quot;%1&quot;: %2</source>
        <translation>Não é possível carregar “%1”: %2</translation>
    </message>
</context>
<context>
    <name>ContextMenu</name>
    <message>
        <source>Show Set &amp;Names</source>
        <translation>Mostrar &amp;nomes dos conjuntos</translation>
    </message>
    <message>
        <source>Up&amp;Set View</source>
        <translation>Visualização &amp;UpSet</translation>
    </message>
    <message>
        <source>&amp;Upper-case Items</source>
        <translation>Itens em &amp;maiúsculas</translation>
    </message>
    <message>
        <source>Strip &amp;Blanks</source>
        <translation>Remover &amp;espaços em branco</translation>
    </message>
    <message>
        <source>&amp;Header Row Names the Sets</source>
        <translation>Lin&amp;ha de cabeçalho nomeia os conjuntos</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>&amp;Recarregar</translation>
    </message>
    <message>
        <source>&amp;Copy Items</source>
        <translation>&amp;Copiar itens</translation>
    </message>
    <message>
        <source>Copy &amp;Picture</source>
        <translation>Copiar &amp;imagem</translation>
    </message>
    <message>
        <source>&amp;About Quorv...</source>
        <translation>&amp;Sobre o Quorv...</translation>
    </message>
    <message>
        <source>Overlap &amp;Statistics…</source>
        <translation>Es&amp;tatísticas de sobreposição…</translation>
    </message>
    <message>
        <source>&amp;Fit Labels</source>
        <translation>A&amp;justar rótulos</translation>
    </message>
    <message>
        <source>&amp;Diagram</source>
        <translation>&amp;Diagrama</translation>
    </message>
    <message>
        <source>&amp;Euler View</source>
        <translation>Visualização de Eu&amp;ler</translation>
    </message>
    <message>
        <source>C&amp;ircles Only</source>
        <translation>S&amp;omente círculos</translation>
    </message>
    <message>
        <source>Co&amp;lour-Blind-Safe Palette</source>
        <translation>&amp;Paleta para daltônicos</translation>
    </message>
    <message>
        <source>&amp;Title…</source>
        <translation>Título da &amp;figura…</translation>
    </message>
    <message>
        <source>UpSet &amp;Options</source>
        <translation>Opções do &amp;gráfico UpSet</translation>
    </message>
    <message>
        <source>Bars by &amp;Size</source>
        <translation>Barras por &amp;tamanho</translation>
    </message>
    <message>
        <source>Bars by &amp;Degree</source>
        <translation>Barras por &amp;grau</translation>
    </message>
    <message>
        <source>Bars by S&amp;ets</source>
        <translation>Barras por &amp;conjuntos</translation>
    </message>
    <message>
        <source>Sets in &amp;File Order</source>
        <translation>Conjuntos na ordem do &amp;arquivo</translation>
    </message>
    <message>
        <source>Sets by Si&amp;ze</source>
        <translation>Conjuntos por ta&amp;manho</translation>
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
        <translation>T&amp;odas as barras</translation>
    </message>
    <message>
        <source>Show Empty &amp;Combinations</source>
        <translation>Mostrar combinações &amp;vazias</translation>
    </message>
    <message>
        <source>Show A&amp;xes</source>
        <translation>Mostrar &amp;eixos</translation>
    </message>
    <message>
        <source>Colour E&amp;very Set</source>
        <translation>Colorir ca&amp;da conjunto</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Workbooks and Lists (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)</source>
        <translation>Pastas de trabalho e listas (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)</translation>
    </message>
    <message>
        <source>Excel Files (*.xls)</source>
        <translation>Arquivos do Excel (*.xls)</translation>
    </message>
    <message>
        <source>Excel Workbooks (*.xlsx)</source>
        <translation>Pastas de trabalho do Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>OpenDocument Spreadsheets (*.ods)</source>
        <translation>Planilhas OpenDocument (*.ods)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv *.tsv)</source>
        <translation>Arquivos CSV (*.csv *.tsv)</translation>
    </message>
    <message>
        <source>Text Lists and Gene Sets (*.txt *.gmt *.gmx)</source>
        <translation>Listas de texto e conjuntos de genes (*.txt *.gmt *.gmx)</translation>
    </message>
    <message>
        <source>All files(*.*)</source>
        <translation>Todos os arquivos (*.*)</translation>
    </message>
</context>
<context>
    <name>LoadNote</name>
    <message>
        <source>Skipped 1 cell holding an error value (such as #N/A or #REF!).</source>
        <translation>1 célula com um valor de erro (como #N/D ou #REF!) foi ignorada.</translation>
    </message>
    <message>
        <source>Skipped %1 cells holding an error value (such as #N/A or #REF!).</source>
        <translation>%1 células com um valor de erro (como #N/D ou #REF!) foram ignoradas.</translation>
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
        <translation>1 item</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 itens</translation>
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
        <translation>1 combinação</translation>
    </message>
    <message>
        <source>%1 combinations</source>
        <translation>%1 combinações</translation>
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
        <translation>Lido como matriz de pertinência: %1 da coluna %2, %3</translation>
    </message>
    <message>
        <source>Read as a membership matrix: %1 from columns %2, %3</source>
        <translation>Lido como matriz de pertinência: %1 das colunas %2, %3</translation>
    </message>
    <message>
        <source>Read as item–set pairs: %1 named in column %2, their items in column %3, %4</source>
        <translation>Lido como pares item–conjunto: %1 nomeados na coluna %2, seus itens na coluna %3, %4</translation>
    </message>
    <message>
        <source>Read as combination counts: %1, %2, %3 (the items themselves are not known)</source>
        <translation>Lido como contagens de combinações: %1, %2, %3 (os próprios itens não são conhecidos)</translation>
    </message>
    <message>
        <source>Read as combination counts: more than %1</source>
        <translation>Lido como contagens de combinações: mais de %1</translation>
    </message>
    <message>
        <source>Read as %1, one set per file</source>
        <translation>Lido como %1, um conjunto por arquivo</translation>
    </message>
    <message>
        <source>Read as GMT gene sets: %1, one per line</source>
        <translation>Lido como conjuntos de genes GMT: %1, um por linha</translation>
    </message>
    <message>
        <source>Read as GMX gene sets: %1, one per column, their descriptions (row 2) left out</source>
        <translation>Lido como conjuntos de genes GMX: %1, um por coluna, sem suas descrições (linha 2)</translation>
    </message>
</context>
<context>
    <name>LoadProgress</name>
    <message>
        <source>Reading the workbook</source>
        <translation>Lendo a pasta de trabalho</translation>
    </message>
    <message>
        <source>Reading the workbook: %1 of %2 MB</source>
        <translation>Lendo a pasta de trabalho: %1 de %2 MB</translation>
    </message>
    <message>
        <source>Sorting the items into regions</source>
        <translation>Classificando os itens nas regiões</translation>
    </message>
    <message>
        <source>Sorting the items into regions: %1 of %2 cells</source>
        <translation>Classificando os itens nas regiões: %1 de %2 células</translation>
    </message>
    <message>
        <source>Writing the listing workbook</source>
        <translation>Gravando a pasta de trabalho de listagem</translation>
    </message>
    <message>
        <source>Writing the listing workbook: %1 of %2 cells</source>
        <translation>Gravando a pasta de trabalho de listagem: %1 de %2 células</translation>
    </message>
    <message>
        <source>Writing the files</source>
        <translation>Gravando os arquivos</translation>
    </message>
    <message>
        <source>Finishing</source>
        <translation>Finalizando</translation>
    </message>
    <message>
        <source>Loading %1</source>
        <translation>Carregando %1</translation>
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
        <translation>&amp;Carregar</translation>
    </message>
    <message>
        <source>Display Mode</source>
        <translation>&amp;Modo de exibição</translation>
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
        <translation>Número de &amp;sequência</translation>
    </message>
    <message>
        <source>Save &amp;as</source>
        <translation>Sal&amp;var como</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Sa&amp;ir</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>No program is set up to open presentations (.pptx files), so the slide cannot be shown.</source>
        <translation>Nenhum programa está configurado para abrir apresentações (arquivos .pptx); por isso o slide não pode ser mostrado.</translation>
    </message>
    <message>
        <source>Cannot create a private folder in &quot;%1&quot;: %2.</source>
        <translation>Não é possível criar uma pasta privada em “%1”: %2.</translation>
    </message>
    <message>
        <source>enhanced metafile format graphics (*.emf)</source>
        <translation>Gráficos no formato metarquivo avançado (*.emf)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Todos os arquivos (*.*)</translation>
    </message>
    <message>
        <source>No image</source>
        <translation>Nenhuma imagem</translation>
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
        <translation>Razão</translation>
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
        <translation>Estatísticas de sobreposição</translation>
    </message>
    <message>
        <source>Background: %1 items. p: the chance of an overlap at least this large among independent random sets of the same sizes; q: p adjusted for all %2 tests (Benjamini–Hochberg).</source>
        <translation>Universo: %1 itens. p: a probabilidade de uma sobreposição pelo menos deste tamanho entre conjuntos aleatórios independentes dos mesmos tamanhos; q: p ajustado para todos os %2 testes (Benjamini-Hochberg).</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copiar</translation>
    </message>
    <message>
        <source>Background: the number of items any set could have held
(for genes, the genome or the assay):</source>
        <translation>Universo: o número de itens que qualquer conjunto poderia ter contido
(para genes, o genoma ou o ensaio):</translation>
    </message>
</context>
<context>
    <name>PictureParts</name>
    <message>
        <source>%1: %2 item</source>
        <translation>%1: %2 item</translation>
    </message>
    <message>
        <source>%1: %2 items</source>
        <translation>%1: %2 itens</translation>
    </message>
    <message>
        <source>No diagram</source>
        <translation>Nenhum diagrama</translation>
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
        <translation>. Legenda: %1</translation>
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
        <translation>OK</translation>
    </message>
    <message>
        <source>Quorv was started for an automation client but cannot reach the session bus, so the client cannot use it.</source>
        <translation>O Quorv foi iniciado para um cliente de automação, mas não consegue acessar o barramento da sessão; por isso o cliente não pode usá-lo.</translation>
    </message>
    <message>
        <source>Quorv Diagram </source>
        <translation>Diagrama do Quorv </translation>
    </message>
    <message>
        <source>About QuorvA</source>
        <translation>Sobre o QuorvA</translation>
    </message>
    <message>
        <source>QuorvA Version 1.1</source>
        <translation>QuorvA versão 1.1</translation>
    </message>
    <message>
        <source>Too many sets!</source>
        <translation>Conjuntos demais!</translation>
    </message>
    <message>
        <source>Load a workbook (Alt+L) or drop one here
One list per column, its name in the top cell</source>
        <translation>Carregue uma pasta de trabalho (Alt+C) ou solte-a aqui
Uma lista por coluna, com o nome na célula superior</translation>
    </message>
    <message>
        <source>UpSet View, in the right-click menu, draws up to 64 sets.</source>
        <translation>A visualização UpSet, no menu do botão direito, desenha até 64 conjuntos.</translation>
    </message>
</context>
<context>
    <name>RegionTips</name>
    <message>
        <source>%1 — %2 item</source>
        <translation>%1 — %2 item</translation>
    </message>
    <message>
        <source>%1 — %2 items</source>
        <translation>%1 — %2 itens</translation>
    </message>
    <message>
        <source>… and %1 more (Copy Items copies them all)</source>
        <translation>… e mais %1 (Copiar itens copia todos)</translation>
    </message>
    <message>
        <source>The items are not known: the file gave only the counts of its combinations.</source>
        <translation>Os itens não são conhecidos: o arquivo trazia apenas as contagens de suas combinações.</translation>
    </message>
</context>
<context>
    <name>UpSetPlot</name>
    <message>
        <source>+ %1 smaller combination</source>
        <translation>+ %1 combinação menor</translation>
    </message>
    <message>
        <source>+ %1 smaller combinations</source>
        <translation>+ %1 combinações menores</translation>
    </message>
    <message>
        <source>+ %1 more combination</source>
        <translation>+ %1 combinação a mais</translation>
    </message>
    <message>
        <source>+ %1 more combinations</source>
        <translation>+ %1 combinações a mais</translation>
    </message>
    <message>
        <source>Intersection size</source>
        <translation>Tamanho da interseção</translation>
    </message>
    <message>
        <source>Set size</source>
        <translation>Tamanho do conjunto</translation>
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
        <translation>Título acima da imagem (vazio para nenhum):</translation>
    </message>
</context>
</TS>
