<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CQuorvADlg</name>
    <message>
        <source>The listing workbook could not be written: %1</source>
        <translation>无法写入列表工作簿：%1</translation>
    </message>
    <message>
        <source>The listing workbook does not hold every item. %1</source>
        <translation>列表工作簿未包含全部项目。%1</translation>
    </message>
    <message>
        <source>No program opened the listing workbook. It was saved as:
%1</source>
        <translation>没有程序打开列表工作簿。它已保存为：
%1</translation>
    </message>
    <message>
        <source>Cannot load &quot;%1&quot;: %2</source>
        <translation>无法加载“%1”：%2</translation>
    </message>
</context>
<context>
    <name>ContextMenu</name>
    <message>
        <source>Show Set &amp;Names</source>
        <translation>显示集合名称(&amp;N)</translation>
    </message>
    <message>
        <source>Up&amp;Set View</source>
        <translation>UpSet 视图(&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Upper-case Items</source>
        <translation>项目转为大写(&amp;U)</translation>
    </message>
    <message>
        <source>Strip &amp;Blanks</source>
        <translation>去除空白(&amp;B)</translation>
    </message>
    <message>
        <source>&amp;Header Row Names the Sets</source>
        <translation>首行为集合名称(&amp;M)</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>重新加载(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Copy Items</source>
        <translation>复制项目(&amp;C)</translation>
    </message>
    <message>
        <source>Copy &amp;Picture</source>
        <translation>复制图片(&amp;P)</translation>
    </message>
    <message>
        <source>&amp;About Quorv...</source>
        <translation>关于 Quorv(&amp;A)...</translation>
    </message>
    <message>
        <source>Overlap &amp;Statistics…</source>
        <translation>重叠统计(&amp;T)…</translation>
    </message>
    <message>
        <source>&amp;Fit Labels</source>
        <translation>标签适应区域(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Diagram</source>
        <translation>重叠图(&amp;D)</translation>
    </message>
    <message>
        <source>&amp;Euler View</source>
        <translation>欧拉视图(&amp;E)</translation>
    </message>
    <message>
        <source>C&amp;ircles Only</source>
        <translation>仅用圆形(&amp;I)</translation>
    </message>
    <message>
        <source>Co&amp;lour-Blind-Safe Palette</source>
        <translation>色盲友好配色(&amp;L)</translation>
    </message>
    <message>
        <source>&amp;Title…</source>
        <translation>标题(&amp;H)…</translation>
    </message>
    <message>
        <source>UpSet &amp;Options</source>
        <translation>UpSet 选项(&amp;O)</translation>
    </message>
    <message>
        <source>Bars by &amp;Size</source>
        <translation>条形按大小(&amp;S)</translation>
    </message>
    <message>
        <source>Bars by &amp;Degree</source>
        <translation>条形按度数(&amp;D)</translation>
    </message>
    <message>
        <source>Bars by S&amp;ets</source>
        <translation>条形按集合(&amp;E)</translation>
    </message>
    <message>
        <source>Sets in &amp;File Order</source>
        <translation>集合按文件顺序(&amp;F)</translation>
    </message>
    <message>
        <source>Sets by Si&amp;ze</source>
        <translation>集合按大小(&amp;Z)</translation>
    </message>
    <message>
        <source>&amp;20 Bars</source>
        <translation>20 个条形(&amp;2)</translation>
    </message>
    <message>
        <source>&amp;40 Bars</source>
        <translation>40 个条形(&amp;4)</translation>
    </message>
    <message>
        <source>&amp;100 Bars</source>
        <translation>100 个条形(&amp;1)</translation>
    </message>
    <message>
        <source>&amp;All Bars</source>
        <translation>全部条形(&amp;A)</translation>
    </message>
    <message>
        <source>Show Empty &amp;Combinations</source>
        <translation>显示空组合(&amp;C)</translation>
    </message>
    <message>
        <source>Show A&amp;xes</source>
        <translation>显示坐标轴(&amp;X)</translation>
    </message>
    <message>
        <source>Colour E&amp;very Set</source>
        <translation>为每个集合着色(&amp;V)</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>Workbooks and Lists (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)</source>
        <translation>工作簿和列表 (*.xlsx *.xls *.ods *.csv *.tsv *.txt *.gmt *.gmx)</translation>
    </message>
    <message>
        <source>Excel Files (*.xls)</source>
        <translation>Excel 文件 (*.xls)</translation>
    </message>
    <message>
        <source>Excel Workbooks (*.xlsx)</source>
        <translation>Excel 工作簿 (*.xlsx)</translation>
    </message>
    <message>
        <source>OpenDocument Spreadsheets (*.ods)</source>
        <translation>OpenDocument 电子表格 (*.ods)</translation>
    </message>
    <message>
        <source>CSV Files (*.csv *.tsv)</source>
        <translation>CSV 文件 (*.csv *.tsv)</translation>
    </message>
    <message>
        <source>Text Lists and Gene Sets (*.txt *.gmt *.gmx)</source>
        <translation>文本列表和基因集 (*.txt *.gmt *.gmx)</translation>
    </message>
    <message>
        <source>All files(*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
</context>
<context>
    <name>LoadNote</name>
    <message>
        <source>Skipped 1 cell holding an error value (such as #N/A or #REF!).</source>
        <translation>已跳过 1 个包含错误值（如 #N/A 或 #REF!）的单元格。</translation>
    </message>
    <message>
        <source>Skipped %1 cells holding an error value (such as #N/A or #REF!).</source>
        <translation>已跳过 %1 个包含错误值（如 #N/A 或 #REF!）的单元格。</translation>
    </message>
    <message>
        <source>1 set</source>
        <translation>1 个集合</translation>
    </message>
    <message>
        <source>%1 sets</source>
        <translation>%1 个集合</translation>
    </message>
    <message>
        <source>1 item</source>
        <translation>1 个项目</translation>
    </message>
    <message>
        <source>%1 items</source>
        <translation>%1 个项目</translation>
    </message>
    <message>
        <source>1 pair</source>
        <translation>1 对</translation>
    </message>
    <message>
        <source>%1 pairs</source>
        <translation>%1 对</translation>
    </message>
    <message>
        <source>1 combination</source>
        <translation>1 种组合</translation>
    </message>
    <message>
        <source>%1 combinations</source>
        <translation>%1 种组合</translation>
    </message>
    <message>
        <source>1 text list</source>
        <translation>1 个文本列表</translation>
    </message>
    <message>
        <source>%1 text lists</source>
        <translation>%1 个文本列表</translation>
    </message>
    <message>
        <source>Read as a membership matrix: %1 from column %2, %3</source>
        <translation>按成员矩阵读取：%1，来自列 %2，%3</translation>
    </message>
    <message>
        <source>Read as a membership matrix: %1 from columns %2, %3</source>
        <translation>按成员矩阵读取：%1，来自列 %2，%3</translation>
    </message>
    <message>
        <source>Read as item–set pairs: %1 named in column %2, their items in column %3, %4</source>
        <translation>按项目–集合对读取：%1，名称在列 %2，其项目在列 %3，%4</translation>
    </message>
    <message>
        <source>Read as combination counts: %1, %2, %3 (the items themselves are not known)</source>
        <translation>按组合计数读取：%1，%2，%3（项目本身未知）</translation>
    </message>
    <message>
        <source>Read as combination counts: more than %1</source>
        <translation>按组合计数读取：超过 %1</translation>
    </message>
    <message>
        <source>Read as %1, one set per file</source>
        <translation>按 %1 读取，每个文件一个集合</translation>
    </message>
    <message>
        <source>Read as GMT gene sets: %1, one per line</source>
        <translation>按 GMT 基因集读取：%1，每行一个</translation>
    </message>
    <message>
        <source>Read as GMX gene sets: %1, one per column, their descriptions (row 2) left out</source>
        <translation>按 GMX 基因集读取：%1，每列一个，其描述（第 2 行）已略去</translation>
    </message>
</context>
<context>
    <name>LoadProgress</name>
    <message>
        <source>Reading the workbook</source>
        <translation>正在读取工作簿</translation>
    </message>
    <message>
        <source>Reading the workbook: %1 of %2 MB</source>
        <translation>正在读取工作簿：%1 / %2 MB</translation>
    </message>
    <message>
        <source>Sorting the items into regions</source>
        <translation>正在将项目归入区域</translation>
    </message>
    <message>
        <source>Sorting the items into regions: %1 of %2 cells</source>
        <translation>正在将项目归入区域：%1 / %2 个单元格</translation>
    </message>
    <message>
        <source>Writing the listing workbook</source>
        <translation>正在写入列表工作簿</translation>
    </message>
    <message>
        <source>Writing the listing workbook: %1 of %2 cells</source>
        <translation>正在写入列表工作簿：%1 / %2 个单元格</translation>
    </message>
    <message>
        <source>Writing the files</source>
        <translation>正在写入文件</translation>
    </message>
    <message>
        <source>Finishing</source>
        <translation>正在完成</translation>
    </message>
    <message>
        <source>Loading %1</source>
        <translation>正在加载 %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Cancelling</source>
        <translation>正在取消</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;Load</source>
        <translation>加载(&amp;L)</translation>
    </message>
    <message>
        <source>Display Mode</source>
        <translation>显示模式(&amp;D)</translation>
    </message>
    <message>
        <source>Total Number</source>
        <translation>总数(&amp;T)</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>文本(&amp;X)</translation>
    </message>
    <message>
        <source>Sequence Number</source>
        <translation>序号(&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;as</source>
        <translation>另存为(&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>导出(&amp;E)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>退出(&amp;X)</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>No program is set up to open presentations (.pptx files), so the slide cannot be shown.</source>
        <translation>没有设置用于打开演示文稿（.pptx 文件）的程序，因此无法显示幻灯片。</translation>
    </message>
    <message>
        <source>Cannot create a private folder in &quot;%1&quot;: %2.</source>
        <translation>无法在“%1”中创建私有文件夹：%2。</translation>
    </message>
    <message>
        <source>enhanced metafile format graphics (*.emf)</source>
        <translation>增强型图元文件格式图形 (*.emf)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>所有文件 (*.*)</translation>
    </message>
    <message>
        <source>No image</source>
        <translation>没有图像</translation>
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
        <translation>观测值</translation>
    </message>
    <message>
        <source>Expected</source>
        <translation>期望值</translation>
    </message>
    <message>
        <source>Fold</source>
        <translation>倍数</translation>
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
        <translation>重叠统计</translation>
    </message>
    <message>
        <source>Background: %1 items. p: the chance of an overlap at least this large among independent random sets of the same sizes; q: p adjusted for all %2 tests (Benjamini–Hochberg).</source>
        <translation>背景总数：%1 个项目。p：在大小相同的独立随机集合之间出现至少如此大的重叠的概率；q：针对全部 %2 项检验校正后的 p（Benjamini–Hochberg）。</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>复制(&amp;C)</translation>
    </message>
    <message>
        <source>Background: the number of items any set could have held
(for genes, the genome or the assay):</source>
        <translation>背景总数：任一集合可能包含的项目数
（对于基因，即基因组或检测范围）：</translation>
    </message>
</context>
<context>
    <name>PictureParts</name>
    <message>
        <source>%1: %2 item</source>
        <translation>%1：%2 个项目</translation>
    </message>
    <message>
        <source>%1: %2 items</source>
        <translation>%1：%2 个项目</translation>
    </message>
    <message>
        <source>No diagram</source>
        <translation>没有图表</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>UpSet plot of %1 sets: %2</source>
        <translation>%1 个集合的 UpSet 图：%2</translation>
    </message>
    <message>
        <source>Diagram of 1 set: %1</source>
        <translation>1 个集合的图：%1</translation>
    </message>
    <message>
        <source>Diagram of %1 sets: %2</source>
        <translation>%1 个集合的图：%2</translation>
    </message>
    <message>
        <source>. Legend: %1</source>
        <translation>。图例：%1</translation>
    </message>
    <message>
        <source>; </source>
        <translation>；</translation>
    </message>
    <message>
        <source>Euler diagram of 1 set: %1</source>
        <translation>1 个集合的欧拉图：%1</translation>
    </message>
    <message>
        <source>Euler diagram of %1 sets: %2</source>
        <translation>%1 个集合的欧拉图：%2</translation>
    </message>
</context>
<context>
    <name>Quorv</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Quorv was started for an automation client but cannot reach the session bus, so the client cannot use it.</source>
        <translation>Quorv 是为自动化客户端启动的，但无法连接会话总线，因此客户端无法使用它。</translation>
    </message>
    <message>
        <source>Quorv Diagram </source>
        <translation>Quorv 图 </translation>
    </message>
    <message>
        <source>About QuorvA</source>
        <translation>关于 QuorvA</translation>
    </message>
    <message>
        <source>QuorvA Version 1.1</source>
        <translation>QuorvA 版本 1.1</translation>
    </message>
    <message>
        <source>Too many sets!</source>
        <translation>集合太多！</translation>
    </message>
    <message>
        <source>Load a workbook (Alt+L) or drop one here
One list per column, its name in the top cell</source>
        <translation>加载工作簿 (Alt+L) 或将其拖放到此处
每列一个列表，列名位于最上方的单元格</translation>
    </message>
    <message>
        <source>UpSet View, in the right-click menu, draws up to 64 sets.</source>
        <translation>右键菜单中的 UpSet 视图最多可绘制 64 个集合。</translation>
    </message>
</context>
<context>
    <name>RegionTips</name>
    <message>
        <source>%1 — %2 item</source>
        <translation>%1 — %2 个项目</translation>
    </message>
    <message>
        <source>%1 — %2 items</source>
        <translation>%1 — %2 个项目</translation>
    </message>
    <message>
        <source>… and %1 more (Copy Items copies them all)</source>
        <translation>… 另有 %1 个（“复制项目”会全部复制）</translation>
    </message>
    <message>
        <source>The items are not known: the file gave only the counts of its combinations.</source>
        <translation>项目未知：该文件只给出了各组合的计数。</translation>
    </message>
</context>
<context>
    <name>UpSetPlot</name>
    <message>
        <source>+ %1 smaller combination</source>
        <translation>+ %1 个较小的组合</translation>
    </message>
    <message>
        <source>+ %1 smaller combinations</source>
        <translation>+ %1 个较小的组合</translation>
    </message>
    <message>
        <source>+ %1 more combination</source>
        <translation>+ 另外 %1 个组合</translation>
    </message>
    <message>
        <source>+ %1 more combinations</source>
        <translation>+ 另外 %1 个组合</translation>
    </message>
    <message>
        <source>Intersection size</source>
        <translation>交集大小</translation>
    </message>
    <message>
        <source>Set size</source>
        <translation>集合大小</translation>
    </message>
</context>
<context>
    <name>TitlePrompt</name>
    <message>
        <source>Title</source>
        <translation>标题</translation>
    </message>
    <message>
        <source>Title above the picture (empty for none):</source>
        <translation>图片上方的标题（留空则不显示）：</translation>
    </message>
</context>
</TS>
