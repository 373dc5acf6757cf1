// CQuorvADlg's context menu and its own commands: "Show Set &Names", "&Fit Labels",
// "&Reload", "&Copy Items" (a region's or a plot's bar's) and "Copy &Picture";
// and the keyboard's way round the drawing area: the focus mark, its tip and
// the menu opened for it.
// The matching switches and the view it also carries are handled with the
// other commands (quorva_dlg_commands.cpp).
#include "ui/quorva_dlg.h"

#include "model/combination_tally.h"
#include "model/set_model.h"
#include "model/settings.h"
#include "output/copy_picture.h"
#include "res/resource.h"
#include "ui/line_tip.h"
#include "ui/main_menu.h"
#include "ui/window_settings.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <bit>

using namespace quorv;

namespace {

// Storage position of a tool's region; -1 when the tips hold no such region.
int TipRegionPosition(int tipSlotCount, int mask)
{
    if (mask <= 0 || mask >= tipSlotCount)
        return -1;
    return RegionStoragePosition(std::countr_zero(static_cast<unsigned>(tipSlotCount)), mask);
}

// The combination of a bar's tool while the plot shows; null for none.
const Combination* TipCombination(const CombinationTally* tally, int id)
{
    if (!tally || id <= 0 || static_cast<std::size_t>(id) > tally->combinations.size())
        return nullptr;
    return &tally->combinations[static_cast<std::size_t>(id) - 1];
}

}  // namespace

void CQuorvADlg::OnContextMenu(const QPoint& globalPos, int region)
{
    // The items of the label under the pointer (or with the focus mark, from
    // the keyboard) are the ones "&Copy Items" takes.
    m_nContextRegion = region;
    m_bContextMenuOpen = true;
    UpdateContextMenu();
    QMenu menu(this);
    m_contextMenu.AddTo(menu);
    menu.exec(globalPos);  // the chosen item's command has run when this returns
    m_nContextRegion = 0;
    m_bContextMenuOpen = false;
    UpdateContextMenu();
}

int CQuorvADlg::CopyItemsRegion() const
{
    return m_bContextMenuOpen ? m_nContextRegion : m_pClient->FocusedPart();
}

void CQuorvADlg::UpdateContextMenu()
{
    const auto set = [this](int nID, auto apply) {
        if (QAction* action = m_contextMenu.Item(nID))
            apply(*action);
    };
    const Settings& s = m_settings;
    set(res::ID_SHOW_SET_NAMES, [&s](QAction& a) { a.setChecked(s.showSetNames); });
    set(res::ID_FIT_LABELS, [&s](QAction& a) { a.setChecked(s.fitLabels); });
    set(res::ID_DIAGRAM_VIEW, [&s](QAction& a) { a.setChecked(s.view == ViewKind::Diagram); a.setEnabled(true); });
    set(res::ID_EULER_VIEW, [&s](QAction& a) { a.setChecked(s.view == ViewKind::Euler); a.setEnabled(true); });
    set(res::ID_UPSET_VIEW, [&s](QAction& a) { a.setChecked(s.view == ViewKind::UpSet); a.setEnabled(true); });
    set(res::ID_EULER_CIRCLES, [&s](QAction& a) {
        a.setChecked(s.eulerShape == EulerShape::Circle);
        a.setEnabled(s.view == ViewKind::Euler);
    });
    set(res::ID_UPPERCASE_ITEMS, [&s](QAction& a) { a.setChecked(s.switches.upperCaseItems); a.setEnabled(true); });
    set(res::ID_STRIP_BLANKS, [&s](QAction& a) { a.setChecked(s.switches.stripBlanks); a.setEnabled(true); });
    set(res::ID_RELOAD, [this](QAction& a) { a.setEnabled(!m_strWorkbookPath.isEmpty()); });
    const int region = CopyItemsRegion();
    const Combination* bar = TipCombination(m_pCombinations.get(), region);
    const int position = m_pCombinations ? -1 : TipRegionPosition(m_nTipSlotCount, region);
    const TallyResult* regions = m_document ? m_document->regions.get() : nullptr;
    const bool hasItems = bar ? bar->count > 0
                              : position >= 0 && regions && regions->counts[static_cast<std::size_t>(position)] > 0;
    set(res::ID_COPY_ITEMS, [hasItems](QAction& a) { a.setEnabled(hasItems); });
    set(res::ID_COPY_PICTURE, [this](QAction& a) { a.setEnabled(!m_hDiagramEmf.isNull()); });
    set(res::ID_OVERLAP_STATISTICS, [this](QAction& a) { a.setEnabled(CanShowStatistics()); });
    // While a load runs, the items that wait for it show so.
    if (IsLoading()) {
        for (QAction* action : m_contextMenu.actions)
            if (ui::WaitsForLoad(ui::CommandIdOf(action)))
                action->setEnabled(false);
    }
}

