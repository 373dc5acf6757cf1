// "Copy Picture": the latest recording on the clipboard as a PNG image, an
// SVG drawing and the EMF bytes themselves, so that it pastes into a
// document, a drawing program or a chat. Used by the main window.
#pragma once

#include "platform/metafile/metafile.h"

#include <memory>

class QMimeData;

namespace quorv {

inline constexpr char kPngMimeType[] = "image/png";
inline constexpr char kSvgMimeType[] = "image/svg+xml";
inline constexpr char kEmfMimeType[] = "image/x-emf";
// The same EMF bytes under the name LibreOffice looks for on the clipboard:
// without it, it pastes only the PNG.
inline constexpr char kOfficeEmfMimeType[] = "application/x-openoffice-emf;windows_formatname=\"Image EMF\"";

// The three forms of the picture (the EMF under both names); a form that
// cannot be made (no memory for the image) is left out. Null for a null
// recording.
std::unique_ptr<QMimeData> PictureMimeData(const Metafile& emf);

// Puts PictureMimeData on the clipboard; false (and the clipboard as it was)
// when there is no recording.
bool CopyPictureToClipboard(const Metafile& emf);

}  // namespace quorv
