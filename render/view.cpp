/*
 * Holds what the views share: finding a part by its id, and recording the picture with its title.
 */
#include "render/view.h"

#include "platform/metafile/metafile_recorder.h"
#include "render/picture_title.h"

#include <QString>

#include <algorithm>

namespace quorv {

const ViewPart* View::Part(int id) const
{
    // The binary search needs m_parts in ascending id order. With ids 1, 3 and 7, a search for 5
    // stops at 7, hence the equality test.
    const auto at = std::lower_bound(m_parts.begin(), m_parts.end(), id,
                                     [](const ViewPart& part, int wanted) { return part.id < wanted; });
    return at != m_parts.end() && at->id == id ? &*at : nullptr;
}

Metafile View::Record() const
{
    if (!Draws())
        return {};
    MetafileRecorder recorder;
    Graphics graphics(recorder);
    Draw(graphics);
    if (!m_settings.title.empty()) {
        // The title is placed from the ink recorded so far, so the picture must be drawn before
        // it.
        const std::u16string title = QString::fromStdString(m_settings.title).toStdU16String();
        DrawPictureTitle(graphics, title, LayOutTitle(title, recorder.inkSoFar()), PaintsBackground());
    }
    return recorder.finish();
}

}  // namespace quorv
