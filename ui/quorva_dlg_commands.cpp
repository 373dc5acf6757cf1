// CQuorvADlg's commands: "&Load" (run in the background, with its progress
// dialog), "Display Mode", the two matching switches, "Save &as" and
// "&Export". The views are chosen in quorva_dlg_euler.cpp. The context menu's own are in quorva_dlg_context.cpp.
#include "ui/quorva_dlg.h"

#include "model/background_load.h"
#include "model/region_items.h"
#include "model/set_model.h"
#include "model/set_names.h"
#include "model/workbook_load.h"
#include "output/export.h"
#include "output/save_as.h"
#include "render/diagram_recorder.h"
#include "render/display_mode.h"
#include "render/fitted_labels.h"
#include "render/set_legend.h"
#include "render/upset_plot.h"
#include "res/resource.h"
#include "ui/euler_handoff.h"
#include "ui/load_progress_dialog.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QTimer>

#include <span>
#include <utility>

using namespace quorv;

void CQuorvADlg::OnLoad()
{
    // A cancelled dialog leaves everything as it was, the set count included.
    const QString path = m_prompts->AskWorkbookPath(this);
    if (path.isEmpty())
        return;
    LoadWorkbook(path);
}

void CQuorvADlg::LoadWorkbook(const QString& path)
{
    if (IsLoading())
        return;
    LoadOptions options;
    options.switches = CurrentMatchSwitches();
    options.combinations = g_bUpSetView;
    // With statistics on for this workbook its listing tests the overlaps too.
    if (path == m_strStatisticsPath)
        options.background = m_nStatisticsBackground;
    std::shared_ptr<ui::EulerFitHandoff> euler;
    if (g_bEulerView) {
        // The load fits on its own thread, for the listing and the picture alike.
        euler = std::make_shared<ui::EulerFitHandoff>(g_bEulerCirclesOnly ? EulerShape::Circle : EulerShape::Ellipse);
        options.fittedShares = [euler](const TallyResult& tally) { return euler->Fit(tally); };
    }
    // The model, the tool tips and the picture stay as they are until the
    // load has finished; the window goes on painting and answering meanwhile.
    if (!m_pLoad->Start(QFile::encodeName(path).toStdString(), options))
        return;
    m_pEulerHandoff = std::move(euler);
    m_strLoadingPath = path;
    EnableCommandsThatWaitForLoad(false);
    if (m_nProgressDelayMs >= 0)
        m_pProgressDelay->start(m_nProgressDelayMs);
}

bool CQuorvADlg::IsLoading() const
{
    return m_pLoad->IsRunning();
}

void CQuorvADlg::ShowLoadProgress()
{
    if (!IsLoading() || m_pLoad->IsCancelled() || m_pProgress || !isVisible())
        return;
    m_pProgress = new ui::LoadProgressDialog(QFileInfo(m_strLoadingPath).fileName(), *m_pLoad->Progress(), this);
    connect(m_pProgress, &ui::LoadProgressDialog::CancelRequested, this, [this] {
        m_pLoad->Cancel();
        if (m_pProgress)
            m_pProgress->ShowCancelling();
    });
    m_pProgress->show();
}

void CQuorvADlg::EndLoadProgress()
{
    m_pProgressDelay->stop();
    if (m_pProgress) {
        m_pProgress->hide();
        std::exchange(m_pProgress, nullptr)->deleteLater();
    }
}

void CQuorvADlg::EnableCommandsThatWaitForLoad(bool enable)
{
    for (QAction* action : {m_menu.load, m_menu.saveAs, m_menu.exportDiagram})
        action->setEnabled(enable);
    UpdateContextMenu();
}

void CQuorvADlg::OnLoadFinished()
{
    EndLoadProgress();
    EnableCommandsThatWaitForLoad(true);
    LoadOutcome outcome = m_pLoad->TakeOutcome();
    ShowLoadOutcome(std::exchange(m_strLoadingPath, QString()), outcome);
}

