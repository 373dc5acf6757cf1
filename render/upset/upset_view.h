// The UpSet plot as a view: the document's combinations ordered and laid
// out once, as the settings choose; a part on each bar's column (bar, count
// and dots), numbered from 1 in plot order; the combinations' JSON, every
// one ranked in plot order.
#pragma once

#include "model/combination_order.h"
#include "render/upset/upset_layout.h"
#include "render/upset/upset_plot.h"
#include "render/view.h"

namespace quorv {

class UpSetView final : public View {
public:
    UpSetView(std::shared_ptr<const Document> document, const Settings& settings);

    ViewKind Kind() const override { return ViewKind::UpSet; }
    // The plot has no legend to look a bar's sets up in: every tip names them.
    bool NamesParts() const override { return true; }
    bool ShowsLegend() const override { return false; }
    QString PictureName(int setCount, const QString& count, const QString& sets) const override;
    void WriteJson(JsonWriter& out) const override;

    const UpSetPlot& Plot() const { return m_plot; }
    const UpSetLayout& Layout() const { return m_layout; }

protected:
    bool Draws() const override { return !m_plot.setNames.empty(); }
    void Draw(Graphics& graphics) const override;
    bool PaintsBackground() const override { return true; }

private:
    CombinationOrder m_order;
    UpSetPlot m_plot;
    UpSetLayout m_layout;
};

}  // namespace quorv
