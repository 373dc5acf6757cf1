// The recording played into images: what a user sees in the window and in
// the exported files.
#include "model/set_model.h"
#include "model/settings.h"
#include "output/picture_files.h"
#include "render/diagram/diagram_recorder.h"
#include "render/diagram/label_boxes.h"
#include "tests/render/diagram_input.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quorv {
namespace {

class DiagramPixels : public testing::Test {
protected:

    // The picture of setCount sets whose regions hold the counts and texts of
    // m_fill, played at its own size; canvas point (x, y) is then pixel
    // (x - left, y - top).
    QImage Play(int setCount, int mode)
    {
        m_picture = RecordDiagramMetafile(Filled(setCount), test::LookOf(mode));
        return PlayToImage(m_picture);
    }
    TallyResult Filled(int setCount) const
    {
        TallyResult tally = test::TallyOfSets(setCount);
        tally.counts = m_fill.counts;
        tally.texts = m_fill.texts;
        return tally;
    }
    QColor At(const QImage& image, int canvasX, int canvasY) const
    {
        return image.pixelColor(canvasX - m_picture.bounds().x, canvasY - m_picture.bounds().y);
    }
    // Near-black pixels (label ink, not outline colours) inside a canvas rectangle.
    int InkIn(const QImage& image, RectF box) const
    {
        int ink = 0;
        for (int y = int(box.y); y < int(box.y + box.height); ++y)
            for (int x = int(box.x); x < int(box.x + box.width); ++x)
                if (const QColor c = At(image, x, y); c.red() < 100 && c.green() < 100 && c.blue() < 100)
                    ++ink;
        return ink;
    }

    Metafile m_picture;
    TallyResult m_fill;  // counts and texts by storage position
};

TEST_F(DiagramPixels, OutlinesShowInTheirColours)
{
    const QImage image = Play(2, DisplayTotalNumber);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(At(image, 1400, 300), QColor(Qt::red));   // set 1's right edge, above set 2
    EXPECT_EQ(At(image, 0, 700), QColor(Qt::blue));     // set 2's left edge
    EXPECT_EQ(At(image, 1400, 700), QColor(Qt::blue));  // set 2 drawn over set 1 where they share the edge
    EXPECT_EQ(At(image, 300, 200), QColor(Qt::white));  // outside both sets
}

TEST_F(DiagramPixels, ACountLabelInksItsOwnBoxOnly)
{
    m_fill.counts[3] = 888;
    const QImage image = Play(2, DisplayTotalNumber);
    const RectF both = RegionLabelBoxOnCanvas(2, 3);  // (800, 440, 600, 500)
    const int inked = InkIn(image, both);
    EXPECT_GT(inked, 100);
    // Centred: the ink sits around the box's middle, nowhere near its edges.
    EXPECT_EQ(InkIn(image, RectF{both.x + 20, both.y + 20, 200, 200}), 0);
    EXPECT_EQ(InkIn(image, RectF{both.x + 250, both.y + 225, 100, 50}), inked);
}

TEST_F(DiagramPixels, AnOverlongTextStaysInsideItsBox)
{
    std::string many;
    for (int i = 0; i < 400; ++i)
        many += "Banana ";
    m_fill.texts[5] = many;  // six sets: set 1 and set 3, a narrow box
    const QImage image = Play(6, DisplayText);
    const RectF box = RegionLabelBoxOnCanvas(6, 5);
    const int inside = InkIn(image, box);
    EXPECT_GT(inside, 0);
    const RectF around{box.x - 40, box.y - 40, box.width + 80, box.height + 80};
    EXPECT_EQ(InkIn(image, around) - inside, 0) << "ink outside the box";
}

TEST_F(DiagramPixels, OneSetPictureIsTheRedRectangleAlone)
{
    const QImage image = Play(1, DisplayTotalNumber);
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), 711, 3);
    EXPECT_EQ(At(image, 700, 300), QColor(Qt::red));
    EXPECT_EQ(At(image, 1400, 700), QColor(Qt::red));
}

TEST_F(DiagramPixels, FilesHoldThePlayedPicture)
{
    QTemporaryDir dir;
    m_fill.counts[1] = 7;
    const Metafile picture = RecordDiagramMetafile(Filled(3), test::LookOf(DisplayTotalNumber));
    const std::string png = dir.filePath("d.png").toStdString();
    const std::string svg = dir.filePath("d.svg").toStdString();
    const std::string pdf = dir.filePath("d.pdf").toStdString();
    EXPECT_FALSE(WritePicturePng(picture, png, 700));
    EXPECT_FALSE(WritePictureSvg(picture, svg));
    EXPECT_FALSE(WritePicturePdf(picture, pdf));

    const QImage image(QString::fromStdString(png));
    EXPECT_EQ(image.width(), 700);
    EXPECT_NEAR(image.height(), 700.0 * picture.heightPx() / picture.widthPx(), 1);

    QSvgRenderer rendered(QString::fromStdString(svg));
    EXPECT_TRUE(rendered.isValid());
    EXPECT_EQ(rendered.viewBox().size(), QSize(picture.widthPx(), picture.heightPx()));

    QFile file(QString::fromStdString(pdf));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-"));
}

TEST_F(DiagramPixels, FilesAreNotWrittenWithoutAPicture)
{
    QTemporaryDir dir;
    const std::string png = dir.filePath("none.png").toStdString();
    EXPECT_TRUE(WritePicturePng(Metafile{}, png));
    EXPECT_TRUE(WritePictureSvg(Metafile{}, png));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(png)));
    EXPECT_TRUE(WritePicturePng(test::RecordEmptyDiagram(2, 0), dir.filePath("no/such/dir.png").toStdString()));
}

}  // namespace
}  // namespace quorv
