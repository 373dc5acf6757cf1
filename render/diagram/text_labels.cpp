// "Text" mode: each region shows its items. The whole text is converted,
// however long; the drawing wraps it at the spaces and clips it to the box.
#include "model/set_tally.h"
#include "render/diagram/region_labels.h"

#include <QString>

namespace quorv {

void DrawTextLabels(Graphics* graphics, const TallyResult& regions)
{
    DrawRegionLabels(*graphics, regions, [](const TallyResult& tally, int position) {
        const std::string& text = tally.texts[static_cast<std::size_t>(position)];
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
    });
}

}  // namespace quorv
