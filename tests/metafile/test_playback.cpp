// The player draws a recording as the operations draw directly: each shape
// lands on the expected pixels, the EMF-only file looks the same, and the
// picture stretches to its target.
#include "metafile_fixtures.h"

#include "platform/metafile/metafile_player.h"
#include "platform/metafile/metafile_reader.h"
#include "surface/op_painter.h"
#include "surface/text_layout.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>

namespace quorv {
namespace {

using namespace quorv::test;

// Used for both images of a comparison, since differingPixels reads them at the same coordinates.
const QSize kCanvas(240, 200);

// Points are probed by inkIn, where a grey below 128 counts as ink. The blue of kPen has a grey of
// 83, so its strokes qualify.
struct PixelCase {
    const char* name;
    std::vector<DrawOp> ops;
    std::vector<QPoint> inked;  // must be covered
    std::vector<QPoint> blank;  // must stay white
};

std::vector<PixelCase> pixelCases()
{
    const op::SetSmoothing smooth{SmoothingMode::HighQuality};
    // Circle of radius 50 around (120, 100); 45 degrees clockwise from the
    // x axis is below-right with y down.
    const RectF circle{70, 50, 100, 100};
    // Each point lies 35 units from the centre on both axes, a distance of about 49.5. That is
    // well within the ring from 45 to 55 that a 10-wide pen covers, so each point tests one
    // quadrant.
    const QPoint belowRight(155, 135), aboveRight(155, 65), belowLeft(85, 135), aboveLeft(85, 65);
    // The probes stand close to the edges. The line covers y 95 to 105, so 96 and 104 are inked
    // and 108 is not, and flat caps leave x 35 and 205 white. The arc from 120 over 210 degrees
    // ends at 330, which leaves only the below-right point uncovered. The filled rectangle
    // excludes its far edges: it reaches x 149 and y 99, not 150 and 100.
    return {
        {"line with flat caps", {smooth, op::Line{kPen, {40, 100}, {200, 100}}},
         {{120, 100}, {41, 96}, {199, 104}}, {{120, 108}, {35, 100}, {205, 100}}},
        {"clockwise arc sweeps down from the x axis", {smooth, op::Arc{kPen, circle, 0, 90}},
         {belowRight}, {aboveRight, belowLeft, aboveLeft}},
        {"counter-clockwise arc sweeps up from the x axis", {smooth, op::Arc{kPen, circle, 0, -90}},
         {aboveRight}, {belowRight, belowLeft, aboveLeft}},
        {"arc sweeping past 270 degrees", {smooth, op::Arc{kPen, circle, 120, 210}},
         {belowLeft, aboveLeft, aboveRight}, {belowRight}},
        {"ellipse outline, hollow", {smooth, op::Ellipse{kPen, RectI{40, 60, 160, 80}}},
         {{120, 60}, {40, 100}, {200, 100}, {120, 140}}, {{120, 100}, {30, 60}}},
        {"filled rectangle", {op::FillRect{0xFF303030, RectI{50, 40, 100, 60}}},
         {{50, 40}, {149, 99}}, {{49, 40}, {150, 99}, {100, 100}}},
        {"filled ellipse, solid to the middle", {smooth, op::FillEllipse{0xFF303030, RectI{40, 60, 160, 80}}},
         {{120, 100}, {45, 100}, {120, 65}}, {{42, 62}, {195, 135}, {120, 145}}},
    };
}

TEST(MetafilePlayback, ShapesLandWhereDirectDrawingPutsThem)
{
    for (const PixelCase& c : pixelCases()) {
        // Both images are probed against the expected points as well as against each other; a
        // mistake shared by both routes would pass a plain comparison.
        const QImage direct = drawDirect(c.ops, kCanvas);
        const QImage played = drawPlayed(record(c.ops), kCanvas);
        for (const QPoint& p : c.inked) {
            EXPECT_GT(inkIn(direct, QRect(p, QSize(1, 1))), 0) << c.name << " direct " << p.x() << "," << p.y();
            EXPECT_GT(inkIn(played, QRect(p, QSize(1, 1))), 0) << c.name << " played " << p.x() << "," << p.y();
        }
        for (const QPoint& p : c.blank) {
            EXPECT_EQ(inkIn(direct, QRect(p, QSize(1, 1))), 0) << c.name << " direct " << p.x() << "," << p.y();
            EXPECT_EQ(inkIn(played, QRect(p, QSize(1, 1))), 0) << c.name << " played " << p.x() << "," << p.y();
        }
        // Up to four pixels may differ by more than the default tolerance of 64 in some channel.
        EXPECT_LE(differingPixels(direct, played), 4) << c.name;
    }
}

TEST(MetafilePlayback, FilledRectangleKeepsItsExactColour)
{
    const std::vector<DrawOp> ops{op::FillRect{0xFF3366CC, RectI{10, 10, 50, 50}}};
    // Compared exactly, with no tolerance. The pixel lies well inside the square from 10 to 59,
    // away from any edge effects, and the fill is opaque.
    EXPECT_EQ(drawPlayed(record(ops), kCanvas).pixel(30, 30), 0xFF3366CCu);
}

TEST(MetafilePlayback, CentredStringSitsInTheMiddleOfItsBox)
{
    const QRect box(20, 60, 200, 80);
    const std::vector<DrawOp> ops{
        op::SetSmoothing{SmoothingMode::HighQuality},
        op::Text{u"Centred", kLabelFont, RectF{20, 60, 200, 80}, kCentred, 0xFF000000}};
    const QImage direct = drawDirect(ops, kCanvas);
    const QImage played = drawPlayed(record(ops), kCanvas);
    const QRect ink = inkBox(played);
    ASSERT_FALSE(ink.isNull());
    // QRect::center() rounds down: the box spans x 20 to 219 and its centre is 119. The tolerances
    // take up this rounding and the uneven margins around the glyphs.
    EXPECT_NEAR(ink.center().x(), box.center().x(), 2);
    EXPECT_NEAR(ink.center().y(), box.center().y(), 3);
    EXPECT_NEAR(ink.height(), 15, 3) << "capital height of a 20-pixel font";
    EXPECT_LE(differingPixels(direct, played), 4);
}

TEST(MetafilePlayback, WrappedTextIsClippedToItsBox)
{
    // Three lines of 23 units do not fit 37: the outer ones are cut at the box.
    const QRect box(100, 80, 32, 37);
    const std::vector<DrawOp> ops{op::Text{u"12345", kLabelFont, RectF{100, 80, 32, 37}, kCentred, 0xFF000000}};
    const QImage played = drawPlayed(record(ops), kCanvas);
    EXPECT_TRUE(box.contains(inkBox(played))) << "ink outside the label box";
    // Guards against a label that is clipped away completely.
    EXPECT_GT(inkIn(played, box), 0);
    EXPECT_LE(differingPixels(drawDirect(ops, kCanvas), played), 4);
}

TEST(MetafilePlayback, OverflowingBoxRecordsItsVisibleLinesAndLooksTheSame)
{
    // Four hundred lines in a box that shows three: the recording keeps a
    // handful, and plays like every line drawn and clipped to the box.
    std::u16string text;
    // Builds the words L0 to L399 separated by blanks, which gives the layout its places to break
    // lines.
    for (int i = 0; i < 400; ++i)
        text += u"L" + QString::number(i).toStdU16String() + u" ";
    const RectF box{60, 70, 70, 60};
    const op::Text label{text, kLabelFont, box, kCentred, 0xFF000000};
    const Metafile picture = record({label});
    ASSERT_FALSE(picture.isNull());

    std::string error;
    const std::optional<ParsedMetafile> parsed = parseMetafile(picture.bytes(), &error);
    ASSERT_TRUE(parsed) << error;
    // The label must come back as one text operation. Its line breaks are then counted below: at
    // most eight of them means at most nine of the four hundred lines were kept.
    ASSERT_EQ(parsed->ops.size(), 1u);
    const std::u16string& kept = std::get<op::Text>(parsed->ops[0]).text;
    EXPECT_LE(std::count(kept.begin(), kept.end(), u'\n'), 8);

    QImage expected(kCanvas, QImage::Format_ARGB32);
    expected.fill(Qt::white);
    {
        // The centre is y 100 for both boxes, so centred lines get the same positions in this one
        // of zero height as in the real box.
        const RectF unclipped{box.x, box.y + box.height / 2, box.width, 0};  // same centre, nothing left out
        const TextLayout every = layoutText(text, kLabelFont, unclipped, kCentred);
        // Makes sure the reference really holds the many lines. If the layout had trimmed them
        // here too, the comparison would only set one trimmed picture against another.
        ASSERT_GT(every.lines.size(), 100u);
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::TextAntialiasing, true);
        // The painter's clip does the cutting in the reference, where every line is drawn and most
        // fall outside.
        painter.setClipRect(QRectF(box.x, box.y, box.width, box.height));
        painter.setFont(qFontFor(kLabelFont));
        painter.setPen(Qt::black);
        for (const TextLine& line : every.lines)
            painter.drawText(QPointF(line.left, line.baseline), QString::fromStdU16String(line.text));
    }
    const QImage played = drawPlayed(picture, kCanvas);
    EXPECT_GT(inkIn(played, QRect(60, 70, 70, 60)), 0);
    // Playback and direct drawing are each held against the reference, so leaving out the hidden
    // lines may not shift the visible ones in either.
    EXPECT_LE(differingPixels(expected, played), 4);
    EXPECT_LE(differingPixels(expected, drawDirect({label}, kCanvas)), 4);
}

TEST(MetafilePlayback, EmfOnlyFileLooksLikeTheDualFile)
{
    // Without anti-aliasing, which EMF cannot switch on.
    const std::vector<DrawOp> ops{
        op::Line{kPen, {20, 20}, {220, 20}},
        op::Arc{kPen, RectF{70, 50, 100, 100}, 200, 100},
        op::Arc{kPen, RectF{70, 50, 100, 100}, 30, -80},
        op::Ellipse{kPen, RectI{10, 40, 60, 40}},
        op::FillRect{0xFF808080, RectI{150, 150, 60, 30}},
        op::Text{u"APPLE BANANA CHERRY", kLabelFont, RectF{20, 110, 120, 80}, kCentred, 0xFF000000},
    };
    const Metafile dual = record(ops);
    std::string error;
    // Loading goes through the usual header checks, so it relies on the length and record count
    // that withoutEmfPlus patches.
    const Metafile emfOnly = Metafile::fromBytes(withoutEmfPlus(dual.bytes()), &error);
    ASSERT_FALSE(emfOnly.isNull()) << error;
    const QImage a = drawPlayed(dual, kCanvas);
    const QImage b = drawPlayed(emfOnly, kCanvas);
    // The extent of the ink must agree exactly, while the limit on single pixels is looser than
    // the 4 used elsewhere: the two pictures are drawn from different sets of records.
    EXPECT_EQ(inkBox(a), inkBox(b));
    EXPECT_LT(differingPixels(a, b), 40);
}

TEST(MetafilePlayback, StretchesTheBoundsOntoTheTarget)
{
    // The bounds are 100 by 50 with their corner at (-50, 100), so the target doubles both axes.
    // The far corner (50, 150) lands at 100 + 100 * 2 = 300 and 50 + 50 * 2 = 150. The negative
    // left edge checks that the origin is subtracted.
    const Metafile m = record({op::FillRect{0xFF000000, RectI{-50, 100, 100, 50}}});
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ASSERT_TRUE(PlayMetafile(m, painter, QRectF(100, 50, 200, 100)));
    // Ends painting before the image is read.
    painter.end();
    EXPECT_EQ(inkBox(image), QRect(100, 50, 200, 100));
}

// A picture whose frame is far narrower than it is tall, played into a
// normal target, stretches its text thousands of times along one axis.
// Drawn by text units, Qt asks FreeType for a glyph bitmap wider than it
// makes and then reads the missing bitmap; the outlines draw it instead.
TEST(MetafilePlayback, TextStretchedFarAlongOneAxisDraws)
{
    // One transform and font size. Where visible is false, the case only has to finish drawing,
    // and no pixels are checked.
    struct Case {
        const char* name;
        qreal dx, sx, sy;
        float sizePx;
        bool visible;
    };
    // The first case makes an 800-pixel font 76800 pixels wide and about 0.05 high; the second
    // swaps the axes. The third stretches a 100-pixel font to 1200 by 50 and shifts it 120 to the
    // left, which brings the stem of the P into the 96-pixel image.
    const Case cases[] = {
        {"wide and hair-thin", 0, 96, 6.4e-5, 800, false},
        {"tall and hair-thin", 0, 6.4e-5, 96, 800, false},
        {"wide, with the stem of the P in view", -120, 12, 0.5, 100, true},
    };
    for (const Case& c : cases) {
        const Font font{"Arial", c.sizePx, 0};
        // The box has no width, so wrapping is switched off to keep both letters on one line.
        const op::Text text{u"PW", font, RectF{0, 0, 0, 0}, StringFormat{kStringFormatNoWrap}, 0xFF000000};
        QImage played(96, 64, QImage::Format_ARGB32);
        played.fill(Qt::white);
        {
            // The scope ends the painter before the image is read. The text goes to OpPainter
            // directly, with the transform set by hand and no recording in between.
            QPainter painter(&played);
            painter.translate(c.dx, 0);
            painter.scale(c.sx, c.sy);
            OpPainter(painter).paint(text);
        }
        if (!c.visible)
            continue;
        // Qt takes the outline route itself for a glyph this large in area:
        // both ways must ink the same pixels.
        QImage direct(played.size(), played.format());
        direct.fill(Qt::white);
        {
            // Same transform, font and layout as above, but drawn with plain drawText calls, which
            // makes this an independent reference.
            QPainter painter(&direct);
            painter.setRenderHint(QPainter::TextAntialiasing, true);
            painter.translate(c.dx, 0);
            painter.scale(c.sx, c.sy);
            painter.setFont(qFontFor(font));
            painter.setPen(Qt::black);
            const TextLayout layout = layoutText(text.text, font, text.box, text.format);
            for (const TextLine& line : layout.lines)
                painter.drawText(QPointF(line.left, line.baseline), QString::fromStdU16String(line.text));
        }
        // Two blank images would also agree, so the ink is checked first.
        EXPECT_GT(inkIn(played, played.rect()), 0) << c.name;
        EXPECT_LE(differingPixels(direct, played), 4) << c.name;
    }
}

TEST(MetafilePlayback, NullOrEmptyPicturesDrawNothing)
{
    QImage image(50, 50, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    std::string error;
    // A null metafile is an error with a reason, whereas a recording of no operations is a valid
    // picture that plays successfully. Neither may leave ink, so the box at the end is null.
    EXPECT_FALSE(PlayMetafile(Metafile(), painter, QRectF(0, 0, 50, 50), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(PlayMetafile(record({}), painter, QRectF(0, 0, 50, 50)));
    painter.end();
    EXPECT_TRUE(inkBox(image).isNull());
}

}  // namespace
}  // namespace quorv
