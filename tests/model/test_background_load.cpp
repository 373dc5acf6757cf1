// The load on a thread of its own: its outcome is the one the load at once
// gives, the process-wide model is not touched until the outcome is
// installed, and a cancel at any stage, even after the last one, or the
// owner going away, leaves no listing and no change behind.
#include "model/background_load.h"
#include "tests/model/model_globals.h"
#include "tests/model/stage_gate.h"
#include "tests/model/test_files.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quorv {
namespace {

using test::StageGate;

class BackgroundLoadTest : public test::ModelGlobalsTest {
protected:
    void SetUp() override
    {
        ModelGlobalsTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_listings.isValid());
        m_options.listingBaseDir = m_listings.path().toStdString();
        // Enough rows that the tally and the listing pass their checks more than once.
        QByteArray csv = "Red,Round,Sweet\n";
        for (int r = 0; r < 12000; ++r)
            csv += "a" + QByteArray::number(r) + ",a" + QByteArray::number(r * 2) + ",a" + QByteArray::number(r * 3) +
                   "\n";
        m_path = Write("sets.csv", csv);
    }

    std::string Write(const char* name, const QByteArray& bytes) { return test::WriteTestFile(m_dir, name, bytes); }

    static LoadOutcome Finish(BackgroundLoad& load)
    {
        QSignalSpy finished(&load, &BackgroundLoad::Finished);
        EXPECT_TRUE(finished.wait(60000));
        EXPECT_EQ(finished.count(), 1);
        EXPECT_FALSE(load.IsRunning());
        return load.TakeOutcome();
    }

    bool NoListingLeft() const { return QDir(m_listings.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot); }

    QTemporaryDir m_dir, m_listings;
    LoadOptions m_options;
    std::string m_path;
};

TEST_F(BackgroundLoadTest, OutcomeIsTheLoadAtOnceAndTheModelWaitsForInstall)
{
    BackgroundLoad load;
    ASSERT_TRUE(load.Start(m_path, m_options));
    EXPECT_TRUE(load.IsRunning());
    EXPECT_FALSE(load.Start(m_path, m_options)) << "one load at a time";
    LoadOutcome outcome = Finish(load);
    ExpectSentinels(0, kRegionSlots);

    ASSERT_EQ(outcome.status, LoadStatus::Loaded) << outcome.message;
    const LoadOutcome direct = PrepareWorkbookLoad(m_path, m_options);
    EXPECT_EQ(outcome.setCount, direct.setCount);
    EXPECT_EQ(outcome.tipSlotCount, direct.tipSlotCount);
    EXPECT_EQ(outcome.tally.counts, direct.tally.counts);
    EXPECT_EQ(outcome.tally.texts, direct.tally.texts);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(outcome.listingPath)));
    EXPECT_EQ(load.Progress()->stage.load(), LoadStage::Finished);

    const auto texts = direct.tally.texts;
    InstallLoad(outcome);
    for (int p = 0; p < 8; ++p)
        EXPECT_EQ(g_regionTexts[static_cast<std::size_t>(p)], texts[static_cast<std::size_t>(p)]);
    ExpectSentinels(8, kRegionSlots);
}

TEST_F(BackgroundLoadTest, CancelAtAnyStageLeavesNothing)
{
    // The diagram's load and the UpSet view's, through the same stages.
    for (const bool combinations : {false, true}) {
        m_options.combinations = combinations;
        // Finished: the thread is done, the outcome not yet handed over.
        for (const LoadStage stage :
             {LoadStage::Reading, LoadStage::Tallying, LoadStage::WritingListing, LoadStage::Finished}) {
            SCOPED_TRACE(std::string(combinations ? "UpSet view, " : "diagram, ") + "stage " +
                         std::to_string(static_cast<int>(stage)));
            StageGate gate(stage);
            BackgroundLoad load;
            load.SetStageHook([&gate](LoadStage s) { gate(s); });
            ASSERT_TRUE(load.Start(m_path, m_options));
            gate.WaitReached();
            load.Cancel();
            EXPECT_TRUE(load.IsCancelled());
            gate.Open();
            const LoadOutcome outcome = Finish(load);
            EXPECT_EQ(outcome.status, LoadStatus::Cancelled);
            EXPECT_TRUE(outcome.listingPath.empty());
            EXPECT_FALSE(outcome.combinations);
            EXPECT_TRUE(NoListingLeft());
            ExpectSentinels(0, kRegionSlots);
            EXPECT_EQ(load.Progress()->stage.load(), stage) << "stopped where it was";
        }
    }
}

