// CQuorvADlg's choice of view (Diagram, Euler View, Up&Set View: one of
// three) and the Euler view itself: "Circles Only", the plot a load fitted,
// its recording and the tool tips placed on its regions' labels.
#include "ui/quorva_dlg.h"

#include "model/set_model.h"
#include "render/display_mode.h"
#include "render/euler_plot.h"
#include "render/set_legend.h"
#include "res/resource.h"
#include "ui/diagram_layout.h"
#include "ui/euler_handoff.h"

#include <algorithm>

using namespace quorv;

void CQuorvADlg::OnChooseView(int nID)
{
    const bool upset = nID == res::ID_UPSET_VIEW;
    const bool euler = nID == res::ID_EULER_VIEW;
    if (upset == g_bUpSetView && euler == g_bEulerView)
        return;  // the view shown already
    g_bUpSetView = upset;
    g_bEulerView = euler;
    // Each view needs its own tally or fit: the workbook is read again.
    UpdateContextMenu();
    OnReload();
}

void CQuorvADlg::OnEulerCircles()
{
    ToggleOption(res::ID_EULER_CIRCLES, g_bEulerCirclesOnly);
}

void CQuorvADlg::ShowEulerView(int nSetCount)
{
    std::shared_ptr<const EulerPlot> plot = m_pEulerHandoff ? m_pEulerHandoff->Take() : nullptr;
    m_pEulerHandoff.reset();
    if (nSetCount < 1 || nSetCount > kMaxSets) {
        m_pEulerPlot.reset();
        m_pEulerLayout.reset();
        return;
    }
    if (!plot)
        plot = std::make_shared<const EulerPlot>(
            EulerPlotOfModel(nSetCount, g_bEulerCirclesOnly ? EulerShape::Circle : EulerShape::Ellipse));
    m_pEulerPlot = std::move(plot);
}

void CQuorvADlg::RecordEulerView()
{
    auto layout = std::make_shared<const EulerLayout>(LayOutEulerPlot(*m_pEulerPlot, g_bShowSetNames));
    m_hDiagramEmf = RecordEulerMetafile(*m_pEulerPlot, *layout, g_displayMode, g_bShowSetNames);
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
