/*
 * Presents a document's tally as the fixed diagram. The constructor makes one part per region from
 * the stored tally, while Draws and Draw look at the document's own set count first, since the two
 * can differ. Draw and WriteJson use a shared empty tally when the document has none.
 */
#include "render/diagram/diagram_view.h"

#include "model/set_model.h"
#include "model/set_names.h"
#include "render/diagram/diagram_recorder.h"
#include "render/diagram/label_boxes.h"
#include "render/diagram/regions_json.h"

#include <QCoreApplication>

namespace quorv {

namespace {

// A static object, so the returned reference stays valid and no tally is copied.
const TallyResult& NoRegions()
{
    static const TallyResult kNone;
    return kNone;
}

}  // namespace

DiagramView::DiagramView(std::shared_ptr<const Document> document, const Settings& settings)
    : View(std::move(document), settings)
{
    // One part per region of two to six sets, on its label box. The regions
    // may be those a load of too many sets kept from the load before.
    const TallyResult* regions = m_document->regions.get();
    if (!regions || regions->tooManySets || regions->setCount < 2 || regions->setCount > kMaxSets)
        return;
    const int n = regions->setCount;
    std::vector<std::string> headers;
    for (const SetColumn& set : regions->sets)
        headers.push_back(set.header);
    // Bit j of the mask means "in set j + 1": with three sets, mask 5 is the region in sets 1 and
    // 3 only. Mask 0 lies in no set and is left out, which gives seven parts.
    for (int mask = 1; mask < (1 << n); ++mask) {
        const int position = RegionStoragePosition(n, mask);
        // Counts, texts and item starts lie in storage order, while boxes and names go by mask.
        const auto slot = static_cast<std::size_t>(position);
        m_parts.push_back(ViewPart{mask, static_cast<std::uint64_t>(mask), RegionLabelBoxOnCanvas(n, mask),
                                   RegionSetNames(static_cast<std::uint64_t>(mask), headers), regions->counts[slot],
                                   regions->texts[slot], regions->itemStarts[slot]});
    }
}

bool DiagramView::Draws() const
{
    return m_document->setCount > kMaxSets || (m_document->regions && m_document->regions->setCount > 0);
}

void DiagramView::Draw(Graphics& graphics) const
{
    // Must come before the stored regions are used, or those kept from an earlier load would be
    // drawn for this document. The flag and the count are enough for outlines without labels.
    if (m_document->setCount > kMaxSets) {
        TallyResult tooMany;
        tooMany.tooManySets = true;
        tooMany.setCount = m_document->setCount;
        DrawDiagram(graphics, tooMany, m_settings);
        return;
    }
    DrawDiagram(graphics, m_document->regions ? *m_document->regions : NoRegions(), m_settings);
}

QString DiagramView::PictureName(int setCount, const QString& count, const QString& sets) const
{
    // Here %1 is the set names; in the text below it is the count.
    if (setCount == 1)
        return QCoreApplication::translate("PictureParts", "Diagram of 1 set: %1").arg(sets);
    return QCoreApplication::translate("PictureParts", "Diagram of %1 sets: %2").arg(count, sets);
}

void DiagramView::WriteJson(JsonWriter& out) const
{
    const Document& document = *m_document;
    WriteRegionsJson(document.regions ? *document.regions : NoRegions(), out,
                     document.statistics ? &*document.statistics : nullptr);
}

}  // namespace quorv
