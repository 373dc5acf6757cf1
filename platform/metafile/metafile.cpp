/*
 * Wraps the bytes of a recording once their header has been accepted, and writes them out again.
 * fromBytes takes the pixel bounds from the header and moves the bytes into shared constant
 * storage, which bytes and copyTo then read.
 */
#include "platform/metafile/metafile.h"

#include "platform/metafile/metafile_reader.h"

#include "base/output_file.h"

namespace quorv {

Metafile Metafile::fromBytes(std::vector<std::uint8_t> bytes, std::string* error)
{
    // Only the header is checked here; damage in later records shows up in parseMetafile.
    const std::optional<EmfHeaderInfo> header = readEmfHeader(bytes, error);
    if (!header)
        return {};
    Metafile m;
    const EdgeRect& b = header->bounds;
    // Inclusive edges 0 and 99 make a width of 100, and 0 and -1 make 0. readEmfHeader has already
    // refused sizes that do not fit.
    m.m_bounds = RectI{b.left, b.top, b.right - b.left + 1, b.bottom - b.top + 1};
    m.m_bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return m;
}

std::span<const std::uint8_t> Metafile::bytes() const
{
    if (!m_bytes)
        return {};
    return *m_bytes;
}

std::optional<std::string> Metafile::copyTo(const std::string& path) const
{
    const QString name = QString::fromStdString(path);
    auto failure = [&](const QString& reason) {
        return QStringLiteral("Cannot write \"%1\": %2.").arg(name, reason).toStdString();
    };
    if (!m_bytes)
        return failure(QStringLiteral("there is no picture to write"));

    // Unbuffered, so a short write shows here: a buffered flush may lose one
    // silently.
    OutputFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failure(file.errorString());
    const char* data = reinterpret_cast<const char*>(m_bytes->data());
    qint64 left = static_cast<qint64>(m_bytes->size());
    while (left > 0) {
        const qint64 written = file.device().write(data, left);
        // Zero must count as failure too, or the loop would never end.
        if (written <= 0)
            return failure(file.errorString());
        data += written;
        left -= written;
    }
    if (!file.commit())
        return failure(file.errorString());
    return std::nullopt;
}

}  // namespace quorv
