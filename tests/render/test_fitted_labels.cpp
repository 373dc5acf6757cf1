// Fitted labels: every number on one line at the largest size that fits its
// box (or, at the smallest size, centred on it and overflowing), every item
// whole, a cut text ending in how many items are left out; and with the
// choice off, the labels of before.
#include "render/diagram/fitted_labels.h"

#include "model/set_model.h"
#include "platform/metafile/metafile_reader.h"
#include "render/diagram/diagram_recorder.h"
#include "model/settings.h"
#include "render/diagram/label_boxes.h"
#include "render/diagram/label_fit.h"
#include "render/diagram/region_labels.h"
#include "surface/text_layout.h"
#include "surface/text_measure.h"
#include "tests/render/diagram_input.h"
#include "tests/render/op_collector.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace quorv {
namespace {

using test::OpCollector;

// Fills every region with known counts, texts and items, draws the diagram into a collector of
// drawing operations and checks the text operations that come out. A recorded label holds only
// text, font, box and format, so the checks run layoutText again on it to see its lines, and
// compare them with the box from RegionLabelBoxOnCanvas. Labels arrive in ascending mask order, so
// the one for a mask sits at index mask - 1, while the fill is indexed by storage position. m_fill
// has to be filled before Labels is called, because each call copies it into a new tally.
constexpr float kTolerance = 0.01f;

class FittedLabels : public testing::Test {
protected:
    // setCount sets whose regions hold m_fill's counts, texts and items.
    TallyResult Filled(int setCount) const
    {
        // Only the three fields below are replaced; whatever else TallyOfSets puts in for this
        // number of sets stays as it is.
        TallyResult tally = test::TallyOfSets(setCount);
        tally.counts = m_fill.counts;
        tally.texts = m_fill.texts;
        tally.itemStarts = m_fill.itemStarts;
        return tally;
    }

    std::vector<op::Text> Labels(int setCount, int mode, bool fit) const
    {
        // Declared before the Graphics that draws into it, so it is destroyed after it. Filtering
        // for text at the end drops the shapes of the diagram, which leaves an index that counts
        // labels alone.
        OpCollector target;
        Graphics graphics(target);
        DrawDiagram(graphics, Filled(setCount), test::LookOf(mode, false, fit));
        return target.only<op::Text>();
    }

    // Every region gets `count` items, named so that their widths differ.
    void FillItems(int count)
    {
        // Fills all slots, not just those a given number of sets uses, so one fill serves every
        // set count a test loops over. Clearing first lets a test call this again with another
        // count.
        for (int position = 0; position < kRegionSlots; ++position) {
            const auto slot = static_cast<std::size_t>(position);
            m_fill.texts[slot].clear();
            m_fill.itemStarts[slot].clear();
            for (int i = 0; i < count; ++i) {
                // Taken before the name is appended, so it is the offset of the item's first
                // character. Two items at position 3 give "G3x0 GENE3x1 " with starts 0 and 5.
                m_fill.itemStarts[slot].push_back(m_fill.texts[slot].size());
                m_fill.texts[slot] += ItemName(position, i) + ' ';
            }
            m_fill.counts[slot] = count;
        }
    }
    // The position in the name makes a text drawn in the wrong region show up as a mismatch. Names
    // hold no blank and never begin with '+', which ReadItems relies on to tell items apart from
    // each other and from the cut's count.
    static std::string ItemName(int position, int i)
    {
        return (i % 3 == 0 ? "G" : "GENE") + std::to_string(position) + "x" + std::to_string(i);
    }

