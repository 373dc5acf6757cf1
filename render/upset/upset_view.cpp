/*
 * Builds the UpSet view of a document in one pass: the order feeds the plot, the plot feeds the
 * layout, and the parts take their boxes from the layout. Drawing and JSON output later only read
 * these stored results.
 */
#include "render/upset/upset_view.h"

#include "render/upset/combinations_json.h"

#include <QCoreApplication>

namespace quorv {

namespace {

const CombinationTally& NoCombinations()
{
    // Static, so the reference handed out stays valid after the call.
    static const CombinationTally kNone;
    return kNone;
}

}  // namespace

UpSetView::UpSetView(std::shared_ptr<const Document> document, const Settings& settings)
    : View(std::move(document), settings)
{
    const CombinationTally& tally = m_document->combinations ? *m_document->combinations : NoCombinations();
    m_order = OrderCombinations(tally, settings.upset);
    m_plot = UpSetPlotOf(tally, m_order, settings);
    m_layout = LayOutUpSetPlot(m_plot);
    // A part per bar, in plot order; a combination without items has none to list.
    for (std::size_t i = 0; i < m_plot.bars.size(); ++i) {
        // Bar i is the order's combination i, because the plot takes the first ones. The part
        // needs this mask, with a bit per set; the bar's own mask has a bit per row.
        const RankedCombination& ranked = m_order.combinations[i];
        ViewPart part{static_cast<int>(i) + 1, ranked.mask, m_layout.columns[i], CombinationName(tally, ranked.mask),
                      ranked.count, {}, {}};
        // A negative index means there is no entry in the tally to read, so text and starts stay
        // empty.
        if (ranked.index >= 0) {
            const Combination& c = tally.combinations[static_cast<std::size_t>(ranked.index)];
            part.text = c.text;
            part.starts = c.itemStarts;
        }
        m_parts.push_back(std::move(part));
    }
}

void UpSetView::Draw(Graphics& graphics) const
{
    DrawUpSetPlot(graphics, m_plot, m_layout);
}

QString UpSetView::PictureName(int, const QString& count, const QString& sets) const
{
    // Both values go in with one arg call, so a "%1" inside a set's name is not replaced.
    return QCoreApplication::translate("PictureParts", "UpSet plot of %1 sets: %2").arg(count, sets);
}

void UpSetView::WriteJson(JsonWriter& out) const
{
    // Passes the whole order, so combinations beyond the last bar are included.
    out << CombinationsJson(m_document->combinations ? *m_document->combinations : NoCombinations(), m_order);
}

}  // namespace quorv