void CQuorvADlg::OnShowSetNames()
{
    m_settings.showSetNames = !m_settings.showSetNames;
    ui::SaveShowSetNames(m_settings.showSetNames);
    UpdateContextMenu();
    // The legend widens a one-set picture, so the layout is made afresh.
    m_bTipRectsPlaced = false;
    RecordDiagram(m_nSetCount);
    PresentDiagram();
}

void CQuorvADlg::OnFitLabels()
{
    m_settings.fitLabels = !m_settings.fitLabels;
    ui::SaveFitLabels(m_settings.fitLabels);
    UpdateContextMenu();
    // The boxes stay where they are: only the picture is recorded again.
    RecordDiagram(m_nSetCount);
    PresentDiagram();
}

void CQuorvADlg::OnReload()
{
    if (!m_strWorkbookPath.isEmpty())
        LoadWorkbook(m_strWorkbookPath);
}

void CQuorvADlg::OnCopyItems()
{
    QStringList lines;
    const auto add = [&lines](std::string_view item) {
        lines.append(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
    };
    const int region = CopyItemsRegion();
    if (const Combination* bar = TipCombination(m_pCombinations.get(), region)) {
        for (std::size_t i = 0; i < bar->itemStarts.size(); ++i)
            add(bar->Item(i));
    } else if (const int position = m_pCombinations ? -1 : TipRegionPosition(m_nTipSlotCount, region);
               position >= 0 && m_document && m_document->regions) {
        const TallyResult& regions = *m_document->regions;
        for (std::size_t i = 0; i < regions.itemStarts[static_cast<std::size_t>(position)].size(); ++i)
            add(regions.Item(position, i));
    }
    if (!lines.isEmpty())
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void CQuorvADlg::OnCopyPicture()
{
    CopyPictureToClipboard(m_hDiagramEmf);
}

bool CQuorvADlg::OnDiagramKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    switch (event.key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!plain)
            return false;
        MoveFocusMark(1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (!plain)
            return false;
        MoveFocusMark(-1);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if ((mods & ~Qt::ShiftModifier) != Qt::NoModifier || m_pClient->Description().parts.empty())
            return false;
        MoveFocusMark(event.key() == Qt::Key_Backtab || mods == Qt::ShiftModifier ? -1 : 1);
        return true;
    case Qt::Key_F10:
        if (mods != Qt::ShiftModifier)
            return false;
        break;
    case Qt::Key_Menu:
        if (!plain)
            return false;
        break;
    default:
        return false;
    }
    // The menu opens on the focused label, or mid-area when no label has the mark.
    const int region = m_pClient->FocusedPart();
    const QRect box = region ? m_ToolTip.ToolRect(region) : m_pClient->rect();
    ui::HideRegionTip();
    OnContextMenu(m_pClient->mapToGlobal(box.center()), region);
    return true;
}

void CQuorvADlg::MoveFocusMark(int step)
{
    m_pClient->SetFocusedPart(ui::NextPartId(m_pClient->Description().parts, m_pClient->FocusedPart(), step));
    UpdateContextMenu();
    m_pClient->update();
    ShowFocusedTip();
}

void CQuorvADlg::ShowFocusedTip()
{
    const int region = m_pClient->FocusedPart();
    // Where a pointer resting on the label's centre would show it.
    const QRect box = m_ToolTip.ToolRect(region);
    const QPoint at = m_pClient->mapToGlobal(box.center());
    ui::ShowRegionTip(at, region ? TipFor(region, at) : ui::TipLines{}, m_pClient, box);
}
