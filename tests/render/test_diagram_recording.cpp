/*
 * Records the diagram as a metafile, parses the bytes back and compares them with what DrawDiagram
 * sends straight to an op collector. Strokes keeps the lines, arcs and ellipses of both lists, so
 * they can be compared in order without the smoothing and text ops. Labels are checked on their
 * own by number and wording, and the frame through the picture's bounds.
 */
#include "render/diagram/diagram_recorder.h"

#include "model/set_model.h"
#include "tests/render/diagram_input.h"
#include "platform/metafile/metafile_reader.h"
#include "model/settings.h"
#include "render/diagram/region_labels.h"
#include "tests/render/op_collector.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

using test::OpCollector;

bool IsStroke(const DrawOp& op)
{
    return std::holds_alternative<op::Line>(op) || std::holds_alternative<op::Arc>(op) ||
           std::holds_alternative<op::Ellipse>(op);
}

std::vector<DrawOp> Strokes(const std::vector<DrawOp>& ops)
{
    std::vector<DrawOp> out;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out), IsStroke);
    return out;
}

// A failed parse is reported with the reader's error and yields an empty result, so the caller
// carries on without touching an empty optional. ASSERT_TRUE cannot be used here, as it needs a
// function returning void.
ParsedMetafile Parse(const Metafile& picture)
{
    std::string error;
    std::optional<ParsedMetafile> parsed = parseMetafile(picture.bytes(), &error);
    EXPECT_TRUE(parsed) << error;
    return parsed ? *parsed : ParsedMetafile{};
}

using DiagramRecording = testing::Test;
using test::RecordEmptyDiagram;

TEST_F(DiagramRecording, NoSetsRecordNothing)
{
    EXPECT_TRUE(RecordEmptyDiagram(0, DisplayTotalNumber).isNull());
    EXPECT_TRUE(RecordEmptyDiagram(-1, DisplayText).isNull());
}

// What the EMF+ records hold is exactly what the outline routines drew:
// colour, pen width, every coordinate and angle, in order.
TEST_F(DiagramRecording, OutlinesReadBackFromTheRecordsUnchanged)
{
    // Seven sets are included because they still have outlines to compare but no labels.
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(testing::Message() << n << " sets");
        OpCollector drawn;
        Graphics graphics(drawn);
        DrawDiagram(graphics, test::TallyOfSets(n), test::LookOf(DisplaySequenceNumber));

        const ParsedMetafile parsed = Parse(RecordEmptyDiagram(n, DisplaySequenceNumber));
        EXPECT_TRUE(parsed.fromEmfPlus);
        EXPECT_TRUE(parsed.dualHeader);
        EXPECT_TRUE(parsed.plusEndOfFile);
        EXPECT_EQ(Strokes(parsed.ops), Strokes(drawn.ops));

        std::vector<std::u16string> labels;
        for (const DrawOp& op : parsed.ops)
            if (const auto* text = std::get_if<op::Text>(&op))
                labels.push_back(text->text);
        // For three sets this is 2^3 - 1 = 7; for one and seven sets it is 0.
        const std::size_t regions = n >= 2 && n <= 6 ? (std::size_t{1} << n) - 1 : 0;
        ASSERT_EQ(labels.size(), regions);
        // In this mode a label's text is its storage position in decimal, so the comparison also
        // fixes the order of the labels in the file. Label numbers start at 1, hence i + 1.
        for (std::size_t i = 0; i < labels.size(); ++i)
            EXPECT_EQ(labels[i], DecimalLabel(RegionStoragePosition(n, int(i) + 1)));
    }
}

// The frame follows the ink: one set covers set 1's outline only (x 700 to
// 1400 and y -9 to 959, plus half the pen); two sets reach the left edge.
TEST_F(DiagramRecording, FrameFollowsWhatWasDrawn)
{
    const RectI one = RecordEmptyDiagram(1, DisplayTotalNumber).bounds();
    // Half the pen is 5 units: 700 - 5 = 695 on the left and 959 + 5 = 964 at the bottom, each
    // with 2 units of slack.
    EXPECT_NEAR(one.x, 695, 2);
    EXPECT_NEAR(one.y, -14, 2);
    EXPECT_NEAR(one.x + one.width, 1405, 2);
    EXPECT_NEAR(one.y + one.height, 964, 2);

    for (int n = 2; n <= 7; ++n) {
        const RectI all = RecordEmptyDiagram(n, DisplayText).bounds();
        EXPECT_NEAR(all.x, -5, 2) << n;
        EXPECT_NEAR(all.y, -14, 2) << n;
        EXPECT_NEAR(all.x + all.width, 1405, 2) << n;
        EXPECT_NEAR(all.y + all.height, 964, 2) << n;
    }
}

TEST_F(DiagramRecording, TextLabelsKeepTheirItems)
{
    TallyResult tally = test::TallyOfSets(2);
    tally.texts[3] = "Apple kiwi pear ";
    const ParsedMetafile parsed = Parse(RecordDiagramMetafile(tally, test::LookOf(DisplayText)));
    // The bar after each op keeps a match from being pieced together out of the end of one op and
    // the start of the next. An item must stand whole in one op, however many ops the label is
    // split into.
    std::u16string all;
    for (const DrawOp& op : parsed.ops)
        if (const auto* text = std::get_if<op::Text>(&op))
            all += text->text + u"|";
    for (const char16_t* item : {u"Apple", u"kiwi", u"pear"})
        EXPECT_NE(all.find(item), std::u16string::npos) << all.size();
}

}  // namespace
}  // namespace quorv
