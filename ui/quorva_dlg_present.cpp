// CQuorvADlg's presentation: the recorded picture fitted into the client area
// (or, before any, a hint on how to start), the region tool tips placed on
// the label boxes, painting and resizing.
#include "ui/quorva_dlg.h"

#include "model/combination_tally.h"
#include "model/set_model.h"
#include "platform/metafile/metafile_player.h"
#include "render/diagram/label_boxes.h"
#include "render/upset/upset_layout.h"
#include "res/resource.h"
#include "ui/line_tip.h"
#include "ui/region_tips.h"
#include "ui/tip_lines.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <bit>

using namespace quorv;

void CQuorvADlg::PresentDiagram()
{
    // Qt draws only while painting: the layout is settled here, the picture
    // follows in the client area's paint event.
    if (!m_bTipRectsPlaced)
        LayOutPicture();
    DescribePicture();
    m_pClient->update();
}

void CQuorvADlg::DescribePicture()
{
    ui::PictureDescription description;
    QStringList names;
    QStringList legend;
    if (m_hDiagramEmf.isNull()) {
        // Nothing to name.
    } else if (m_pCombinations) {
        for (const SetColumn& set : m_pCombinations->sets)
            names.append(QString::fromStdString(set.header));
    } else if (m_document) {
        for (const SetColumn& set : m_document->Sets()) {
            const QString header = QString::fromStdString(set.header);
            names.append(header);
            if (m_settings.showSetNames)
                legend.append(ui::LegendLineName(header, set.total));
        }
    }
    const ui::PictureKind kind = m_pCombinations ? ui::PictureKind::UpSetPlot
                                 : m_pEulerPlot  ? ui::PictureKind::EulerView
                                                 : ui::PictureKind::Diagram;
    description.name = ui::PictureName(kind, names, legend);
    if (m_bTipRectsPlaced)
        description.parts = ui::PicturePartsOf(m_ToolTip);
    m_pClient->SetDescription(std::move(description));
}

void CQuorvADlg::LayOutPicture()
{
    if (m_hDiagramEmf.isNull())
        return;
    const std::optional<ui::PictureFit> fit =
        ui::FitPicture(m_hDiagramEmf.widthPx(), m_hDiagramEmf.heightPx(), m_pClient->width(), m_pClient->height());
    if (!fit)
        return;
    m_rcFill = fit->fill;
    m_rcPlay = ui::EdgesOf(m_rcFill);

    if (m_nTipSlotCount == 0)
        return;
    if (m_pUpSetPlot) {
        // Each bar's tool covers its whole column: count, bar and dots.
        const UpSetLayout plot = LayOutUpSetPlot(*m_pUpSetPlot);
        for (std::size_t i = 0; i < plot.columns.size(); ++i)
            m_ToolTip.SetToolRect(static_cast<int>(i) + 1,
                                  ui::CanvasBoxInWindow(plot.columns[i], m_hDiagramEmf.bounds(), m_rcPlay));
    } else if (m_pEulerPlot) {
        PlaceEulerTips();
    } else {
        // Slot counts are 2^n; 1 (fewer than two sets) has no region.
        const int setCount = std::countr_zero(static_cast<unsigned>(m_nTipSlotCount));
        for (int mask = 1; mask < m_nTipSlotCount; ++mask) {
            const RectF box = RegionLabelBoxOnCanvas(setCount, mask);
            m_ToolTip.SetToolRect(mask, ui::CanvasBoxInWindow(box, m_hDiagramEmf.bounds(), m_rcPlay));
        }
    }
    m_ToolTip.Activate(true);
    m_bTipRectsPlaced = true;
    DescribePicture();
}

void CQuorvADlg::OnPaint()
{
    QPainter painter(m_pClient);
    if (isMinimized()) {
        const int iconSize = style()->pixelMetric(QStyle::PM_LargeIconSize);
        const int x = (m_pClient->width() - iconSize + 1) / 2;
        const int y = (m_pClient->height() - iconSize + 1) / 2;
        m_hIcon.paint(&painter, QRect(x, y, iconSize, iconSize));
        return;
    }
    if (!m_bTipRectsPlaced)
        LayOutPicture();
    if (m_hDiagramEmf.isNull()) {
        PaintEmptyHint(painter);
    } else {
        DrawPicture(painter);
        PaintFocusMark(painter);
    }
}

void CQuorvADlg::PaintFocusMark(QPainter& painter)
{
    // Painted over the played picture, never into the recording.
    const int region = m_pClient->FocusedPart();
    if (!region || !m_pClient->hasFocus())
        return;
    const QRect box = m_ToolTip.ToolRect(region).adjusted(-2, -2, 2, 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(m_pClient->palette().color(QPalette::Highlight), 2, Qt::DashLine));
    painter.drawRect(box.adjusted(1, 1, -1, -1));
    painter.restore();
}

void CQuorvADlg::PaintEmptyHint(QPainter& painter)
{
    // Painted, not recorded: there is still no picture to save or export.
    QFont font = m_pClient->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    painter.setFont(font);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    const int margin = m_pClient->width() / 8;
    painter.drawText(m_pClient->rect().adjusted(margin, 0, -margin, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     QCoreApplication::translate("Quorv", res::kEmptyWindowHint));
}

void CQuorvADlg::DrawPicture(QPainter& painter)
{
    if (m_hDiagramEmf.isNull() || m_rcFill.isEmpty())
        return;
    painter.fillRect(m_rcFill, Qt::white);
    PlayMetafile(m_hDiagramEmf, painter, ui::ToRectF(m_rcPlay));
}

void CQuorvADlg::OnSize()
{
    m_pClient->update();
    if (m_nTipSlotCount != 0) {
        m_bTipRectsPlaced = false;
        PresentDiagram();
    }
}

bool CQuorvADlg::OnToolTip(const QHelpEvent& event)
{
    const int mask = m_ToolTip.ToolAt(event.pos());
    ui::ShowRegionTip(event.globalPos(), TipFor(mask, event.globalPos()), m_pClient, m_ToolTip.ToolRect(mask));
    return true;
}

ui::TipLines CQuorvADlg::TipFor(int mask, const QPoint& globalPos) const
{
    if (!mask)
        return {};
    // The tip keeps to the screen it shows on: a large region's is cut there.
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = m_pClient->screen();
    const int maxLines = ui::TipLineBudget(screen ? screen->availableGeometry().height() : 0, QToolTip::font());
    // A bar of the plot, or a region of the Euler view, is always named: the
    // plot has no legend to look up, and the view's regions no fixed place.
    return ui::BuildTipLines(m_ToolTip.ToolHeading(mask), m_settings.showSetNames || m_pUpSetPlot || m_pEulerPlot,
                             m_ToolTip.ToolItems(mask), QToolTip::font(), m_ToolTip.MaxTipWidth(), maxLines,
                             m_ToolTip.ToolStatistics(mask));
}
