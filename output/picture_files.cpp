/*
 * Plays a recording through QPainter onto an image, an SVG or a PDF. PNG output goes through
 * PlayToImage first, while SVG and PDF are drawn directly on their device, and their file forms
 * end in PaintAndCommit. Files go through OutputFile and take their final place only at commit, so
 * an earlier return leaves the target as it was.
 */
#include "output/picture_files.h"

#include "base/output_file.h"
#include "platform/metafile/metafile_player.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include <cmath>

namespace quorv {

namespace {

std::string CannotWrite(const std::string& path, const QString& why)
{
    return "Cannot write \"" + path + "\": " + why.toStdString();
}

bool IsEmpty(const Metafile& picture)
{
    return picture.isNull() || picture.widthPx() <= 0 || picture.heightPx() <= 0;
}

QRectF NaturalRect(const Metafile& picture)
{
    return QRectF(0, 0, picture.widthPx(), picture.heightPx());
}

void SetUpSvg(QSvgGenerator& svg, const Metafile& picture)
{
    svg.setSize(QSize(picture.widthPx(), picture.heightPx()));
    svg.setViewBox(NaturalRect(picture));
    // Qt derives the drawing's physical size from this: at 96, a picture 960 pixels wide is 10
    // inches wide.
    svg.setResolution(96);
}

// Plays into a painter on an open output file and commits it when all went well.
template <class Device>
std::optional<std::string> PaintAndCommit(const Metafile& picture, const std::string& path, OutputFile& file,
                                          Device& device)
{
    std::string error;
    {
        // The painter has its own scope because its end makes the SVG or PDF device write out the
        // rest of its document; a commit before that would keep a truncated file.
        QPainter painter;
        if (!painter.begin(&device))
            return CannotWrite(path, QStringLiteral("cannot draw into it"));
        if (!PlayMetafile(picture, painter, NaturalRect(picture), &error))
            return CannotWrite(path, QString::fromStdString(error));
    }
    if (!file.commit())
        return CannotWrite(path, file.errorString());
    return std::nullopt;
}

}  // namespace

QImage PlayToImage(const Metafile& picture, int widthPx)
{
    if (IsEmpty(picture))
        return {};
    const int w = widthPx > 0 ? widthPx : picture.widthPx();
    // Scales the height with the width: 400 x 300 at width 1000 gives 750. The floor of 1 is for
    // very flat pictures: 1000 x 2 at width 100 gives 0.2, which rounds to 0 and would make a null
    // image.
    const int h = std::max(1, static_cast<int>(std::lround(double(w) * picture.heightPx() / picture.widthPx())));
    // Opaque: the picture is drawn on white, and office programs take an
    // alpha channel for transparency they then offer to edit.
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    QPainter painter(&image);
    PlayMetafile(picture, painter, QRectF(0, 0, w, h));
    return image;
}

std::optional<std::string> WritePicturePng(const Metafile& picture, const std::string& path, int widthPx)
{
    if (IsEmpty(picture))
        return CannotWrite(path, QStringLiteral("there is no picture"));
    const QImage image = PlayToImage(picture, widthPx);
    // Empty pictures are already ruled out, so a null image here means the pixels could not be
    // allocated.
    if (image.isNull())
        return CannotWrite(path, QStringLiteral("not enough memory for an image that size"));
    OutputFile file(QString::fromStdString(path));
    // The order counts: commit runs only when opening and encoding have both succeeded.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file.device(), "PNG") || !file.commit())
        return CannotWrite(path, file.errorString());
    return std::nullopt;
}

std::optional<std::string> WritePictureSvg(const Metafile& picture, const std::string& path)
{
    if (IsEmpty(picture))
        return CannotWrite(path, QStringLiteral("there is no picture"));
    OutputFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return CannotWrite(path, file.errorString());
    QSvgGenerator svg;
    svg.setOutputDevice(&file.device());
    SetUpSvg(svg, picture);
    return PaintAndCommit(picture, path, file, svg);
}

QByteArray EncodePicturePng(const Metafile& picture, int widthPx)
{
    const QImage image = PlayToImage(picture, widthPx);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // An empty picture arrives here as a null image, so it needs no test of its own.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QByteArray EncodePictureSvg(const Metafile& picture)
{
    if (IsEmpty(picture))
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        // Declared before the painter and so destroyed after it. The end of the document reaches
        // bytes only when the painter finishes, which the scope ensures before the return.
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        SetUpSvg(svg, picture);
        QPainter painter;
        if (!painter.begin(&svg) || !PlayMetafile(picture, painter, NaturalRect(picture)))
            return {};
    }
    return bytes;
}

std::optional<std::string> WritePicturePdf(const Metafile& picture, const std::string& path)
{
    if (IsEmpty(picture))
        return CannotWrite(path, QStringLiteral("there is no picture"));
    OutputFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return CannotWrite(path, file.errorString());
    QPdfWriter pdf(&file.device());
    pdf.setResolution(96);
    // One page exactly the picture's size, 96 pixels to the inch.
    const QSizeF points(picture.widthPx() * 72.0 / 96.0, picture.heightPx() * 72.0 / 96.0);
    // Portrait keeps width and height as given, so 960 x 480 pixels ask for a 720 x 360 pt page;
    // Landscape would swap them. The layout is set before painting starts so that the first page
    // takes it.
    pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point), QPageLayout::Portrait, QMarginsF()));
    return PaintAndCommit(picture, path, file, pdf);
}

}  // namespace quorv
