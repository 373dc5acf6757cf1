#include "render/diagram/label_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorv {
namespace {

TEST(LabelBoxes, WorkedExamplesOnCanvas)
{
    EXPECT_EQ(GetRegionLabelBox(2, 3), (RectF{100, -35, 600, 500}));
    EXPECT_EQ(RegionLabelBoxOnCanvas(2, 3), (RectF{800, 440, 600, 500}));
    EXPECT_EQ(GetRegionLabelBox(3, 5), (RectF{206, -211, 324, 211}));
    EXPECT_EQ(RegionLabelBoxOnCanvas(3, 5), (RectF{906, 264, 324, 211}));
}

TEST(LabelBoxes, ThreeSetBoxesAsDrawn)
{
    const RectF expected[] = {
        {780, 10, 620, 203}, {0, 737, 620, 203},   {780, 737, 620, 203}, {170, 264, 324, 211},
        {906, 264, 324, 211}, {170, 475, 324, 211}, {906, 475, 324, 211},
    };
    for (int mask = 1; mask <= 7; ++mask)
        EXPECT_EQ(RegionLabelBoxOnCanvas(3, mask), expected[mask - 1]) << "mask " << mask;
}

TEST(LabelBoxes, TablesHoldOneBasePerFourMasks)
{
    for (int n = 2; n <= 6; ++n)
        EXPECT_EQ(g_regionLabelBoxes[static_cast<std::size_t>(n - 2)].size(), std::size_t{1} << (n - 2)) << n;
}

// Over every region of 2 to 6 sets: the base box lies left of and above the
// centre, set 1 mirrors it to the right, set 2 below; every box stays inside
// the canvas, and no box's centre falls into another region's box (the boxes
// of two sets and a few of six touch, which is how they are laid out).
TEST(LabelBoxes, EveryRegionMirrorsItsBaseAndStaysOnTheCanvas)
{
    for (int n = 2; n <= 6; ++n) {
        for (int mask = 1; mask < (1 << n); ++mask) {
            SCOPED_TRACE(testing::Message() << n << " sets, mask " << mask);
            const RectF box = GetRegionLabelBox(n, mask);
            const RectF base = g_regionLabelBoxes[static_cast<std::size_t>(n - 2)][static_cast<std::size_t>(mask >> 2)];
            EXPECT_GT(box.width, 0);
            EXPECT_GT(box.height, 0);
            EXPECT_EQ(box.width, base.width);
            EXPECT_EQ(box.height, base.height);
            if (mask & 1)
                EXPECT_EQ(box.x + box.width / 2, -(base.x + base.width / 2));
            else
                EXPECT_EQ(box.x, base.x);
            if (mask & 2)
                EXPECT_EQ(box.y + box.height / 2, -(base.y + base.height / 2));
            else
                EXPECT_EQ(box.y, base.y);
            // The base box is the region outside sets 1 and 2: left of and above the centre.
            EXPECT_LT(base.x + base.width / 2, 0);
            EXPECT_LT(base.y + base.height / 2, 0);

            const RectF c = RegionLabelBoxOnCanvas(n, mask);
            EXPECT_GE(c.x, 0);
            EXPECT_LE(c.x + c.width, 1400);
            EXPECT_GE(c.y, 10);
            EXPECT_LE(c.y + c.height, 940);

            const float midX = box.x + box.width / 2, midY = box.y + box.height / 2;
            for (int other = 1; other < (1 << n); ++other) {
                const RectF o = GetRegionLabelBox(n, other);
                const bool inside = other != mask && midX > o.x && midX < o.x + o.width && midY > o.y &&
                                    midY < o.y + o.height;
                EXPECT_FALSE(inside) << "centre inside the box of mask " << other;
            }
        }
    }
}

TEST(LabelBoxes, OutsideTheTablesIsEmpty)
{
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {7, 1}, {2, 0}, {2, 4}, {6, 64}, {6, -1}, {3, 8}};
    for (auto [n, mask] : cases) {
        EXPECT_EQ(GetRegionLabelBox(n, mask), RectF{}) << n << " sets, mask " << mask;
        EXPECT_EQ(RegionLabelBoxOnCanvas(n, mask), RectF{}) << n << " sets, mask " << mask;
    }
}

}  // namespace
}  // namespace quorv