void CQuorvADlg::ShowLoadOutcome(const QString& path, LoadOutcome& outcome)
{
    switch (outcome.status) {
    case LoadStatus::NoFile:
    case LoadStatus::Cancelled:
        return;
    case LoadStatus::Unreadable:
        // The model, the tool tips and the picture stay as they were.
        // The frame in the window's language; the reason comes from the
        // readers, in English, as the command line shows it too.
        m_prompts->ShowMessage(this,
                               outcome.reason.empty()
                                   ? QString::fromStdString(outcome.message)
                                   : tr("Cannot load \"%1\": %2").arg(path, QString::fromStdString(outcome.reason)),
                               QMessageBox::Warning);
        return;
    case LoadStatus::TooManySets:
        ShowSkippedCells(0);
        m_prompts->ShowMessage(this, QCoreApplication::translate("Quorv", res::kTooManySetsText), QMessageBox::NoIcon,
                               outcome.setCount == kTooManyCombinationSets ? QString()
                                                                           : QCoreApplication::translate("Quorv", res::kTooManySetsHint));
        m_strWorkbookPath = path;
        UpdateContextMenu();
        if (outcome.setCount == kTooManyCombinationSets || g_bEulerView) {
            // Past the plot's 64 sets, or the Euler view's six, nothing is drawn.
            m_pEulerPlot.reset();
            m_pEulerHandoff.reset();
            ShowCombinations(nullptr);
            return;
        }
        if (m_pUpSetPlot) {
            // The plot's bar tips would mean nothing on the six outlines.
            ShowCombinations(nullptr);
            RebuildRegionTips(0, 0);
        }
        m_nSetCount = outcome.setCount;
        // Six outlines may not fit the previous load's layout (one set has a
        // narrower picture), so this recording is laid out afresh.
        m_bTipRectsPlaced = false;
        RecordDiagram(m_nSetCount);
        PresentDiagram();
        return;
    case LoadStatus::Loaded:
        break;
    }

    ShowSkippedCells(outcome.skippedErrorCells);
    // The diagram's model now; the plot's combinations are taken over below.
    InstallLoad(outcome);
    m_strWorkbookPath = path;
    UpdateContextMenu();
    if (outcome.combinations) {
        m_pEulerPlot.reset();
        ShowCombinations(outcome.combinations);
        OfferListing(outcome);
        return;
    }
    m_pUpSetPlot.reset();
    m_pCombinations.reset();
    RebuildRegionTips(outcome.setCount, outcome.tipSlotCount);
    m_nSetCount = outcome.setCount;
    if (g_bEulerView)
        ShowEulerView(m_nSetCount);
    else
        m_pEulerPlot.reset();
    // Recording does nothing for no set; without this the previous workbook's
    // picture would stay on show as if it were this one's.
    if (m_nSetCount == 0)
        m_hDiagramEmf = Metafile();
    RecordDiagram(m_nSetCount);
    PresentDiagram();
    OfferListing(outcome);
}

namespace {

// The region's sets and item count, from the model the load installed.
void NameRegionTool(ui::RegionToolTips& tips, int setCount, int mask)
{
    const std::span<const std::string> headers(g_setHeaders.data(), static_cast<std::size_t>(setCount));
    const int position = RegionStoragePosition(setCount, mask);
    const int count = position < 0 ? 0 : g_regionCounts[static_cast<std::size_t>(position)];
    tips.SetToolRegion(mask, QString::fromStdString(RegionSetNames(mask, headers)), count);
}

}  // namespace

void CQuorvADlg::RebuildRegionTips(int nSetCount, int nTipSlotCount)
{
    m_ToolTip.DeleteAllTools();
    m_nTipSlotCount = 1;
    while (m_nTipSlotCount < nTipSlotCount) {
        const int mask = m_nTipSlotCount;
        const int position = RegionStoragePosition(nSetCount, mask);
        m_ToolTip.AddTool(mask, [slot = static_cast<std::size_t>(position)] {
            return ui::TipItems{g_regionTexts[slot], g_regionItemStarts[slot]};
        });
        NameRegionTool(m_ToolTip, nSetCount, mask);
        ++m_nTipSlotCount;
    }
    ApplyStatisticsToTips(nSetCount);
    m_bTipRectsPlaced = false;
}

