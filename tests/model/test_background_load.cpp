// The load on a thread of its own: its outcome is the one the load at once
// gives, and a cancel at any stage, even after the last one, or the owner
// going away, leaves no listing and no document behind.
#include "model/background_load.h"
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

// Input files and listings go to separate temporary folders, so a test can demand that the listing
// folder is empty while its input still exists. GoogleTest builds a new fixture for each test, so
// changes to m_options do not carry over.
class BackgroundLoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(m_listings.isValid());
        m_options.writeListing = true;
        m_options.listingBaseDir = m_listings.path().toStdString();
        // Enough rows that the tally and the listing pass their checks more than once.
        QByteArray csv = "Red,Round,Sweet\n";
        // The multiples make the three columns overlap: a6 stands in the first column at r = 6, in
        // the second at r = 3 and in the third at r = 2, while a1 is in the first alone.
        for (int r = 0; r < 12000; ++r)
            csv += "a" + QByteArray::number(r) + ",a" + QByteArray::number(r * 2) + ",a" + QByteArray::number(r * 3) +
                   "\n";
        m_path = Write("sets.csv", csv);
    }

    std::string Write(const char* name, const QByteArray& bytes) { return test::WriteTestFile(m_dir, name, bytes); }

    // Waits by running this thread's event loop, for up to 60 seconds. The spy is made after
    // Start, so the helper depends on Finished being emitted from that loop and not before it. A
    // gate holding the load must be opened first, or the wait times out.
    static LoadOutcome Finish(BackgroundLoad& load)
    {
        QSignalSpy finished(&load, &BackgroundLoad::Finished);
        EXPECT_TRUE(finished.wait(60000));
        EXPECT_EQ(finished.count(), 1);
        EXPECT_FALSE(load.IsRunning());
        return load.TakeOutcome();
    }

    // Folders count as well as files, so an empty folder left by a stopped load also fails the
    // check.
    bool NoListingLeft() const { return QDir(m_listings.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot); }

    QTemporaryDir m_dir, m_listings;
    SessionRequest m_options;
    std::string m_path;
};

TEST_F(BackgroundLoadTest, OutcomeIsTheLoadAtOnce)
{
    BackgroundLoad load;
    ASSERT_TRUE(load.Start(m_path, m_options));
    EXPECT_TRUE(load.IsRunning());
    // The event loop has not run since Start, so the first load still counts as running however
    // far its thread has got.
    EXPECT_FALSE(load.Start(m_path, m_options)) << "one load at a time";
    LoadOutcome outcome = Finish(load);

    ASSERT_EQ(outcome.status, LoadStatus::Loaded) << outcome.message;
    // The expected values come from running the same request on this thread, so the test checks
    // that both ways agree and not what the tally should be.
    const LoadOutcome direct = RunSession(m_path, m_options);
    EXPECT_EQ(outcome.setCount, direct.setCount);
    ASSERT_TRUE(outcome.document && outcome.document->regions);
    ASSERT_TRUE(direct.document && direct.document->regions);
    EXPECT_EQ(outcome.document->regions->slotCount, direct.document->regions->slotCount);
    EXPECT_EQ(outcome.document->regions->counts, direct.document->regions->counts);
    EXPECT_EQ(outcome.document->regions->texts, direct.document->regions->texts);
    EXPECT_FALSE(outcome.document->combinations);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(outcome.listingPath)));
    EXPECT_EQ(load.Progress()->stage.load(), LoadStage::Finished);
}

