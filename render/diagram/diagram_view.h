// The fixed diagram as a view: the outlines of up to six sets and one label
// per region in its constant box (render/diagram/diagram_recorder.h), a part
// on each region's label box, and the regions' JSON.
#pragma once

#include "render/view.h"

namespace quorv {

class DiagramView final : public View {
public:
    DiagramView(std::shared_ptr<const Document> document, const Settings& settings);

    ViewKind Kind() const override { return ViewKind::Diagram; }
    // The regions are named by the legend, when it is shown.
    bool NamesParts() const override { return m_settings.showSetNames; }
    bool ShowsLegend() const override { return m_settings.showSetNames; }
    QString PictureName(int setCount, const QString& count, const QString& sets) const override;
    void WriteJson(JsonWriter& out) const override;

protected:
    // Too many sets draw six outlines and no label.
    bool Draws() const override;
    void Draw(Graphics& graphics) const override;
    bool PaintsBackground() const override { return false; }
};

}  // namespace quorv