// With the UpSet view the outcome carries the combinations, as the load at
// once gives them, and installing it leaves the diagram's model alone.
TEST_F(BackgroundLoadTest, UpSetOutcomeIsTheLoadAtOnceAndLeavesTheModel)
{
    m_options.combinations = true;
    BackgroundLoad load;
    ASSERT_TRUE(load.Start(m_path, m_options));
    LoadOutcome outcome = Finish(load);
    ASSERT_EQ(outcome.status, LoadStatus::Loaded) << outcome.message;
    ASSERT_TRUE(outcome.combinations);
    const LoadOutcome direct = PrepareWorkbookLoad(m_path, m_options);
    ASSERT_TRUE(direct.combinations);
    EXPECT_EQ(outcome.setCount, 3);
    EXPECT_EQ(outcome.tipSlotCount, 0);
    const auto& got = outcome.combinations->combinations;
    const auto& want = direct.combinations->combinations;
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t c = 0; c < got.size(); ++c) {
        EXPECT_EQ(got[c].mask, want[c].mask) << c;
        EXPECT_EQ(got[c].text, want[c].text) << c;
        EXPECT_EQ(got[c].itemStarts, want[c].itemStarts) << c;
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(outcome.listingPath)));

    InstallLoad(outcome);
    ExpectSentinels(0, kRegionSlots);
    EXPECT_TRUE(outcome.combinations) << "the window takes the combinations";
}

TEST_F(BackgroundLoadTest, OwnerGoneWhileItRunsWaitsAndLeavesNothing)
{
    StageGate gate(LoadStage::WritingListing);
    {
        BackgroundLoad load;
        load.SetStageHook([&gate](LoadStage s) { gate(s); });
        ASSERT_TRUE(load.Start(m_path, m_options));
        gate.WaitReached();
        gate.Open();
    }
    EXPECT_TRUE(NoListingLeft());
    ExpectSentinels(0, kRegionSlots);
}

TEST_F(BackgroundLoadTest, FailuresComeBackAsTheLoadAtOnceGivesThem)
{
    BackgroundLoad load;
    const std::string missing = m_dir.filePath(QStringLiteral("missing.xlsx")).toStdString();
    ASSERT_TRUE(load.Start(missing, m_options));
    const LoadOutcome outcome = Finish(load);
    EXPECT_EQ(outcome.status, LoadStatus::Unreadable);
    EXPECT_EQ(outcome.message, PrepareWorkbookLoad(missing, m_options).message);

    ASSERT_TRUE(load.Start(Write("seven.csv", "a,b,c,d,e,f,g\nx,x,x,x,x,x,x\n"), m_options));
    EXPECT_EQ(Finish(load).status, LoadStatus::TooManySets);
    EXPECT_TRUE(NoListingLeft());
}

// Both tallies count the cells as their key pass goes and stop when cancelled.
TEST(TallyProgress, CountsTheCellsAndStopsWhenCancelled)
{
    CellBlock block(9000, 2);
    for (int r = 0; r < block.rows; ++r) {
        block.SetText(r, 0, "a" + std::to_string(r));
        block.SetText(r, 1, "a" + std::to_string(r * 2));
    }
    const struct {
        const char* name;
        std::function<int(ReadProgress*)> tally;  // the set count it found
    } tallies[] = {
        {"TallySets", [&](ReadProgress* p) { return TallySets(block, MatchSwitches{}, p).setCount; }},
        {"TallyCombinations", [&](ReadProgress* p) { return TallyCombinations(block, MatchSwitches{}, p).setCount; }},
    };
    for (const auto& t : tallies) {
        SCOPED_TRACE(t.name);
        ReadProgress progress;
        EXPECT_EQ(t.tally(&progress), 2);
        EXPECT_EQ(progress.total.load(), 2 * 9000);
        EXPECT_EQ(progress.done.load(), 2 * 9000);

        progress.cancelled = true;
        EXPECT_THROW(t.tally(&progress), ReadCancelled);
    }
}

}  // namespace
}  // namespace quorv
