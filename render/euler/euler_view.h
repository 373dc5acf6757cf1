// The Euler view as a view: the document's fit (or, for a document loaded
// for another view, a fit made now) laid out once; a part on each region's
// label, where the region can be seen; the regions' JSON with their fitted
// areas and the shapes.
#pragma once

#include "render/euler/euler_plot.h"
#include "render/view.h"

namespace quorv {

class EulerView final : public View {
public:
    EulerView(std::shared_ptr<const Document> document, const Settings& settings);

    ViewKind Kind() const override { return ViewKind::Euler; }
    // The regions have no fixed place: every tip names its sets.
    bool NamesParts() const override { return true; }
    bool ShowsLegend() const override { return m_settings.showSetNames; }
    QString PictureName(int setCount, const QString& count, const QString& sets) const override;
    void WriteJson(JsonWriter& out) const override;

    const EulerPlot& Plot() const { return m_plot; }
    const EulerLayout& Layout() const { return m_layout; }

protected:
    bool Draws() const override { return m_plot.setCount >= 1; }
    void Draw(Graphics& graphics) const override;
    bool PaintsBackground() const override { return true; }

private:
    EulerPlot m_plot;
    EulerLayout m_layout;
};

}  // namespace quorv