void CQuorvADlg::ShowCombinations(const std::shared_ptr<const CombinationTally>& tally)
{
    m_ToolTip.DeleteAllTools();
    m_nTipSlotCount = 1;
    m_bTipRectsPlaced = false;
    if (!tally || tally->setCount == 0) {
        m_pUpSetPlot.reset();
        m_pCombinations.reset();
        m_nSetCount = 0;
        m_hDiagramEmf = Metafile();
        PresentDiagram();
        return;
    }
    auto plot = std::make_shared<UpSetPlot>(UpSetPlotOf(*tally));
    // Tool ids 1 .. bars, in plot order, as the regions' are 1 .. 2^n - 1;
    // the heading names the combination's sets whether or not names are shown.
    for (std::size_t i = 0; i < plot->bars.size(); ++i) {
        const Combination& c = tally->combinations[i];
        const int id = static_cast<int>(i) + 1;
        m_ToolTip.AddTool(id, [tally, i] {
            const Combination& bar = tally->combinations[i];
            return ui::TipItems{bar.text, bar.itemStarts};
        });
        m_ToolTip.SetToolRegion(id, QString::fromStdString(CombinationName(*tally, c.mask)), c.count);
    }
    m_nTipSlotCount = static_cast<int>(plot->bars.size()) + 1;
    m_pUpSetPlot = std::move(plot);
    m_pCombinations = tally;
    m_nSetCount = tally->setCount;
    RecordDiagram(m_nSetCount);
    PresentDiagram();
}

void CQuorvADlg::ShowSkippedCells(long long count)
{
    if (count <= 0) {
        m_pLoadNote->hide();
        return;
    }
    m_pLoadNote->setText(count == 1 ? tr("Skipped 1 cell holding an error value (such as #N/A or #REF!).")
                                    : tr("Skipped %1 cells holding an error value (such as #N/A or #REF!).")
                                          .arg(QLocale().toString(count)));
    m_pLoadNote->show();
}

void CQuorvADlg::OfferListing(const LoadOutcome& outcome)
{
    if (!outcome.listingError.empty()) {
        m_prompts->ShowMessage(
            this, tr("The listing workbook could not be written: %1").arg(QString::fromStdString(outcome.listingError)),
            QMessageBox::Warning);
        return;
    }
    if (outcome.listingPath.empty())
        return;
    // Written, but a region had more items than a column of a sheet holds.
    if (!outcome.listingWarning.empty())
        m_prompts->ShowMessage(
            this, tr("The listing workbook does not hold every item. %1").arg(QString::fromStdString(outcome.listingWarning)),
            QMessageBox::Warning);
    const QString listing = QFile::decodeName(QByteArray::fromStdString(outcome.listingPath));
    if (!m_prompts->OpenFile(listing)) {
        m_prompts->ShowMessage(this,
                               tr("No program opened the listing workbook. It was saved as:\n%1").arg(listing),
                               QMessageBox::Information);
    }
}

void CQuorvADlg::RecordDiagram(int nSetCount)
{
    if (nSetCount == 0)
        return;
    if (m_pEulerPlot)
        RecordEulerView();
    else
        m_hDiagramEmf = m_pUpSetPlot ? RecordUpSetMetafile(*m_pUpSetPlot)
                                     : RecordDiagramMetafile(nSetCount, g_displayMode, g_bShowSetNames, g_bFitLabels);
    m_pClient->update();
}

void CQuorvADlg::OnDisplayMode(int nID)
{
    for (QAction* action : m_menu.displayModeGroup->actions()) {
        if (ui::CommandIdOf(action) == nID)
            action->setChecked(true);
    }
    g_displayMode = ui::DisplayModeForCommand(nID);
    RecordDiagram(m_nSetCount);
    PresentDiagram();
}

void CQuorvADlg::ToggleOption(int, bool& option)
{
    // The context menu takes its check marks from the options each time it
    // opens, so the option simply flips; the loaded workbook is read again
    // so that picture, tool tips and listing follow at once.
    option = !option;
    UpdateContextMenu();
    OnReload();
}

void CQuorvADlg::OnUpperCaseItems()
{
    ToggleOption(res::ID_UPPERCASE_ITEMS, g_bUpperCaseItems);
}

void CQuorvADlg::OnStripBlanks()
{
    ToggleOption(res::ID_STRIP_BLANKS, g_bStripBlanks);
}

void CQuorvADlg::OnSaveAs()
{
    SaveDiagramAs(this, m_hDiagramEmf);
}

void CQuorvADlg::OnExport()
{
    ExportDiagram(this, m_hDiagramEmf);
}
