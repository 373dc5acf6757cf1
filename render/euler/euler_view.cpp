/*
 * Prepares the Euler picture once, in the constructor, and afterwards only reads it: drawing and
 * JSON output both use the stored plot and layout. The parts are built from the same layout, so
 * their boxes match the labels that are drawn. Without usable regions the constructor stops early
 * and adds no parts.
 */
#include "render/euler/euler_view.h"

#include "model/set_model.h"
#include "model/set_names.h"
#include "render/euler/euler_json.h"

#include <QCoreApplication>

#include <algorithm>

namespace quorv {

EulerView::EulerView(std::shared_ptr<const Document> document, const Settings& settings)
    : View(std::move(document), settings)
{
    // Too many sets for the view: nothing is drawn (the regions such a
    // document may keep are another load's).
    const std::shared_ptr<const TallyResult>& regions = m_document->regions;
    if (!regions || m_document->setCount > kMaxSets)
        return;
    m_plot = EulerPlotOf(regions, m_document->euler ? *m_document->euler : FitTallyEuler(*regions, settings.eulerShape));
    m_layout = LayOutEulerPlot(m_plot, settings);

    // A part per region of two sets or more; one the fit cannot show keeps
    // an empty box.
    const int n = m_plot.setCount;
    // A single set stops only here, after plot and layout are made, so it is still drawn but has
    // no parts.
    if (n < 2 || n > kMaxSets)
        return;
    for (int mask = 1; mask < (1 << n); ++mask) {
        // Counts, texts and item starts are stored by region position, not by mask, so the mask
        // must be translated before indexing them.
        const auto slot = static_cast<std::size_t>(RegionStoragePosition(n, mask));
        const auto& labels = m_layout.labels;
        const auto label = std::find_if(labels.begin(), labels.end(), [mask](const EulerLabel& l) { return l.mask == mask; });
        m_parts.push_back(ViewPart{mask, static_cast<std::uint64_t>(mask), label != labels.end() ? label->box : RectF{},
                                   RegionSetNames(static_cast<std::uint64_t>(mask), m_plot.setNames),
                                   regions->counts[slot], regions->texts[slot], regions->itemStarts[slot]});
    }
}

void EulerView::Draw(Graphics& graphics) const
{
    DrawEulerPlot(graphics, m_plot, m_layout, m_settings);
}

QString EulerView::PictureName(int setCount, const QString& count, const QString& sets) const
{
    if (setCount == 1)
        return QCoreApplication::translate("PictureParts", "Euler diagram of 1 set: %1").arg(sets);
    // Both values go into one arg call, which replaces them in a single pass; chained calls would
    // also replace a "%2" that came in with the first value.
    return QCoreApplication::translate("PictureParts", "Euler diagram of %1 sets: %2").arg(count, sets);
}

void EulerView::WriteJson(JsonWriter& out) const
{
    // Static, so the reference passed on when the document has no regions refers to a lasting
    // object.
    static const TallyResult kNoRegions;
    const Document& document = *m_document;
    WriteEulerJson(document.regions ? *document.regions : kNoRegions, m_layout, m_plot.fit, out,
                   document.statistics ? &*document.statistics : nullptr);
}

}  // namespace quorv
