// CQuorvADlg's commands: "&Load" (run in the background, with its progress
// dialog), "Display Mode", the two matching switches, "Save &as" and
// "&Export". The views are chosen in quorva_dlg_euler.cpp. The context menu's own are in quorva_dlg_context.cpp.
#include "ui/quorva_dlg.h"

#include "model/background_load.h"
#include "model/set_model.h"
#include "model/set_names.h"
#include "model/settings.h"
#include "model/session.h"
#include "output/export.h"
#include "output/save_as.h"
#include "render/diagram/diagram_recorder.h"
#include "render/upset/upset_plot.h"
#include "res/resource.h"
#include "ui/load_progress_dialog.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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
    // The load fits the Euler view's shapes on its own thread, for the
    // listing and the picture alike.
    SessionRequest request;
    request.settings = m_settings;
    request.writeListing = true;
    // With statistics on for this workbook its listing tests the overlaps too.
    if (path == m_strStatisticsPath)
        request.background = m_nStatisticsBackground;
    // The document, the tool tips and the picture stay as they are until the
    // load has finished; the window goes on painting and answering meanwhile.
    if (!m_pLoad->Start(QFile::encodeName(path).toStdString(), request))
        return;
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
        m_prompts->ShowMessage(this, QCoreApplication::translate("Quorv", res::kTooManySetsText), QMessageBox::NoIcon,
                               outcome.setCount == kTooManyCombinationSets ? QString()
                                                                           : QCoreApplication::translate("Quorv", res::kTooManySetsHint));
        m_strWorkbookPath = path;
        UpdateContextMenu();
        if (outcome.setCount == kTooManyCombinationSets || m_settings.view == ViewKind::Euler) {
            // Past the plot's 64 sets, or the Euler view's six, nothing is drawn.
            m_pEulerPlot.reset();
            m_document.reset();
            ShowCombinations(nullptr);
            return;
        }
        if (m_pUpSetPlot) {
            // The plot's bar tips would mean nothing on the six outlines.
            ShowCombinations(nullptr);
            RebuildRegionTips(0, 0);
        }
        {
            // Six outlines over the regions of the load before, whose tips stay.
            auto tooMany = std::make_shared<Document>();
            tooMany->source = path.toStdString();
            tooMany->switches = m_settings.switches;
            tooMany->setCount = outcome.setCount;
            if (m_document)
                tooMany->regions = m_document->regions;
            m_document = std::move(tooMany);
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

    m_document = outcome.document;
    m_strWorkbookPath = path;
    UpdateContextMenu();
    if (m_document->combinations) {
        m_pEulerPlot.reset();
        ShowCombinations(m_document->combinations);
        OfferListing(outcome);
        return;
    }
    m_pUpSetPlot.reset();
    m_pCombinations.reset();
    RebuildRegionTips(outcome.setCount, RegionSlotCount(outcome.setCount));
    m_nSetCount = outcome.setCount;
    if (m_settings.view == ViewKind::Euler)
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

// The region's sets and item count, from the tally of the document shown.
void NameRegionTool(ui::RegionToolTips& tips, const TallyResult& regions, int mask)
{
    std::vector<std::string> headers;
    for (const SetColumn& set : regions.sets)
        headers.push_back(set.header);
    const int position = RegionStoragePosition(regions.setCount, mask);
    const int count = position < 0 ? 0 : regions.counts[static_cast<std::size_t>(position)];
    tips.SetToolRegion(mask, QString::fromStdString(RegionSetNames(mask, headers)), count);
}

}  // namespace

void CQuorvADlg::RebuildRegionTips(int nSetCount, int nTipSlotCount)
{
    m_ToolTip.DeleteAllTools();
    m_nTipSlotCount = 1;
    const std::shared_ptr<const TallyResult> regions = m_document ? m_document->regions : nullptr;
    while (regions && m_nTipSlotCount < nTipSlotCount) {
        const int mask = m_nTipSlotCount;
        const int position = RegionStoragePosition(nSetCount, mask);
        m_ToolTip.AddTool(mask, [regions, slot = static_cast<std::size_t>(position)] {
            return ui::TipItems{regions->texts[slot], regions->itemStarts[slot]};
        });
        NameRegionTool(m_ToolTip, *regions, mask);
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
    if (m_pEulerPlot) {
        RecordEulerView();
    } else if (m_pUpSetPlot) {
        m_hDiagramEmf = RecordUpSetMetafile(*m_pUpSetPlot);
    } else if (nSetCount > kMaxSets || !m_document || !m_document->regions) {
        // Too many sets: six outlines and no label.
        TallyResult tooMany;
        tooMany.tooManySets = true;
        tooMany.setCount = nSetCount;
        m_hDiagramEmf = RecordDiagramMetafile(tooMany, m_settings);
    } else {
        m_hDiagramEmf = RecordDiagramMetafile(*m_document->regions, m_settings);
    }
    m_pClient->update();
}

void CQuorvADlg::OnDisplayMode(int nID)
{
    for (QAction* action : m_menu.displayModeGroup->actions()) {
        if (ui::CommandIdOf(action) == nID)
            action->setChecked(true);
    }
    m_settings.displayMode = ui::DisplayModeForCommand(nID);
    RecordDiagram(m_nSetCount);
    PresentDiagram();
}

void CQuorvADlg::ToggleOption(bool& option)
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
    ToggleOption(m_settings.switches.upperCaseItems);
}

void CQuorvADlg::OnStripBlanks()
{
    ToggleOption(m_settings.switches.stripBlanks);
}

void CQuorvADlg::OnSaveAs()
{
    SaveDiagramAs(this, m_hDiagramEmf);
}

void CQuorvADlg::OnExport()
{
    ExportDiagram(this, m_hDiagramEmf);
}
