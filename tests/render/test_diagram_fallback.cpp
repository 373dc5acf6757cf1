// The diagram as a reader without EMF+ sees it: the plain EMF records alone,
// played through the EMF-only path, draw every outline where the EMF+
// records draw it.
#include "model/settings.h"
#include "output/picture_files.h"
#include "platform/metafile/metafile_reader.h"
#include "render/diagram/diagram_recorder.h"
#include "tests/metafile/metafile_fixtures.h"
#include "tests/render/diagram_input.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <array>

namespace quorv {
namespace {

constexpr std::array<QRgb, 6> kOutlineColours = {0xFFFF0000, 0xFF0000FF, 0xFFFF1493,
                                                 0xFF32CD32, 0xFF00FFFF, 0xFFA020F0};

bool near(QRgb pixel, QRgb colour)
{
    return std::abs(qRed(pixel) - qRed(colour)) <= 40 && std::abs(qGreen(pixel) - qGreen(colour)) <= 40 &&
           std::abs(qBlue(pixel) - qBlue(colour)) <= 40;
}

// Pixels of the colour in a with none of it within one pixel in b.
int unmatched(const QImage& a, const QImage& b, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!near(a.pixel(x, y), colour))
                continue;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx)
                    found = b.valid(x + dx, y + dy) && near(b.pixel(x + dx, y + dy), colour);
            count += found ? 0 : 1;
        }
    return count;
}

using DiagramFallback = testing::Test;

TEST_F(DiagramFallback, EmfRecordsAloneDrawEveryOutlineLikeTheEmfPlusRecords)
{
    for (const int sets : {3, 4, 5, 6}) {
        const Metafile dual = test::RecordEmptyDiagram(sets, DisplayTotalNumber);
        std::string error;
        const Metafile emfOnly = Metafile::fromBytes(test::withoutEmfPlus(dual.bytes()), &error);
        ASSERT_FALSE(emfOnly.isNull()) << error;
        ASSERT_FALSE(parseMetafile(emfOnly.bytes())->fromEmfPlus);
        const QImage plus = PlayToImage(dual);
        const QImage plain = PlayToImage(emfOnly);
        ASSERT_EQ(plus.size(), plain.size());
        for (int k = 0; k < sets; ++k) {
            // The EMF play has no anti-aliasing: edges may move by a pixel,
            // and a stray pixel may show where a later outline covers this one.
            EXPECT_LE(unmatched(plus, plain, kOutlineColours[k]), 4) << sets << " sets, outline " << k + 1;
            EXPECT_LE(unmatched(plain, plus, kOutlineColours[k]), 4) << sets << " sets, outline " << k + 1;
        }
    }
}

TEST_F(DiagramFallback, EveryArcIsACurveWithinATenthOfAUnit)
{
    const Metafile dual = test::RecordEmptyDiagram(6, DisplayTotalNumber);
    const std::optional<ParsedMetafile> plus = parseMetafile(dual.bytes());
    const std::optional<ParsedMetafile> plain = parseMetafile(test::withoutEmfPlus(dual.bytes()));
    ASSERT_TRUE(plus && plain);
    std::vector<op::Arc> arcs;
    for (const DrawOp& op : plus->ops)
        if (const auto* a = std::get_if<op::Arc>(&op))
            arcs.push_back(*a);
    std::vector<op::Beziers> curves;
    for (const DrawOp& op : plain->ops)
        if (const auto* c = std::get_if<op::Beziers>(&op))
            curves.push_back(*c);
    ASSERT_EQ(arcs.size(), 4u + 4u + 4u + 8u + 16u);  // sets 1, 2, 3, 4 and 6
    ASSERT_EQ(curves.size(), arcs.size());
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        EXPECT_EQ(curves[i].pen, arcs[i].pen) << "arc " << i;
        EXPECT_LE(test::distanceFromArc(curves[i], arcs[i]), 0.1) << "arc " << i;
    }
}

}  // namespace
}  // namespace quorv
