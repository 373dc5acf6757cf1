// The UpSet plot as a view: the document's combinations laid out once; a
// part on each bar's column (bar, count and dots), numbered from 1 in plot
// order; the combinations' JSON.
#pragma once

#include "render/upset/upset_layout.h"
#include "render/upset/upset_plot.h"
#include "render/view.h"

namespace quorv {

class UpSetView final : public View {
public:
    UpSetView(std::shared_ptr<const Document> document, const Settings& settings);

    ViewKind Kind() const override { return ViewKind::UpSet; }
    Metafile Record() const override;
    // The plot has no legend to look a bar's sets up in: every tip names them.
    bool NamesParts() const override { return true; }
    bool ShowsLegend() const override { return false; }
    QString PictureName(int setCount, const QString& count, const QString& sets) const override;
    void WriteJson(JsonWriter& out) const override;

    const UpSetPlot& Plot() const { return m_plot; }
    const UpSetLayout& Layout() const { return m_layout; }

private:
    UpSetPlot m_plot;
    UpSetLayout m_layout;
};

}  // namespace quorv