TEST_F(BackgroundLoadTest, CancelAtAnyStageLeavesNothing)
{
    // The diagram's load and the UpSet view's, through the same stages.
    for (const bool combinations : {false, true}) {
        m_options.needs.combinations = combinations;
        // Finished: the thread is done, the outcome not yet handed over.
        for (const LoadStage stage :
             {LoadStage::Reading, LoadStage::Tallying, LoadStage::WritingListing, LoadStage::Finished}) {
            SCOPED_TRACE(std::string(combinations ? "UpSet view, " : "diagram, ") + "stage " +
                         std::to_string(static_cast<int>(stage)));
            // Declared before the load so that it is destroyed after it: the hook keeps a
            // reference to the gate and the loading thread may still be inside it.
            StageGate gate(stage);
            BackgroundLoad load;
            load.SetStageHook([&gate](LoadStage s) { gate(s); });
            ASSERT_TRUE(load.Start(m_path, m_options));
            // This wait runs no event loop, so Finished cannot be delivered before the cancel. The
            // last stage depends on that: the work is over, yet the outcome must still turn into
            // Cancelled.
            gate.WaitReached();
            load.Cancel();
            EXPECT_TRUE(load.IsCancelled());
            // Opened after the cancel, so the thread finds the request already made when it leaves
            // the hook.
            gate.Open();
            const LoadOutcome outcome = Finish(load);
            EXPECT_EQ(outcome.status, LoadStatus::Cancelled);
            EXPECT_TRUE(outcome.listingPath.empty());
            EXPECT_FALSE(outcome.document);
            // All eight runs share this folder, so something left by one run also fails the later
            // ones.
            EXPECT_TRUE(NoListingLeft());
            EXPECT_EQ(load.Progress()->stage.load(), stage) << "stopped where it was";
        }
    }
}

// With the UpSet view the outcome's document carries the combinations, as
// the load at once gives them, and no regions.
TEST_F(BackgroundLoadTest, UpSetOutcomeIsTheLoadAtOnce)
{
    m_options.needs.combinations = true;
    BackgroundLoad load;
    ASSERT_TRUE(load.Start(m_path, m_options));
    LoadOutcome outcome = Finish(load);
    ASSERT_EQ(outcome.status, LoadStatus::Loaded) << outcome.message;
    ASSERT_TRUE(outcome.document && outcome.document->combinations);
    const LoadOutcome direct = RunSession(m_path, m_options);
    ASSERT_TRUE(direct.document && direct.document->combinations);
    EXPECT_EQ(outcome.setCount, 3);
    EXPECT_FALSE(outcome.document->regions);
    const auto& got = outcome.document->combinations->combinations;
    const auto& want = direct.document->combinations->combinations;
    ASSERT_EQ(got.size(), want.size());
    // Compared index by index, so the order of the combinations must match too.
    for (std::size_t c = 0; c < got.size(); ++c) {
        EXPECT_EQ(got[c].mask, want[c].mask) << c;
        EXPECT_EQ(got[c].text, want[c].text) << c;
        EXPECT_EQ(got[c].itemStarts, want[c].itemStarts) << c;
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(outcome.listingPath)));
}

// No Cancel is called here; leaving the inner block destroys the load while its thread may still
// be writing the listing.
TEST_F(BackgroundLoadTest, OwnerGoneWhileItRunsWaitsAndLeavesNothing)
{
    StageGate gate(LoadStage::WritingListing);
    {
        BackgroundLoad load;
        load.SetStageHook([&gate](LoadStage s) { gate(s); });
        ASSERT_TRUE(load.Start(m_path, m_options));
        gate.WaitReached();
        // The gate must open before the block ends: the destructor waits for the thread, and a
        // thread held in the hook would block it for good.
        gate.Open();
    }
    EXPECT_TRUE(NoListingLeft());
}

TEST_F(BackgroundLoadTest, FailuresComeBackAsTheLoadAtOnceGivesThem)
{
    BackgroundLoad load;
    const std::string missing = m_dir.filePath(QStringLiteral("missing.xlsx")).toStdString();
    ASSERT_TRUE(load.Start(missing, m_options));
    const LoadOutcome outcome = Finish(load);
    EXPECT_EQ(outcome.status, LoadStatus::Unreadable);
    EXPECT_EQ(outcome.message, RunSession(missing, m_options).message);

    // The same object starts again once its first outcome has been taken. Seven columns are too
    // many without the combinations, which take up to 64 sets.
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
        // 9000 rows by 2 columns give 18000, each cell counted once.
        EXPECT_EQ(progress.total.load(), 2 * 9000);
        EXPECT_EQ(progress.done.load(), 2 * 9000);

        // Set before the call, so the stop does not depend on timing. The tally must throw and not
        // return a count from part of the cells.
        progress.cancelled = true;
        EXPECT_THROW(t.tally(&progress), ReadCancelled);
    }
}

}  // namespace
}  // namespace quorv
