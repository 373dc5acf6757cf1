#include "render/diagram/region_labels.h"

#include "model/set_model.h"
#include "tests/render/diagram_input.h"
#include "render/diagram/label_boxes.h"
#include "tests/render/op_collector.h"

#include <gtest/gtest.h>

#include <string>

namespace quorv {
namespace {

using test::OpCollector;
using LabelRoutine = void (*)(Graphics*, const TallyResult&);

class RegionLabels : public testing::Test {
protected:
    // The labels of setCount sets whose regions hold m_fill's counts and texts.
    std::vector<op::Text> Labels(LabelRoutine routine, int setCount) const
    {
        TallyResult tally = test::TallyOfSets(setCount);
        tally.counts = m_fill.counts;
        tally.texts = m_fill.texts;
        OpCollector target;
        Graphics graphics(target);
        routine(&graphics, tally);
        EXPECT_EQ(target.ops.size(), target.only<op::Text>().size()) << "labels draw text only";
        return target.only<op::Text>();
    }

    TallyResult m_fill;  // counts and texts by storage position
};

struct Mode {
    const char* name;
    LabelRoutine routine;
};
const Mode kModes[] = {{"count", DrawCountLabels}, {"text", DrawTextLabels}, {"sequence", DrawSequenceLabels}};

// In every mode: one label per mask in mask order, each in its box on the
// canvas, all in the one shared style, zero tallies and empty texts included.
TEST_F(RegionLabels, OneLabelPerRegionInItsBoxWithTheSharedStyle)
{
    const Font bold20Arial{"Arial", 20.0f, FontStyleBold};
    const StringFormat centred{0, StringAlignment::Center, StringAlignment::Center};
    for (const Mode& mode : kModes) {
        for (int n = 2; n <= 6; ++n) {
            SCOPED_TRACE(testing::Message() << mode.name << ", " << n << " sets");
            const auto labels = Labels(mode.routine, n);
            ASSERT_EQ(labels.size(), (std::size_t{1} << n) - 1);
            for (int mask = 1; mask < (1 << n); ++mask) {
                const op::Text& label = labels[static_cast<std::size_t>(mask - 1)];
                EXPECT_EQ(label.box, RegionLabelBoxOnCanvas(n, mask)) << "mask " << mask;
                EXPECT_EQ(label.font, bold20Arial);
                EXPECT_EQ(label.format, centred);
                EXPECT_EQ(label.color, 0xFF000000u);
            }
        }
    }
}

TEST_F(RegionLabels, NoLabelsUnlessTwoToSixSets)
{
    m_fill.counts.fill(4);
    m_fill.texts.fill("x ");
    for (const Mode& mode : kModes)
        for (int n : {-1, 0, 1, 7, 8})
            EXPECT_TRUE(Labels(mode.routine, n).empty()) << mode.name << ", " << n << " sets";
}

TEST_F(RegionLabels, CountsShowEachRegionsTallyAsDecimal)
{
    for (int pos = 0; pos < kRegionSlots; ++pos)
        m_fill.counts[static_cast<std::size_t>(pos)] = 100 + pos;
    m_fill.counts[2] = 0;
    m_fill.counts[5] = -7;
    m_fill.counts[6] = 2147483647;

    const auto three = Labels(DrawCountLabels, 3);
    const std::u16string expected[] = {u"101", u"0", u"103", u"104", u"-7", u"2147483647", u"107"};
    for (std::size_t i = 0; i < 7; ++i)
        EXPECT_EQ(three[i].text, expected[i]) << "mask " << i + 1;

    // With five sets a region's tally sits at its storage position, not at its mask.
    const auto five = Labels(DrawCountLabels, 5);
    EXPECT_EQ(five[3 - 1].text, u"2147483647");  // sets 1 and 2: position 6
    EXPECT_EQ(five[4 - 1].text, u"103");         // set 3 alone: position 3
    EXPECT_EQ(five[31 - 1].text, u"129");        // all five: position 29
}

TEST_F(RegionLabels, AnEmptyModelStillLabelsEveryRegionWithZero)
{
    for (const op::Text& label : Labels(DrawCountLabels, 6))
        EXPECT_EQ(label.text, u"0");
}

TEST_F(RegionLabels, FiveSetSequenceNumbersFollowTheStorageOrder)
{
    const int expected[31] = {1,  2,  6,  3,  7,  10, 16, 4,  8,  11, 17, 13, 24, 26, 25, 5,
                              9,  12, 18, 14, 19, 27, 20, 15, 21, 23, 22, 31, 28, 30, 29};
    m_fill.counts.fill(55);  // the data plays no part
    const auto labels = Labels(DrawSequenceLabels, 5);
    ASSERT_EQ(labels.size(), 31u);
    for (int mask = 1; mask <= 31; ++mask)
        EXPECT_EQ(labels[static_cast<std::size_t>(mask - 1)].text, DecimalLabel(expected[mask - 1])) << "mask " << mask;
}

TEST_F(RegionLabels, OtherSequenceNumbersReadTheMask)
{
    for (int n : {2, 3, 4, 6}) {
        const auto labels = Labels(DrawSequenceLabels, n);
        for (int mask = 1; mask < (1 << n); ++mask)
            EXPECT_EQ(labels[static_cast<std::size_t>(mask - 1)].text, DecimalLabel(mask)) << n << " sets, mask " << mask;
    }
    EXPECT_EQ(Labels(DrawSequenceLabels, 3)[4].text, u"5");
    EXPECT_EQ(Labels(DrawSequenceLabels, 3)[4].box, (RectF{906, 264, 324, 211}));
}

TEST_F(RegionLabels, TextsAreConvertedWholeFromUtf8)
{
    std::string longText;
    for (int i = 0; i < 600; ++i)
        longText += "item" + std::to_string(i) + " ";
    ASSERT_GT(longText.size(), 4000u);

    m_fill.texts[1] = "Apple kiwi pear ";
    m_fill.texts[2] = "\xC3\x84pfel \xE2\x82\xAC \xF0\x9F\x8D\x8E ";  // Äpfel, euro sign, a non-BMP character
    m_fill.texts[3] = longText;
    m_fill.counts[1] = 3;  // the text mode does not show tallies

    const auto labels = Labels(DrawTextLabels, 2);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, u"Apple kiwi pear ");
    EXPECT_EQ(labels[1].text, u"\u00C4pfel \u20AC \U0001F34E ");
    EXPECT_EQ(labels[2].text, std::u16string(longText.begin(), longText.end()));
}

TEST_F(RegionLabels, FiveSetTextsComeFromTheStoragePosition)
{
    m_fill.texts[6] = "both ";
    m_fill.texts[3] = "third ";
    const auto labels = Labels(DrawTextLabels, 5);
    EXPECT_EQ(labels[3 - 1].text, u"both ");
    EXPECT_EQ(labels[4 - 1].text, u"third ");
    EXPECT_EQ(labels[6 - 1].text, u"");
}

// A failing draw is kept in the context and the next region still gets its label.
TEST_F(RegionLabels, AFailingDrawDoesNotStopTheLoop)
{
    OpCollector target;
    target.failWith = Status::GenericError;
    Graphics graphics(target);
    DrawCountLabels(&graphics, test::TallyOfSets(4));
    EXPECT_EQ(target.ops.size(), 15u);
    EXPECT_EQ(graphics.lastStatus(), Status::GenericError);
}

}  // namespace
}  // namespace quorv
