// "Overlap &Statistics…": the background asked for (offered from the load,
// then as remembered for the workbook), the sortable table with its copy,
// and the statistics line in the region tool tips.
#include "model/overlap_statistics.h"
#include "model/set_model.h"
#include "model/settings.h"
#include "res/resource.h"
#include "scripted_prompts.h"
#include "ui/overlap_statistics_dialog.h"
#include "ui/quorva_dlg.h"
#include "window_load.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace quorv;

namespace {

// Sets A and B of four items (headers included) and C of five; ten distinct.
constexpr const char* kTestedSets = "Genes A,Genes B,Screen C\ng1,g1,g1\ng2,g2,g5\ng3,g4,g6\n,,g7\n";

// Builds one row of statistics by hand, so a test can set figures no real workbook need produce.
// The fold is derived, 40 observed against 7.5 expected giving 5.33, so expected must not be zero.
// p and q are exponentials of the logs and become 0 once the log is far below about -745; the logs
// still hold the true value.
CombinationStatistic Statistic(std::uint64_t mask, long long observed, double expected, double logP, double logQ)
{
    CombinationStatistic s;
    s.mask = mask;
    s.observed = observed;
    s.expected = expected;
    s.fold = static_cast<double>(observed) / expected;
    s.logP = logP;
    s.logQ = logQ;
    s.p = std::exp(logP);
    s.q = std::exp(logQ);
    return s;
}

TEST(OverlapStatisticsDialog, SortsByAnyColumnAndCopiesWhatItShows)
{
    OverlapStatistics stats;
    stats.background = 20000;
    stats.combinations = {
        Statistic(0b011, 40, 7.5, std::log(2.1e-17), std::log(6.3e-17)),
        Statistic(0b101, 3, 4.5, std::log(0.8), std::log(0.8)),
        // Below the range of a double: sorts first by p all the same.
        Statistic(0b110, 300, 7.5, -1220.694, -1219.595),
    };
    // The tab inside the second name would split a copied row into an extra column if it were
    // written out as it stands.
    const std::string headers[] = {"Genes A", "Genes\tB", "Screen C"};
    ui::OverlapStatisticsDialog dialog(stats, headers);
    QTableWidget& table = *dialog.Table();
    // An assertion that stops the test, because item() returns null for a cell that isn't there
    // and the checks below dereference it.
    ASSERT_EQ(table.rowCount(), 3);
    ASSERT_EQ(table.columnCount(), 6);
    EXPECT_EQ(table.item(0, 0)->text(), QString::fromUtf8("Genes A \u2229 Genes\tB"));
    EXPECT_EQ(table.item(0, 4)->text(), QStringLiteral("2.1e-17"));
    // A double holds 0 here, so this text can only come from the log: -1220.694 / ln 10 is about
    // -530.14, which is 7.2e-531.
    EXPECT_EQ(table.item(2, 4)->text(), QStringLiteral("7.2e-531"));

    // Despite its name, firstColumn holds the texts of the Observed column from top to bottom;
    // those are distinct, so they identify the rows.
    struct Sort {
        const char* name;
        int column;
        Qt::SortOrder order;
        std::vector<QString> firstColumn;
    };
    // The orders tell sorting by value from sorting by text: as strings "40" comes after "300", so
    // a descending text sort of Observed would put 40 on top.
    const Sort sorts[] = {
        {"by p, smallest first", 4, Qt::AscendingOrder, {"300", "40", "3"}},
        {"by observed, largest first", 1, Qt::DescendingOrder, {"300", "40", "3"}},
        {"by fold, smallest first", 3, Qt::AscendingOrder, {"3", "40", "300"}},
        {"by q, largest first", 5, Qt::DescendingOrder, {"3", "40", "300"}},
    };
    for (const Sort& sort : sorts) {
        table.sortItems(sort.column, sort.order);
        std::vector<QString> observed;
        for (int row = 0; row < 3; ++row)
            observed.push_back(table.item(row, 1)->text());
        EXPECT_EQ(observed, sort.firstColumn) << sort.name;
    }

    // The last sort above left the rows by q, largest first; the copied lines are checked in the
    // order 300, 40, 3.
    table.sortItems(4, Qt::AscendingOrder);
    // Emptied first, so that text left from earlier can't pass for the button's copy.
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(dialog.CopyButton(), Qt::LeftButton);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5);  // the header, three rows, and the end of the last line
    EXPECT_EQ(lines[0], QStringLiteral("Sets\tObserved\tExpected\tFold\tp\tq"));
    // The table keeps the tab in the name, but the copy has a space in its place, so each row
    // still splits into six columns.
    EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8("Genes\tB \u2229 Screen C").replace(QLatin1Char('\t'), QLatin1Char(' ')) +
                                    QStringLiteral("\t300\t7.5\t40\t")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("e-531\t"))) << lines[1].toStdString();
    // The copy carries more digits than the table shows: the fold is 40 / 7.5 in full, and p and q
    // are formatted from their logs.
    EXPECT_EQ(lines[2], QStringLiteral("Genes A \u2229 Genes B\t40\t7.5\t5.333333333333333\t") +
                            QString::fromStdString(ProbabilityText(std::log(2.1e-17))) + u'\t' +
                            QString::fromStdString(ProbabilityText(std::log(6.3e-17))));
    EXPECT_TRUE(lines[3].startsWith(QString::fromUtf8("Genes A \u2229 Screen C\t3\t4.5\t0.6666666666666666\t0.8")));
}

