// The picture's fit into the client area and the mapping of label boxes onto
// it: plain arithmetic, no window.
#include "ui/diagram_layout.h"

#include <gtest/gtest.h>

using quorv::RectF;
using quorv::RectI;
using quorv::ui::CanvasBoxInWindow;
using quorv::ui::EdgeRect;
using quorv::ui::EdgesOf;
using quorv::ui::FitPicture;

namespace {

struct FitCase {
    const char* name;
    int w, h, cw, ch;
    QRect fill;
};

class FitPictureTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitPictureTest, FillsOneAxisAndCentresTheOther)
{
    const FitCase& c = GetParam();
    const auto fit = FitPicture(c.w, c.h, c.cw, c.ch);
    ASSERT_TRUE(fit.has_value());
    EXPECT_EQ(fit->fill, c.fill);
    // The picture keeps its aspect within a pixel.
    EXPECT_NEAR(static_cast<double>(fit->fill.width()) / fit->fill.height(), static_cast<double>(c.w) / c.h, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, FitPictureTest,
    testing::Values(
        // Wider than the client: full width, centred vertically.
        FitCase{"wider_picture_takes_the_width", 1400, 950, 1000, 900, QRect(0, 111, 1000, 678)},
        FitCase{"wide_client_band_is_centred", 1400, 700, 700, 500, QRect(0, 75, 700, 350)},
        // Taller than the client: full height, centred horizontally.
        FitCase{"taller_picture_takes_the_height", 1411, 979, 1000, 500, QRect(140, 0, 720, 500)},
        // Same aspect: the second branch, full height, no offset.
        FitCase{"equal_aspect_takes_the_height", 1400, 950, 700, 475, QRect(0, 0, 700, 475)},
        FitCase{"odd_margin_truncates_toward_zero", 100, 100, 101, 50, QRect(25, 0, 50, 50)}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(FitPicture, NothingToFitIntoOrNothingToShow)
{
    EXPECT_FALSE(FitPicture(1400, 950, 0, 300));
    EXPECT_FALSE(FitPicture(1400, 950, 300, 0));
    EXPECT_FALSE(FitPicture(0, 950, 300, 300));
    EXPECT_FALSE(FitPicture(1400, -1, 300, 300));
}

TEST(FitPicture, PictureStaysInsideTheClientForEveryClientShape)
{
    for (int cw = 1; cw <= 400; cw += 7) {
        for (int ch = 1; ch <= 400; ch += 11) {
            const auto fit = FitPicture(1411, 979, cw, ch);
            ASSERT_TRUE(fit);
            EXPECT_GE(fit->fill.left(), 0) << cw << "x" << ch;
            EXPECT_GE(fit->fill.top(), 0) << cw << "x" << ch;
            EXPECT_LE(fit->fill.x() + fit->fill.width(), cw) << cw << "x" << ch;
            EXPECT_LE(fit->fill.y() + fit->fill.height(), ch) << cw << "x" << ch;
            EXPECT_TRUE(fit->fill.width() == cw || fit->fill.height() == ch) << cw << "x" << ch;
        }
    }
}

TEST(EdgesOf, RightAndBottomAreExclusive)
{
    EXPECT_EQ(EdgesOf(QRect(0, -18, 984, 678)), (EdgeRect{0, -18, 984, 660}));
}

TEST(CanvasBoxInWindow, MapsTheFrameOntoThePlayRectangle)
{
    const RectI frame{-5, -14, 1410, 978};
    const EdgeRect play{10, 20, 715, 509};  // half size, offset
    // The frame's own corners land on the play rectangle's corners.
    EXPECT_EQ(CanvasBoxInWindow(RectF{-5, -14, 1410, 978}, frame, play), QRect(10, 20, 705, 489));
    // A box in the middle: (700, 475) .. (800, 575) at half scale.
    EXPECT_EQ(CanvasBoxInWindow(RectF{700, 475, 100, 100}, frame, play), QRect(363, 265, 50, 50));
}

TEST(CanvasBoxInWindow, EmptyFrameGivesNoRectangle)
{
    EXPECT_TRUE(CanvasBoxInWindow(RectF{0, 0, 10, 10}, RectI{0, 0, 0, 0}, EdgeRect{0, 0, 100, 100}).isNull());
}

}  // namespace
