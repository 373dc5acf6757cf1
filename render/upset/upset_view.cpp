#include "render/upset/upset_view.h"

#include "render/upset/combinations_json.h"

#include <QCoreApplication>

namespace quorv {

namespace {

const CombinationTally& NoCombinations()
{
    static const CombinationTally kNone;
    return kNone;
}

}  // namespace

UpSetView::UpSetView(std::shared_ptr<const Document> document, const Settings&) : View(std::move(document))
{
    const CombinationTally& tally = m_document->combinations ? *m_document->combinations : NoCombinations();
    m_plot = UpSetPlotOf(tally);
    m_layout = LayOutUpSetPlot(m_plot);
    // Bars run in plot order, as the tally's combinations do.
    for (std::size_t i = 0; i < m_plot.bars.size(); ++i) {
        const Combination& c = tally.combinations[i];
        m_parts.push_back(ViewPart{static_cast<int>(i) + 1, c.mask, m_layout.columns[i], CombinationName(tally, c.mask),
                                   c.count, c.text, c.itemStarts});
    }
}

Metafile UpSetView::Record() const
{
    return RecordUpSetMetafile(m_plot, m_layout);
}

QString UpSetView::PictureName(int, const QString& count, const QString& sets) const
{
    return QCoreApplication::translate("PictureParts", "UpSet plot of %1 sets: %2").arg(count, sets);
}

void UpSetView::WriteJson(JsonWriter& out) const
{
    out << CombinationsJson(m_document->combinations ? *m_document->combinations : NoCombinations());
}

}  // namespace quorv
