// The metafile player: bytes read as a metafile and played into a small
// image, as the window shows a recording. A refusal must come with a reason.
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_player.h"
#include "tests/fuzz/fuzz_support.h"

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    quorv::fuzz::EnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const quorv::Metafile metafile = quorv::Metafile::fromBytes(std::vector<std::uint8_t>(data, data + size), &error);
    if (metafile.isNull()) {
        if (error.empty())
            std::abort();
        return 0;
    }
    // Small, so that each input costs little; stretching still runs.
    QImage image(96, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    error.clear();
    if (!quorv::PlayMetafile(metafile, painter, QRectF(0, 0, 96, 64), &error) && error.empty())
        std::abort();
    return 0;
}