    TallyResult m_fill;  // counts, texts and items by storage position
};

// Measures the line afresh instead of asking the fitting code, so the checks have a second
// opinion. The side room is taken off twice, once for each side, and the height needs room for one
// line only.
bool FitsAt(float sizePx, std::u16string_view line, const RectF& box)
{
    Font font = LabelFont();
    font.sizePx = sizePx;
    TextMeasure measure(font);
    return measure.width(line) <= box.width - 2 * kFitSideRoom + kTolerance &&
           measure.lineSpacing() <= box.height + kTolerance;
}

PointF Centre(const RectF& r)
{
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// The label style but for the size, which is a whole number of pixels from
// the largest size down to the smallest.
void ExpectLabelStyle(const op::Text& label)
{
    EXPECT_EQ(label.font.family, LabelFont().family);
    EXPECT_EQ(label.font.style, LabelFont().style);
    // Equal to its own rounding only if whole: 13.5 would round to 14 and fail.
    EXPECT_EQ(label.font.sizePx, std::round(label.font.sizePx));
    EXPECT_GE(label.font.sizePx, kFitSmallestSizePx);
    EXPECT_LE(label.font.sizePx, kFitLargestSizePx);
    EXPECT_EQ(label.format.align, StringAlignment::Center);
    EXPECT_EQ(label.format.lineAlign, StringAlignment::Center);
    EXPECT_EQ(label.color, kLabelColor);
}

// One line holding the whole number, as large as the box allows; or, where
// not even the smallest size fits, that size centred on the box.
void ExpectWholeNumber(const op::Text& label, const RectF& box, const std::u16string& number)
{
    ExpectLabelStyle(label);
    EXPECT_EQ(label.text, number);
    const TextLayout layout = layoutText(label.text, label.font, label.box, label.format);
    // Must stop here on failure, since front() below needs a line to exist. It leaves only this
    // helper; the calling test goes on to its next region.
    ASSERT_EQ(layout.lines.size(), 1u) << "the number is broken";
    const TextLine& line = layout.lines.front();
    EXPECT_EQ(line.text, number);
    EXPECT_GE(line.left, label.box.x - kTolerance);
    EXPECT_LE(line.left + line.width, label.box.x + label.box.width + kTolerance);
    // An unchanged box means the number fitted, a changed one that it overflowed; each case has
    // its own rules.
    if (label.box == box) {
        // Clear of the box's sides, so that it never runs into its neighbour's number.
        EXPECT_GE(line.left, box.x + kFitSideRoom - kTolerance);
        EXPECT_LE(line.left + line.width, box.x + box.width - kFitSideRoom + kTolerance);
        EXPECT_LE(layout.lineHeight, box.height + kTolerance);
        // Being the largest fit means that one pixel more must fail. At the largest size there is
        // nothing bigger to try, so the check is skipped.
        if (label.font.sizePx < kFitLargestSizePx) {
            EXPECT_FALSE(FitsAt(label.font.sizePx + 1, number, box)) << "a size larger would fit";
        }
    } else {
        // Overflow is allowed only as the last resort, so the smallest size must be in use and
        // must itself fail to fit. Centres are compared rather than edges because the box's size
        // may differ.
        EXPECT_EQ(label.font.sizePx, kFitSmallestSizePx);
        EXPECT_FALSE(FitsAt(kFitSmallestSizePx, number, box));
        EXPECT_NEAR(Centre(label.box).x, Centre(box).x, kTolerance);
        EXPECT_NEAR(Centre(label.box).y, Centre(box).y, kTolerance);
    }
}

TEST_F(FittedLabels, CountsAndSequenceNumbersAreNeverBroken)
{
    // From one digit to eight, including the counts the six-set boxes once broke.
    const int counts[] = {0, 7, 42, 999, 27144, 54626, 123456, 10000000};
    for (int n = 2; n <= 6; ++n) {
        for (const int count : counts) {
            SCOPED_TRACE(testing::Message() << n << " sets, count " << count);
            m_fill.counts.fill(count);
            const std::vector<op::Text> labels = Labels(n, DisplayTotalNumber, true);
            // n sets have 2^n - 1 regions, 7 for three sets. The assertion also guards the
            // indexing by mask - 1 below.
            ASSERT_EQ(labels.size(), (std::size_t{1} << n) - 1);
            for (int mask = 1; mask < (1 << n); ++mask) {
                SCOPED_TRACE(testing::Message() << "mask " << mask);
                ExpectWholeNumber(labels[static_cast<std::size_t>(mask - 1)], RegionLabelBoxOnCanvas(n, mask),
                                  DecimalLabel(count));
            }
        }
        SCOPED_TRACE(testing::Message() << n << " sets, sequence numbers");
        // The expected number is the storage position, which is not the mask when there are five
        // sets: mask 3 then shows 6.
        const std::vector<op::Text> labels = Labels(n, DisplaySequenceNumber, true);
        ASSERT_EQ(labels.size(), (std::size_t{1} << n) - 1);
        for (int mask = 1; mask < (1 << n); ++mask)
            ExpectWholeNumber(labels[static_cast<std::size_t>(mask - 1)], RegionLabelBoxOnCanvas(n, mask),
                              DecimalLabel(RegionStoragePosition(n, mask)));
    }
}

TEST_F(FittedLabels, TheSizesTriedRunFromTheLargestDownToTheSmallest)
{
    // The box of set 5 alone among six sets is 32 units wide.
    const RectF narrow = RegionLabelBoxOnCanvas(6, 16);
    // The three cases cover the ways the search can end: at the first size, somewhere between, and
    // with no size that fits.
    struct Case {
        const char16_t* number;
        float sizePx;  // 0: smaller than the largest, larger than the smallest
        bool overflows;
    } const cases[] = {
        {u"7", kFitLargestSizePx, false},
        {u"27144", 0, false},
        {u"10000000", kFitSmallestSizePx, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdU16String(c.number).toStdString());
        const FittedLabel label = FitNumberLabel(c.number, narrow);
        if (c.sizePx > 0)
            EXPECT_EQ(label.font.sizePx, c.sizePx);
        else
            EXPECT_TRUE(label.font.sizePx > kFitSmallestSizePx && label.font.sizePx < kFitLargestSizePx);
        EXPECT_EQ(label.box != narrow, c.overflows);
        EXPECT_GE(label.box.width, narrow.width);
    }
}

// The items shown, whole and in order, and the count of those left out.
struct ReadBack {
    std::vector<std::string> items;
    long long more = -1;  // -1: no cut
};

ReadBack ReadItems(const TextLayout& layout)
{
    ReadBack read;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string line = QString::fromStdU16String(layout.lines[i].text).toStdString();
        // Only the last line can be the cut's count; a '+' on an earlier line would be read as an
        // item and fail the name comparison.
        if (i + 1 == layout.lines.size() && line.starts_with('+')) {
            // Accepts both forms: "+ 12 more" becomes "12 more" and then "12", while "+12" has no
            // blank left to find and is taken to its end.
            std::string digits = line.substr(line.find_first_not_of("+ "));
            read.more = std::stoll(digits.substr(0, digits.find(' ')));
            // Rebuilding the line from the parsed number catches stray characters that the parsing
            // above would skip over.
            EXPECT_TRUE(line == "+ " + std::to_string(read.more) + " more" || line == "+" + std::to_string(read.more))
                << line;
            continue;
        }
        for (const QString& item : QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            read.items.push_back(item.toStdString());
    }
    return read;
}

TEST_F(FittedLabels, ItemsStayWholeInsideTheirBoxAndACutSaysHowManyAreLeft)
{
    // Set once a widened box has been seen; without the final check on it, the rules for widened
    // boxes could pass without ever running.
    bool widened = false;
    for (const int count : {0, 1, 3, 40, 3000, 20000}) {
        FillItems(count);
        for (int n = 2; n <= 6; ++n) {
            SCOPED_TRACE(testing::Message() << n << " sets, " << count << " items");
            const std::vector<op::Text> labels = Labels(n, DisplayText, true);
            ASSERT_EQ(labels.size(), (std::size_t{1} << n) - 1);
            for (int mask = 1; mask < (1 << n); ++mask) {
                SCOPED_TRACE(testing::Message() << "mask " << mask);
                const op::Text& label = labels[static_cast<std::size_t>(mask - 1)];
                const RectF box = RegionLabelBoxOnCanvas(n, mask);
                ExpectLabelStyle(label);
                const TextLayout layout = layoutText(label.text, label.font, label.box, label.format);
                EXPECT_LE(layout.lineHeight * static_cast<float>(layout.lines.size()), box.height + kTolerance);
                // Only a count too wide for the box widens it, about its centre.
                for (std::size_t i = 0; i + 1 < layout.lines.size(); ++i)
                    EXPECT_LE(layout.lines[i].width, box.width - 2 * kFitSideRoom + kTolerance);
                if (label.box != box) {
                    widened = true;
                    EXPECT_TRUE(layout.lines.back().text.starts_with(u"+"));
                    EXPECT_NEAR(Centre(label.box).x, Centre(box).x, kTolerance);
                    // Unlike an overflowing number, a cut text may grow sideways only.
                    EXPECT_EQ(label.box.y, box.y);
                    EXPECT_EQ(label.box.height, box.height);
                }

                const ReadBack read = ReadItems(layout);
                const int position = RegionStoragePosition(n, mask);
                // Comparing from item 0 on proves that what is shown is an unbroken run from the
                // start, so a cut can drop items only from the end.
                for (std::size_t i = 0; i < read.items.size(); ++i)
                    ASSERT_EQ(read.items[i], ItemName(position, static_cast<int>(i))) << "item " << i;
                if (read.more < 0) {
                    EXPECT_EQ(read.items.size(), static_cast<std::size_t>(count));
                } else {
                    EXPECT_EQ(label.font.sizePx, kFitSmallestSizePx) << "cut before the smallest size";
                    EXPECT_GT(read.more, 0);
                    // Nothing may go missing between the two: 12 items shown out of 3000 must come
                    // with a count of 2988.
                    EXPECT_EQ(static_cast<long long>(read.items.size()) + read.more, count);
                }
            }
        }
    }
    EXPECT_TRUE(widened) << "no count of five digits met a box too narrow for it";
}

// What a reader of the saved picture finds is what was drawn: the same
// lines in the same boxes, a widened count included.
TEST_F(FittedLabels, TheRecordingReadsBackLabelForLabel)
{
    FillItems(20000);
    for (const int mode : {DisplayTotalNumber, DisplayText}) {
        SCOPED_TRACE(mode);
        const std::vector<op::Text> drawn = Labels(6, mode, true);
        // Records the same tally and look to a metafile and parses its bytes; text records are
        // then picked out in file order, which must match drawing order.
        const std::optional<ParsedMetafile> parsed =
            parseMetafile(RecordDiagramMetafile(Filled(6), test::LookOf(mode, false, true)).bytes());
        ASSERT_TRUE(parsed);
        std::vector<op::Text> read;
        for (const DrawOp& op : parsed->ops)
            if (const auto* text = std::get_if<op::Text>(&op))
                read.push_back(*text);
        ASSERT_EQ(read.size(), drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(read[i].text, drawn[i].text) << "label " << i;
            // Compared without tolerance: the box has to survive writing and reading exactly.
            EXPECT_EQ(read[i].box, drawn[i].box) << "label " << i;
            EXPECT_EQ(read[i].font.sizePx, drawn[i].font.sizePx) << "label " << i;
            EXPECT_EQ(read[i].format, drawn[i].format) << "label " << i;
        }
    }
}

TEST_F(FittedLabels, AnItemWithBlanksOrLineBreaksKeepsToOneLine)
{
    const std::string items[] = {"New York", "two\nlines", " padded\t", "x"};
    std::string text;
    std::vector<std::size_t> starts;
    for (const std::string& item : items) {
        // Blanks inside items make the separators ambiguous, so only these offsets (0, 9, 19 and
        // 28) tell where an item begins.
        starts.push_back(text.size());
        text += item + ' ';
    }
    const FittedLabel label = FitItemsLabel(text, starts, RegionLabelBoxOnCanvas(2, 3));
    EXPECT_EQ(label.font.sizePx, kFitLargestSizePx);
    // The line break inside an item turns into a blank, and the blank and tab around "padded" are
    // dropped.
    EXPECT_EQ(label.text, u"New York two lines padded x");
}

TEST_F(FittedLabels, OffDrawsThePlainLabelsAndIsTheDefault)
{
    m_fill.counts.fill(10000000);
    FillItems(40);
    // Includes 1 and 7 sets, for which the label routines draw nothing, so both sides must then be
    // empty.
    for (int n = 1; n <= 7; ++n) {
        for (const int mode : {DisplayTotalNumber, DisplayText, DisplaySequenceNumber}) {
            SCOPED_TRACE(testing::Message() << n << " sets, mode " << mode);
            const std::vector<op::Text> plain = Labels(n, mode, false);
            for (const op::Text& label : plain)
                EXPECT_EQ(label.font, LabelFont());
            OpCollector direct;
            Graphics graphics(direct);
            // Indexed by display mode, so the order here has to match the values of
            // DisplayTotalNumber, DisplayText and DisplaySequenceNumber.
            void (*const routines[])(Graphics*, const TallyResult&) = {DrawCountLabels, DrawTextLabels,
                                                                       DrawSequenceLabels};
            routines[mode](&graphics, Filled(n));
            EXPECT_EQ(plain, direct.only<op::Text>());
            // Only the mode is set; byte-for-byte equality with a recording made with fitting off
            // shows that the other defaults leave it off.
            Settings defaults;
            defaults.displayMode = mode;
            EXPECT_TRUE(std::ranges::equal(RecordDiagramMetafile(Filled(n), defaults).bytes(),
                                           RecordDiagramMetafile(Filled(n), test::LookOf(mode, false, false)).bytes()));
        }
    }
}

}  // namespace
}  // namespace quorv