// The zip's directory names every part uncompressed.
bool ListingHasStatistics(const QString& path)
{
    // Searches the raw bytes instead of unzipping. A file that can't be opened also gives false.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("xl/worksheets/sheet3.xml");
}

// Gives each test its own window, file directory and runtime directory. A test queues its answers
// in m_log, triggers a command, then reads back from m_log what the window offered, said and
// opened.
class StatisticsWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_runtime.isValid());
        m_oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        // Set before the window is constructed, so the window sees the temporary directory from
        // the start.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
        m_dlg = std::make_unique<CQuorvADlg>();
        m_dlg->SetPrompts(std::make_unique<ScriptedPrompts>(m_log));
        m_dlg->SetProgressDelay(-1);
        m_dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_dlg.get()));
    }
    void TearDown() override
    {
        // The window goes first, while its runtime directory is still in the environment.
        m_dlg.reset();
        qputenv("XDG_RUNTIME_DIR", m_oldRuntime);
    }

    // Writes the CSV and loads it as a user would. The path is queued before the command is
    // triggered, since the prompt takes its answer from there, and the file is closed first so
    // that its contents are on disk.
    QString Load(const char* name, const char* csv)
    {
        const QString path = m_dir.filePath(QString::fromUtf8(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(csv);
        file.close();
        m_log.answers.append(path);
        Trigger(*m_dlg, res::ID_LOAD);
        EXPECT_TRUE(WaitForLoad(*m_dlg));
        return path;
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_runtime;
    QByteArray m_oldRuntime;
    PromptLog m_log;
    std::unique_ptr<CQuorvADlg> m_dlg;
};

TEST_F(StatisticsWindowTest, AsksForTheBackgroundShowsTheTableAndTipsGainALine)
{
    QAction* item = m_dlg->ContextMenuItems().Item(res::ID_OVERLAP_STATISTICS);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QString::fromUtf8("Overlap &Statistics\u2026"));
    Load("tested.csv", kTestedSets);
    // Masks 1 to 7 are every region of three sets, one bit to a set.
    for (int mask = 1; mask < 8; ++mask)
        EXPECT_EQ(m_dlg->Drawing()->Tips().ToolStatistics(mask), QString()) << "no line before statistics are on";
    ASSERT_EQ(m_log.opened.size(), 1);
    EXPECT_FALSE(ListingHasStatistics(m_log.opened.last()));

    int rows = -1;
    // The row count is taken while the dialog is up; rows stays -1 if no table was ever shown.
    m_log.onDialog = [&rows](QDialog& dialog) {
        if (auto* table = dialog.findChild<QTableWidget*>())
            rows = table->rowCount();
    };
    m_log.backgrounds = {12};
    EXPECT_TRUE(Trigger(*m_dlg, res::ID_OVERLAP_STATISTICS));
    ASSERT_EQ(m_log.offeredBackgrounds.size(), 1u);
    EXPECT_EQ(m_log.offeredBackgrounds[0], 10) << "the distinct items loaded";
    EXPECT_EQ(m_log.dialogsRun, 1);
    // Three pairs and one triple; single sets are not tested.
    EXPECT_EQ(rows, 4);
    EXPECT_TRUE(m_log.messages.empty());

    // A region's line tests the intersection of its sets; a set alone has none.
    EXPECT_EQ(m_dlg->Drawing()->Tips().ToolStatistics(0b011), QString::fromUtf8("observed 2, expected 1.3, \u00d71.5, p = 0.41"));
    // Expected is 12 × 4/12 × 4/12 × 5/12 = 0.56, and only g1 is in all three sets, so the fold is
    // 1 / 0.56 = 1.8. For the pair above it is 4 × 4 / 12 = 1.3 against g1 and g2.
    EXPECT_EQ(m_dlg->Drawing()->Tips().ToolStatistics(0b111), QString::fromUtf8("observed 1, expected 0.56, \u00d71.8, p = 0.48"));
    EXPECT_EQ(m_dlg->Drawing()->Tips().ToolStatistics(0b001), QString());

    // A reload keeps the line; the workbook's background is offered next time.
    Trigger(*m_dlg, res::ID_RELOAD);
    ASSERT_TRUE(WaitForLoad(*m_dlg));
    EXPECT_FALSE(m_dlg->Drawing()->Tips().ToolStatistics(0b011).isEmpty());
    ASSERT_EQ(m_log.opened.size(), 2);
    EXPECT_TRUE(ListingHasStatistics(m_log.opened.last())) << "the reloaded listing tests the overlaps too";
    // An empty optional stands for cancelling the question.
    m_log.backgrounds = {std::nullopt};
    Trigger(*m_dlg, res::ID_OVERLAP_STATISTICS);
    ASSERT_EQ(m_log.offeredBackgrounds.size(), 2u);
    EXPECT_EQ(m_log.offeredBackgrounds[1], 12);
    EXPECT_EQ(m_log.dialogsRun, 1) << "a cancel shows no table";

    // Another workbook has statistics off until asked.
    Load("other.csv", "Red,Round\napple,apple\ncherry,pear\n");
    // The two sets share "apple", so the region has an item and its line is missing only because
    // statistics are off.
    EXPECT_EQ(m_dlg->Drawing()->Tips().ToolStatistics(0b011), QString());
}

TEST_F(StatisticsWindowTest, ASetLargerThanTheBackgroundIsNamedAndTheRestShown)
{
    Load("tested.csv", kTestedSets);
    // Exactly the size of the first two sets, which are still tested, and one less than the third.
    m_log.backgrounds = {4};
    int rows = -1;
    m_log.onDialog = [&rows](QDialog& dialog) { rows = dialog.findChild<QTableWidget*>()->rowCount(); };
    Trigger(*m_dlg, res::ID_OVERLAP_STATISTICS);
    ASSERT_EQ(m_log.messages.size(), 1u);
    EXPECT_EQ(m_log.messages[0].text, QStringLiteral("The background of 4 items is smaller than set \"Screen C\" "
                                                     "(5 items): its combinations are not tested."));
    // Three of the four combinations include Screen C, which leaves only Genes A with Genes B.
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(m_dlg->Drawing()->Tips().ToolStatistics(0b011).isEmpty());
    EXPECT_EQ(m_dlg->Drawing()->Tips().ToolStatistics(0b101), QString());
}

}  // namespace
