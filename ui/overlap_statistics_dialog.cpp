/*
 * Fills a table once, in the constructor, from statistics that are already computed, and turns it
 * back into text when asked. A cell keeps more than it shows: the exact text sits under one item
 * role and, for numbers, a sort key under another. The copy reads the cells and not the
 * statistics, so it follows the order the user has sorted to. Neither the statistics nor the
 * headers are used once the constructor returns.
 */
#include "ui/overlap_statistics_dialog.h"

#include "model/overlap_statistics.h"
#include "model/set_names.h"
#include "ui/picture_parts.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quorv::ui {

namespace {

constexpr int kColumns = 6;
// Only marked for translation here; ColumnTitles looks the words up when it is called. Their order
// must match the column numbers the constructor gives to setItem.
const char* const kColumnTitles[kColumns] = {
    QT_TRANSLATE_NOOP("OverlapStatistics", "Sets"),     QT_TRANSLATE_NOOP("OverlapStatistics", "Observed"),
    QT_TRANSLATE_NOOP("OverlapStatistics", "Expected"), QT_TRANSLATE_NOOP("OverlapStatistics", "Fold"),
    QT_TRANSLATE_NOOP("OverlapStatistics", "p"),        QT_TRANSLATE_NOOP("OverlapStatistics", "q")};

QStringList ColumnTitles()
{
    QStringList titles;
    for (const char* title : kColumnTitles)
        titles << QCoreApplication::translate("OverlapStatistics", title);
    return titles;
}

// The exact text a copy takes; the cell shows a short form.
constexpr int kFullTextRole = Qt::UserRole;
// Set on number cells only. The "Sets" column has plain items, which sort by their text.
constexpr int kSortKeyRole = Qt::UserRole + 1;

// Sorts by a number kept beside the shown text (p and q by their logarithm,
// so that values below the range of a double still order).
class NumberItem : public QTableWidgetItem {
public:
    NumberItem(const QString& shown, const QString& full, double key) : QTableWidgetItem(shown)
    {
        setData(kFullTextRole, full);
        setData(kSortKeyRole, key);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The table sorts through this operator. The inherited one would compare the shown strings,
    // placing "10" before "9". Only cells of one column are compared, so the other item carries a
    // key as well.
    bool operator<(const QTableWidgetItem& other) const override
    {
        return data(kSortKeyRole).toDouble() < other.data(kSortKeyRole).toDouble();
    }
};

QString Text(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

}  // namespace

OverlapStatisticsDialog::OverlapStatisticsDialog(const OverlapStatistics& statistics,
                                                 std::span<const std::string> headers, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("OverlapStatistics", "Overlap Statistics"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QCoreApplication::translate("OverlapStatistics",
                                    "Background: %1 items. p: the chance of an overlap at least this large among "
                                    "independent random sets of the same sizes; q: p adjusted for all %2 tests "
                                    "(Benjamini–Hochberg).")
            .arg(WindowCount(statistics.background))
            .arg(statistics.combinations.size()),
        this));
    // The layout hands back a plain QWidget, so the label's property is set by name, without a
    // cast. This relies on the label being the first thing added to the layout.
    layout->itemAt(0)->widget()->setProperty("wordWrap", true);

    m_table = new QTableWidget(static_cast<int>(statistics.combinations.size()), kColumns, this);
    m_table->setHorizontalHeaderLabels(ColumnTitles());
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    int row = 0;
    // Sorting must still be off here. With it on, filling the sorted column could move the row at
    // once, and the rest of its cells would land in another row.
    for (const CombinationStatistic& stat : statistics.combinations) {
        auto* sets = new QTableWidgetItem(Text(RegionSetNames(stat.mask, headers)));
        // Names have no shorter form, but the role is set all the same so that the copy can read
        // one role in every column.
        sets->setData(kFullTextRole, sets->text());
        m_table->setItem(row, 0, sets);
        const auto observed = static_cast<double>(stat.observed);
        m_table->setItem(row, 1, new NumberItem(QString::number(stat.observed), QString::number(stat.observed), observed));
        m_table->setItem(row, 2, new NumberItem(Text(ShortNumber(stat.expected)), Text(NumberText(stat.expected)), stat.expected));
        m_table->setItem(row, 3, new NumberItem(Text(ShortNumber(stat.fold)), Text(NumberText(stat.fold)), stat.fold));
        m_table->setItem(row, 4, new NumberItem(Text(ShortProbability(stat.logP)), Text(ProbabilityText(stat.logP)), stat.logP));
        m_table->setItem(row, 5, new NumberItem(Text(ShortProbability(stat.logQ)), Text(ProbabilityText(stat.logQ)), stat.logQ));
        ++row;
    }
    // Shown by mask, as listed, until the user sorts: no column is sorted
    // when sorting is turned on.
    m_table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    m_table->setSortingEnabled(true);
    m_table->resizeColumnsToContents();
    layout->addWidget(m_table);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The action role neither accepts nor rejects, so the dialog stays open after a copy; Close
    // arrives as rejected.
    m_copy = buttons->addButton(QCoreApplication::translate("OverlapStatistics", "&Copy"), QDialogButtonBox::ActionRole);
    connect(m_copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(TabSeparatedText()); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 420);
}

QString OverlapStatisticsDialog::TabSeparatedText() const
{
    QStringList lines;
    lines << ColumnTitles().join(QLatin1Char('\t'));
    for (int row = 0; row < m_table->rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < kColumns; ++col) {
            // A set's name may hold a tab or a line break; in a cell it is a space.
            QString cell = m_table->item(row, col)->data(kFullTextRole).toString();
            // Replaced one character at a time, so a name "A\r\nB" becomes "A", two spaces and
            // "B". A tab left in would shift the cells after it by one column when pasted.
            for (const QChar breaking : {QLatin1Char('\t'), QLatin1Char('\n'), QLatin1Char('\r')})
                cell.replace(breaking, QLatin1Char(' '));
            cells << cell;
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    // The join puts breaks only between lines; the added one ends the last line too. Without any
    // combination the result is the title line and its break.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

}  // namespace quorv::ui
