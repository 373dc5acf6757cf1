/*
 * Draws the fixed diagram into an op collector and checks the resulting op list itself, with no
 * metafile or image between. Diagram runs DrawDiagram on a tally and returns the ops; Outlines
 * calls the outline routines directly and so supplies the expected strokes. The tests lean on one
 * order: a smoothing op at index 0, then the outlines, then the labels, which makes 1 +
 * Outlines(n).size() the index of the first label.
 */
#include "render/diagram/diagram_recorder.h"

#include "model/set_model.h"
#include "model/settings.h"
#include "render/set_outlines.h"
#include "tests/render/diagram_input.h"
#include "tests/render/op_collector.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

using test::OpCollector;

std::vector<DrawOp> Diagram(const TallyResult& regions, int mode)
{
    OpCollector target;
    Graphics graphics(target);
    DrawDiagram(graphics, regions, test::LookOf(mode));
    return target.ops;
}

std::vector<DrawOp> Diagram(int setCount, int mode)
{
    return Diagram(test::TallyOfSets(setCount), mode);
}

// An op that is no line, arc or ellipse gives 0, whose alpha is 0 too, so it can never pass for an
// opaque outline colour such as 0xFFFF0000.
Argb StrokeColor(const DrawOp& op)
{
    if (const auto* l = std::get_if<op::Line>(&op))
        return l->pen.color;
    if (const auto* a = std::get_if<op::Arc>(&op))
        return a->pen.color;
    if (const auto* e = std::get_if<op::Ellipse>(&op))
        return e->pen.color;
    return 0;
}

// The outline ops for sets 1..n drawn on their own, in set order.
std::vector<DrawOp> Outlines(int sets)
{
    OpCollector target;
    Graphics graphics(target);
    void (*const routines[])(Graphics*, int, int, Argb) = {DrawSet1Outline, DrawSet2Outline, DrawSet3Outline,
                                                           DrawSet4Outline, DrawSet5Outline, DrawSet6Outline};
    // sets must not exceed 6, the length of routines; the seven-set case below therefore asks for
    // 6.
    for (int s = 0; s < sets; ++s)
        routines[s](&graphics, 700, 475, g_setOutlineColors[static_cast<std::size_t>(s)]);
    return target.ops;
}

TEST(DrawDiagram, NoSetsDrawsNothing)
{
    for (int mode = 0; mode <= 2; ++mode)
        EXPECT_TRUE(Diagram(0, mode).empty());
}

// Smoothing first, then outlines 1..n (six at most), then one label per
// region for 2 to 6 sets only, whatever the mode.
TEST(DrawDiagram, OutlinesThenLabels)
{
    struct Case {
        int setCount;
        int outlines;
        std::size_t labels;
    };
    // From 2 to 6 sets the label count is 2^n - 1, one per non-empty combination: 2^6 - 1 = 63.
    const Case cases[] = {{1, 1, 0}, {2, 2, 3}, {3, 3, 7}, {4, 4, 15}, {5, 5, 31}, {6, 6, 63}, {7, 6, 0}};
    for (int mode : {DisplayTotalNumber, DisplayText, DisplaySequenceNumber}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.setCount << " sets, mode " << mode);
            const auto ops = Diagram(c.setCount, mode);
            const auto outlines = Outlines(c.outlines);
            // This has to stop the test on a mismatch, because the lines below read ops[0] and
            // outlines.size() further ops without a bounds check.
            ASSERT_EQ(ops.size(), 1 + outlines.size() + c.labels);
            EXPECT_EQ(ops[0], DrawOp(op::SetSmoothing{SmoothingMode::HighQuality}));
            EXPECT_TRUE(std::equal(outlines.begin(), outlines.end(), ops.begin() + 1));
            for (std::size_t i = 1 + outlines.size(); i < ops.size(); ++i)
                EXPECT_TRUE(std::holds_alternative<op::Text>(ops[i]));
        }
    }
}

TEST(DrawDiagram, OneSetDrawsTheRedRectangleOnly)
{
    for (int mode = 0; mode <= 2; ++mode) {
        const auto ops = Diagram(1, mode);
        // One smoothing op plus the eight strokes of set 1's outline. The loop starts at 1 because
        // StrokeColor gives 0 for the smoothing op.
        ASSERT_EQ(ops.size(), 9u);
        for (std::size_t i = 1; i < ops.size(); ++i)
            EXPECT_EQ(StrokeColor(ops[i]), 0xFFFF0000u);
    }
}

TEST(DrawDiagram, UnknownModeDrawsOutlinesWithoutLabels)
{
    for (int mode : {-1, 3, 99})
        EXPECT_EQ(Diagram(3, mode).size(), 1 + Outlines(3).size()) << mode;
}

TEST(DrawDiagram, ModesShareTheOutlinesAndDifferInTheLabels)
{
    TallyResult tally = test::TallyOfSets(3);
    // Storage position 1 belongs to the label drawn first, so its count, text and number are all
    // found at index outlineOps.
    tally.counts[1] = 12;
    tally.texts[1] = "Apple ";
    const auto counts = Diagram(tally, DisplayTotalNumber);
    const auto texts = Diagram(tally, DisplayText);
    const auto numbers = Diagram(tally, DisplaySequenceNumber);
    const std::size_t outlineOps = 1 + Outlines(3).size();
    EXPECT_TRUE(std::equal(counts.begin(), counts.begin() + long(outlineOps), texts.begin()));
    EXPECT_TRUE(std::equal(counts.begin(), counts.begin() + long(outlineOps), numbers.begin()));
    EXPECT_EQ(std::get<op::Text>(counts[outlineOps]).text, u"12");
    EXPECT_EQ(std::get<op::Text>(texts[outlineOps]).text, u"Apple ");
    EXPECT_EQ(std::get<op::Text>(numbers[outlineOps]).text, u"1");
}

TEST(DisplayMode, StartsAtTotalNumber)
{
    // The numbers matter as well as the default: loops above pass the modes as plain ints from 0
    // to 2.
    EXPECT_EQ(Settings().displayMode, DisplayTotalNumber);
    EXPECT_EQ(DisplayText, 1);
    EXPECT_EQ(DisplaySequenceNumber, 2);
}

}  // namespace
}  // namespace quorv
