<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>CQuorvADlg</name>
    <message>
        <source>The listing workbook could not be written: %1</source>
        <translation>一覧ワークブックを書き込めませんでした: %1</translation>
    </message>
    <message>
        <source>The listing workbook does not hold every item. %1</source>
        <translation>一覧ワークブックにはすべての項目が入っていません。%1</translation>
    </message>
    <message>
        <source>No program opened the listing workbook. It was saved as:
%1</source>
        <translation>一覧ワークブックを開いたプログラムはありません。次の名前で保存されています:
%1</translation>
    </message>
    <message>
        <source>Cannot load &quot;%1&quot;: %2</source>
        <translation>「%1」を読み込めません: %2</translation>
    </message>
</context>
<context>
    <name>ContextMenu</name>
    <message>
        <source>Show Set &amp;Names</source>
        <translation>集合名を表示(&amp;N)</translation>
    </message>
    <message>
        <source>Up&amp;Set View</source>
        <translation>UpSet ビュー(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Upper-case Items</source>
        <translation>項目を大文字にする(&amp;U)</translation>
    </message>
    <message>
        <source>Strip &amp;Blanks</source>
        <translation>空白を除去(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Header Row Names the Sets</source>
        <translation>先頭行を集合名にする(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>再読み込み(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Copy Items</source>
        <translation>項目をコピー(&amp;C)</translation>
    </message>
    <message>
        <source>Copy &amp;Picture</source>
        <translation>図をコピー(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;About Quorv...</source>
        <translation>Quorv について(&amp;A)...</translation>
    </message>
    <message>
        <source>Overlap &amp;Statistics…</source>
        <translation>重なりの統計(&amp;T)…</translation>
    </message>
    <message>
        <source>&amp;Fit Labels</source>
        <translation>ラベルを収める(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Diagram</source>
        <translation>重なり図(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Euler View</source>
        <translation>オイラー ビュー(&amp;E)</translation>
    </message>
    <message>
        <source>C&amp;ircles Only</source>
        <translation>円のみ(&amp;I)</translation>
    </message>
    <message>
        <source>Co&amp;lour-Blind-Safe Palette</source>
        <translation>色覚に配慮した配色(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Title…</source>
        <translation>タイトル(&amp;H)…</translation>
    </message>
    <message>
        <source>UpSet &amp;Options</source>
        <translation>UpSet のオプション(&amp;O)</translation>
    </message>
    <message>
        <source>Bars by &amp;Size</source>
        <translation>棒をサイズ順に(&amp;S)</translation>
    </message>
    <message>
        <source>Bars by &amp;Degree</source>
        <translation>棒を次数順に(&amp;D)</translation>
    </message>
    <message>
        <source>Bars by S&amp;ets</source>
        <translation>棒を集合順に(&amp;E)</translation>
    </message>
    <message>
        <source>Sets in &amp;File Order</source>
        <translation>集合をファイルの順に(&amp;F)</translation>
    </message>
    <message>
        <source>Sets by Si&amp;ze</source>
        <translation>集合をサイズ順に(&amp;Z)</translation>
    </message>
    <message>
        <source>&amp;20 Bars</source>
        <translation>棒 20 本(&amp;2)</translation>
    </message>
    <message>
        <source>&amp;40 Bars</source>
        <translation>棒 40 本(&amp;4)</translation>
    </message>
    <message>
        <source>&amp;100 Bars</source>
        <translation>棒 100 本(&amp;1)</translation>
    </message>
    <message>
        <source>&amp;All Bars</source>
        <translation>すべての棒(&amp;A)</translation>
    </message>
    <message>
        <source>Show Empty &amp;Combinations</source>
        <translation>空の組み合わせを表示(&amp;C)</translation>
    </message>
    <message>
        <source>Show A&amp;xes</source>
        <translation>軸を表示(&amp;X)</translation>
    </message>
    <message>
        <source>Colour E&amp;very Set</source>
        <translation>すべての集合に色を付ける(&amp;V)</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Workbooks and Lists (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)</source>
        <translation>ワークブックとリスト (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)</translation>
    </message>
    <message>
        <source>Excel Files (*.xls)</source>
        <translation>Excel ファイル (*.xls)</translation>
    </message>
    <message>
        <source>Excel Workbooks (*.xlsx)</source>
        <translation>Excel ブック (*.xlsx)</translation>
    </message>
    <message>
        <source>OpenDocument Spreadsheets (*.ods)</source>
        <translation>OpenDocument スプレッドシート (*.ods)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv *.tsv)</source>
        <translation>CSV ファイル (*.csv *.tsv)</translation>
    </message>
    <message>
        <source>Text Lists and Gene Sets (*.txt *.gmt *.gmx)</source>
        <translation>テキスト リストと遺伝子セット (*.txt *.gmt *.gmx)</translation>
    </message>
    <message>
        <source>All files(*.*)</source>
        <translation>すべてのファイル (*.*)</translation>
    </message>
</context>
<context>
    <name>LoadNote</name>
    <message>
        <source>Skipped 1 cell holding an error value (such as #N/A or #REF!).</source>
        <translation>エラー値（#N/A、#REF! など）を含むセルを 1 個スキップしました。</translation>
    </message>
    <message>
        <source>Skipped %1 cells holding an error value (such as #N/A or #REF!).</source>
        <translation>エラー値（#N/A、#REF! など）を含むセルを %1 個スキップしました。</translation>
    </message>
    <message>
        <source>1 set</source>
        <translation>1 個の集合</translation>
    </message>
    <message>
        <source>%1 sets</source>
        <translation>%1 個の集合</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 個の項目</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 個の項目</translation>
    </message>
    <message>
        <source>1 pair</source>
        <translation>1 組</translation>
    </message>
    <message>
        <source>%1 pairs</source>
        <translation>%1 組</translation>
    </message>
    <message>
        <source>1 combination</source>
        <translation>1 通りの組み合わせ</translation>
    </message>
    <message>
        <source>%1 combinations</source>
        <translation>%1 通りの組み合わせ</translation>
    </message>
    <message>
        <source>1 text list</source>
        <translation>1 個のテキスト リスト</translation>
    </message>
    <message>
        <source>%1 text lists</source>
        <translation>%1 個のテキスト リスト</translation>
    </message>
    <message>
        <source>Read as a membership matrix: %1 from column %2, %3</source>
        <translation>所属行列として読み込みました: 列 %2 の %1、%3</translation>
    </message>
    <message>
        <source>Read as a membership matrix: %1 from columns %2, %3</source>
        <translation>所属行列として読み込みました: 列 %2 の %1、%3</translation>
    </message>
    <message>
        <source>Read as item–set pairs: %1 named in column %2, their items in column %3, %4</source>
        <translation>項目–集合のペアとして読み込みました: 列 %2 で名付けられた %1、その項目は列 %3、%4</translation>
    </message>
    <message>
        <source>Read as combination counts: %1, %2, %3 (the items themselves are not known)</source>
        <translation>組み合わせの件数として読み込みました: %1、%2、%3（項目そのものは不明）</translation>
    </message>
    <message>
        <source>Read as combination counts: more than %1</source>
        <translation>組み合わせの件数として読み込みました: %1 を超えています</translation>
    </message>
    <message>
        <source>Read as %1, one set per file</source>
        <translation>%1 として読み込みました（ファイルごとに 1 つの集合）</translation>
    </message>
    <message>
        <source>Read as GMT gene sets: %1, one per line</source>
        <translation>GMT 遺伝子セットとして読み込みました: %1、1 行に 1 つ</translation>
    </message>
    <message>
        <source>Read as GMX gene sets: %1, one per column, their descriptions (row 2) left out</source>
        <translation>GMX 遺伝子セットとして読み込みました: %1、1 列に 1 つ、説明（2 行目）は除外</translation>
    </message>
</context>
<context>
    <name>LoadProgress</name>
    <message>
        <source>Reading the workbook</source>
        <translation>ワークブックを読み込んでいます</translation>
    </message>
    <message>
        <source>Reading the workbook: %1 of %2 MB</source>
        <translation>ワークブックを読み込んでいます: %1 / %2 MB</translation>
    </message>
    <message>
        <source>Sorting the items into regions</source>
        <translation>項目を領域に振り分けています</translation>
    </message>
    <message>
        <source>Sorting the items into regions: %1 of %2 cells</source>
        <translation>項目を領域に振り分けています: %1 / %2 セル</translation>
    </message>
    <message>
        <source>Writing the listing workbook</source>
        <translation>一覧ワークブックを書き込んでいます</translation>
    </message>
    <message>
        <source>Writing the listing workbook: %1 of %2 cells</source>
        <translation>一覧ワークブックを書き込んでいます: %1 / %2 セル</translation>
    </message>
    <message>
        <source>Writing the files</source>
        <translation>ファイルを書き込んでいます</translation>
    </message>
    <message>
        <source>Finishing</source>
        <translation>完了処理中</translation>
    </message>
    <message>
        <source>Loading %1</source>
        <translation>%1 を読み込み中</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Cancelling</source>
        <translation>キャンセルしています</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;Load</source>
        <translation>読み込み(&amp;L)</translation>
    </message>
    <message>
        <source>Display Mode</source>
        <translation>表示モード(&amp;D)</translation>
    </message>
    <message>
        <source>Total Number</source>
        <translation>合計数(&amp;T)</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>テキスト(&amp;X)</translation>
    </message>
    <message>
        <source>Sequence Number</source>
        <translation>連番(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;as</source>
        <translation>名前を付けて保存(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>エクスポート(&amp;E)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>No program is set up to open presentations (.pptx files), so the slide cannot be shown.</source>
        <translation>プレゼンテーション（.pptx ファイル）を開くプログラムが設定されていないため、スライドを表示できません。</translation>
    </message>
    <message>
        <source>Cannot create a private folder in &quot;%1&quot;: %2.</source>
        <translation>「%1」に専用フォルダーを作成できません: %2。</translation>
    </message>
    <message>
        <source>enhanced metafile format graphics (*.emf)</source>
        <translation>拡張メタファイル形式のグラフィックス (*.emf)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>すべてのファイル (*.*)</translation>
    </message>
    <message>
        <source>No image</source>
        <translation>画像がありません</translation>
    </message>
</context>
<context>
    <name>OverlapStatistics</name>
    <message>
        <source>Sets</source>
        <translation>集合</translation>
    </message>
    <message>
        <source>Observed</source>
        <translation>観測値</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>期待値</translation>
    </message>
    <message>
        <source>Fold</source>
        <translation>倍率</translation>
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
        <translation>重なりの統計</translation>
    </message>
    <message>
        <source>Background: %1 items. p: the chance of an overlap at least this large among independent random sets of the same sizes; q: p adjusted for all %2 tests (Benjamini–Hochberg).</source>
        <translation>背景数: %1 項目。p: 同じ大きさの独立なランダム集合の間に、少なくともこれだけ大きな重なりが生じる確率。q: 全 %2 件の検定について補正した p（Benjamini–Hochberg）。</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <source>Background: the number of items any set could have held
(for genes, the genome or the assay):</source>
        <translation>背景数: どの集合にも含まれ得た項目の数
（遺伝子ならゲノムまたはアッセイ）:</translation>
    </message>
</context>
<context>
    <name>PictureParts</name>
    <message>
        <source>%1: %2 item</source>
        <translation>%1: %2 項目</translation>
    </message>
    <message>
        <source>%1: %2 items</source>
        <translation>%1: %2 項目</translation>
    </message>
    <message>
        <source>No diagram</source>
        <translation>図がありません</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>UpSet plot of %1 sets: %2</source>
        <translation>%1 個の集合の UpSet 図: %2</translation>
    </message>
    <message>
        <source>Diagram of 1 set: %1</source>
        <translation>1 個の集合の図: %1</translation>
    </message>
    <message>
        <source>Diagram of %1 sets: %2</source>
        <translation>%1 個の集合の図: %2</translation>
    </message>
    <message>
        <source>. Legend: %1</source>
        <translation>。凡例: %1</translation>
    </message>
    <message>
        <source>; </source>
        <translation>、</translation>
    </message>
    <message>
        <source>Euler diagram of 1 set: %1</source>
        <translation>1 個の集合のオイラー図: %1</translation>
    </message>
    <message>
        <source>Euler diagram of %1 sets: %2</source>
        <translation>%1 個の集合のオイラー図: %2</translation>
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
        <translation>Quorv はオートメーション クライアントのために起動されましたが、セッション バスに接続できないため、クライアントは Quorv を使えません。</translation>
    </message>
    <message>
        <source>Quorv Diagram </source>
        <translation>Quorv 図 </translation>
    </message>
    <message>
        <source>About QuorvA</source>
        <translation>QuorvA について</translation>
    </message>
    <message>
        <source>QuorvA Version 1.1</source>
        <translation>QuorvA バージョン 1.1</translation>
    </message>
    <message>
        <source>Too many sets!</source>
        <translation>集合が多すぎます！</translation>
    </message>
    <message>
        <source>Load a workbook (Alt+L) or drop one here
One list per column, its name in the top cell</source>
        <translation>ワークブックを読み込む (Alt+L) か、ここにドロップしてください
1 列に 1 つのリスト、名前は先頭のセルに</translation>
    </message>
    <message>
        <source>UpSet View, in the right-click menu, draws up to 64 sets.</source>
        <translation>右クリックメニューの UpSet ビューでは最大 64 個の集合を描けます。</translation>
    </message>
</context>
<context>
    <name>RegionTips</name>
    <message>
        <source>%1 — %2 item</source>
        <translation>%1 — %2 項目</translation>
    </message>
    <message>
        <source>%1 — %2 items</source>
        <translation>%1 — %2 項目</translation>
    </message>
    <message>
        <source>… and %1 more (Copy Items copies them all)</source>
        <translation>… ほか %1 件（「項目をコピー」ですべてコピーされます）</translation>
    </message>
    <message>
        <source>The items are not known: the file gave only the counts of its combinations.</source>
        <translation>項目は不明です: このファイルには組み合わせごとの件数しかありませんでした。</translation>
    </message>
</context>
<context>
    <name>UpSetPlot</name>
    <message>
        <source>+ %1 smaller combination</source>
        <translation>+ %1 個の小さい組み合わせ</translation>
    </message>
    <message>
        <source>+ %1 smaller combinations</source>
        <translation>+ %1 個の小さい組み合わせ</translation>
    </message>
    <message>
        <source>+ %1 more combination</source>
        <translation>+ ほか %1 個の組み合わせ</translation>
    </message>
    <message>
        <source>+ %1 more combinations</source>
        <translation>+ ほか %1 個の組み合わせ</translation>
    </message>
    <message>
        <source>Intersection size</source>
        <translation>共通部分のサイズ</translation>
    </message>
    <message>
        <source>Set size</source>
        <translation>集合のサイズ</translation>
    </message>
</context>
<context>
    <name>TitlePrompt</name>
    <message>
        <source>Title</source>
        <translation>タイトル</translation>
    </message>
    <message>
        <source>Title above the picture (empty for none):</source>
        <translation>図の上のタイトル（空欄で無し）:</translation>
    </message>
</context>
</TS>
