/*
 * Turns a region's mask into its label box. The tables hold boxes for one quadrant only;
 * GetRegionLabelBox picks one by the sets from the third on and mirrors it for sets 1 and 2, and
 * RegionLabelBoxOnCanvas moves the result to canvas coordinates.
 */
#include "render/diagram/label_boxes.h"

namespace quorv {

namespace {

// Each table needs 2^(setCount - 2) boxes, here 1, then 2, 4, 8 and 16, because mask >> 2 indexes
// it without a further check.
constexpr RectF kTwoSets[] = {
    {-700, -465, 600, 500},
};

constexpr RectF kThreeSets[] = {
    {-700, -465, 620, 203},
    {-530, -211, 324, 211},
};

constexpr RectF kFourSets[] = {
    {-700, -465, 590, 203},
    {-530, -211, 124, 211},
    {-83, -370, 83, 206},
    {-370, -83, 307, 83},
};

constexpr RectF kFiveSets[] = {
    {-700, -465, 590, 203},
    {-530, -211, 124, 211},
    {-83, -370, 83, 106},
    {-370, -83, 107, 83},
    {-157, -211, 54, 42},
    {-214, -154, 63, 45},
    {-93, -246, 93, 118},
    {-245, -95, 245, 95},
};

constexpr RectF kSixSets[] = {
    {-700, -465, 586, 198},
    {-542, -200, 136, 200},
    {-78, -375, 78, 38},
    {-377, -75, 40, 75},
    {-129, -230, 32, 37},
    {-227, -130, 36, 32},
    {-95, -244, 41, 59},
    {-245, -95, 59, 45},
    {-219, -249, 57, 41},
    {-252, -209, 49, 41},
    {-41, -318, 41, 55},
    {-319, -40, 56, 40},
    {-165, -204, 34, 41},
    {-190, -165, 34, 45},
    {-43, -259, 43, 146},
    {-170, -101, 170, 101},
};

}  // namespace

const std::array<std::span<const RectF>, 5> g_regionLabelBoxes = {
    std::span<const RectF>(kTwoSets),  std::span<const RectF>(kThreeSets), std::span<const RectF>(kFourSets),
    std::span<const RectF>(kFiveSets), std::span<const RectF>(kSixSets),
};

RectF GetRegionLabelBox(int setCount, int mask)
{
    if (setCount < 2 || setCount > 6 || mask < 1 || mask >= (1 << setCount))
        return {};
    // For three sets and mask 5, 5 >> 2 picks box 1, {-530, -211, 324, 211}. Bit 0 mirrors x to
    // 530 - 324 = 206, and y stays -211.
    RectF box = g_regionLabelBoxes[static_cast<std::size_t>(setCount - 2)][static_cast<std::size_t>(mask >> 2)];
    if (mask & 1)
        box.x = -box.x - box.width;
    if (mask & 2)
        box.y = -box.y - box.height;
    return box;
}

RectF RegionLabelBoxOnCanvas(int setCount, int mask)
{
    RectF box = GetRegionLabelBox(setCount, mask);
    // An empty box marks refused arguments and is returned unmoved.
    if (box.width <= 0)
        return box;
    box.x += g_diagramCentre.x;
    box.y += g_diagramCentre.y;
    return box;
}

}  // namespace quorv
