// CQuorvADlg's choice of view (Diagram, Euler View, Up&Set View: one of
// three) and the Euler view itself: "Circles Only", the plot a load fitted,
// its recording and the tool tips placed on its regions' labels.
#include "ui/quorva_dlg.h"

#include "model/set_model.h"
#include "model/settings.h"
#include "render/euler/euler_plot.h"
#include "res/resource.h"
#include "ui/diagram_layout.h"

#include <algorithm>

using namespace quorv;

void CQuorvADlg::OnChooseView(int nID)
{
    const ViewKind view = nID == res::ID_UPSET_VIEW   ? ViewKind::UpSet
                          : nID == res::ID_EULER_VIEW ? ViewKind::Euler
                                                      : ViewKind::Diagram;
    if (view == m_settings.view)
        return;  // the view shown already
    m_settings.view = view;
    // Each view needs its own tally or fit: the workbook is read again.
    UpdateContextMenu();
    OnReload();
}

void CQuorvADlg::OnEulerCircles()
{
    // The context menu takes its check marks from the settings each time it
    // opens; the workbook is fitted again with the other shape.
    m_settings.eulerShape = m_settings.eulerShape == EulerShape::Circle ? EulerShape::Ellipse : EulerShape::Circle;
    UpdateContextMenu();
    OnReload();
}

void CQuorvADlg::ShowEulerView(int nSetCount)
{
    if (nSetCount < 1 || nSetCount > kMaxSets) {
        m_pEulerPlot.reset();
        m_pEulerLayout.reset();
        return;
    }
    const std::shared_ptr<const TallyResult> regions = m_document ? m_document->regions : nullptr;
    if (!regions) {
        m_pEulerPlot.reset();
        return;
    }
    m_pEulerPlot = std::make_shared<const EulerPlot>(EulerPlotOf(
        regions, m_document->euler ? *m_document->euler : FitTallyEuler(*regions, m_settings.eulerShape)));
}

void CQuorvADlg::RecordEulerView()
{
    auto layout = std::make_shared<const EulerLayout>(LayOutEulerPlot(*m_pEulerPlot, m_settings.showSetNames));
    m_hDiagramEmf = RecordEulerMetafile(*m_pEulerPlot, *layout, m_settings);
    m_pEulerLayout = std::move(layout);
    // The label boxes move with the legend: the tips are placed afresh.
    m_bTipRectsPlaced = false;
}

void CQuorvADlg::PlaceEulerTips()
{
    // Tool ids are masks, as the diagram's; a region without a label (not
    // visible in the fit) keeps an empty box and never shows its tip.
    for (int mask = 1; mask < m_nTipSlotCount; ++mask) {
        QRect box;
        if (m_pEulerLayout) {
            const auto& labels = m_pEulerLayout->labels;
            const auto label = std::find_if(labels.begin(), labels.end(), [mask](const EulerLabel& l) { return l.mask == mask; });
            if (label != labels.end())
                box = ui::CanvasBoxInWindow(label->box, m_hDiagramEmf.bounds(), m_rcPlay);
        }
        m_ToolTip.SetToolRect(mask, box);
    }
}
