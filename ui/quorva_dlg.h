// The main window: the menu bar, the client area that shows the recorded
// diagram with its region tool tips, the commands and the close logic.
// Run modally by CQuorvAApp; linked to by the automation proxy.
#pragma once

#include "platform/metafile/metafile.h"
#include "ui/context_menu.h"
#include "ui/diagram_area.h"
#include "ui/diagram_layout.h"
#include "ui/main_menu.h"
#include "ui/region_tips.h"
#include "ui/tip_lines.h"
#include "ui/user_prompts.h"

#include <QDialog>
#include <QIcon>
#include <QRect>

#include <memory>

class CQuorvADlgAutoProxy;
class QDragEnterEvent;
class QDropEvent;
class QHelpEvent;
class QKeyEvent;
class QLabel;
class QMimeData;
class QPainter;
class QTimer;

namespace quorv {
class BackgroundLoad;
struct CombinationTally;
struct EulerLayout;
struct EulerPlot;
struct LoadOutcome;
struct UpSetPlot;
namespace ui {
class EulerFitHandoff;
class LoadProgressDialog;
}
}  // namespace quorv

class CQuorvADlg : public QDialog {
    Q_OBJECT
public:
    explicit CQuorvADlg(QWidget* parent = nullptr);
    ~CQuorvADlg() override;

    // Shows the window and runs until it ends; hiding it does not end it.
    int DoModal();

    // A workbook to load as soon as the window is shown.
    void LoadWorkbookOnOpen(const QString& path);

    // A load runs in the background from LoadWorkbook until its outcome has
    // been shown; meanwhile the commands that would start another one or
    // read the picture wait (disabled or refused).
    bool IsLoading() const;
    // How long a load runs before its progress dialog shows (0.3 s unless
    // a test chooses otherwise); negative: never.
    void SetProgressDelay(int milliseconds) { m_nProgressDelayMs = milliseconds; }
    // The progress dialog while it shows, else null.
    quorv::ui::LoadProgressDialog* ProgressDialog() const { return m_pProgress; }
    // The background load itself, for tests that hold it at a stage.
    quorv::BackgroundLoad& Loader() { return *m_pLoad; }

    // The automation client released the last object: end the window, unless
    // a modal dialog of ours is open (then the user's close ends it).
    void EndForLastRelease();

    // Runs the handler of a command id, as the menu and keys do; false when
    // no handler takes the id.
    bool OnCommand(int nID);

    void SetPrompts(std::unique_ptr<quorv::ui::UserPrompts> prompts);
    QWidget* ClientArea() const { return m_pClient; }
    // The same widget with what it shows in words and its keyboard focus mark.
    quorv::ui::DiagramArea* Drawing() const { return m_pClient; }
    const quorv::ui::MainMenu& Menu() const { return m_menu; }
    const quorv::ui::ContextMenu& ContextMenuItems() const { return m_contextMenu; }
    // The file the shown diagram was loaded from; empty before any load.
    const QString& WorkbookPath() const { return m_strWorkbookPath; }

    // Enter, Esc, "E&xit" and the close box all come through these.
    void accept() override;
    void reject() override;
    void done(int result) override;
    // With an automation client linked: hides the window and refuses.
    bool CanExit();

    // The last recording (null until the first one) and what it shows.
    quorv::Metafile m_hDiagramEmf;
    quorv::ui::RegionToolTips m_ToolTip;
    // 2^n after a load of 2..6 sets, 1 after one of fewer, 0 before any load.
    int m_nTipSlotCount = 0;
    // The layout below and the tool rectangles fit the current load and size.
    bool m_bTipRectsPlaced = false;
    // Set and cleared by the proxy.
    CQuorvADlgAutoProxy* m_pAutoProxy = nullptr;
    // The picture's rectangle in client coordinates, and the same as edges.
    QRect m_rcFill;
    QIcon m_hIcon;
    quorv::ui::EdgeRect m_rcPlay;
    // 0 when nothing is loaded, 1..6, or 7 after "Too many sets!"; with the
    // Up&Set View on, 1..64.
    int m_nSetCount = 0;
    // The plot of the current load while the Up&Set View is on, and the
    // combinations it was made from (for "&Copy Items"); null while the
    // diagram shows.
    std::shared_ptr<const quorv::UpSetPlot> m_pUpSetPlot;
    std::shared_ptr<const quorv::CombinationTally> m_pCombinations;
    // The fitted plot of the current load while the Euler View is chosen,
    // and its layout as last recorded; null otherwise.
    std::shared_ptr<const quorv::EulerPlot> m_pEulerPlot;
    std::shared_ptr<const quorv::EulerLayout> m_pEulerLayout;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // One workbook file dropped onto the window loads as "&Load" would.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void OnInitDialog();
    void OnSysCommand(int nID);
    void OnPaint();
    void OnSize();
    bool OnToolTip(const QHelpEvent& event);
    // The tool tip of a tool; no lines for none or an empty tool.
    quorv::ui::TipLines TipFor(int id, const QPoint& globalPos) const;
    // `region`: the tool the menu is for (0: none).
    void OnContextMenu(const QPoint& globalPos, int region);
    // Arrows, Tab, the Menu key and Shift+F10 in the drawing area; false for
    // every other key, which then keeps its meaning (Enter, Esc).
    bool OnDiagramKey(const QKeyEvent& event);
    void MoveFocusMark(int step);
    void ShowFocusedTip();
    void PaintFocusMark(QPainter& painter);
    // The picture in words for assistive technology, from the tools and model.
    void DescribePicture();
    // Whose items "&Copy Items" takes: the open menu's region, else the focused one.
    int CopyItemsRegion() const;
    void OnOK();
    void OnCancel();

    void OnLoad();
    void OnSaveAs();
    void OnExport();
    void OnDisplayMode(int nID);
    void OnUpperCaseItems();
    void OnStripBlanks();
    // The view choices and "Circles Only" (quorva_dlg_euler.cpp).
    void OnChooseView(int nID);
    void OnEulerCircles();
    // After a load with the Euler View chosen: the plot the load fitted (or
    // one fitted now) from the installed model.
    void ShowEulerView(int nSetCount);
    void RecordEulerView();
    void PlaceEulerTips();
    void ToggleOption(int nID, bool& option);
    // The context menu's own commands (quorva_dlg_context.cpp).
    void OnShowSetNames();
    void OnFitLabels();
    void OnReload();
    void OnCopyItems();
    void OnCopyPicture();
    // "Overlap &Statistics…" and the tool-tip lines it turns on
    // (quorva_dlg_statistics.cpp).
    void OnOverlapStatistics();
    bool CanShowStatistics() const;
    void ApplyStatisticsToTips(int nSetCount);
    // Check marks and enabling of the context menu's items from the state.
    void UpdateContextMenu();

    // Reads, tallies and shows one workbook, in the background; reports its
    // own failures. The one way every load starts; refused while one runs.
    void LoadWorkbook(const QString& path);
    void OnLoadFinished();
    void ShowLoadOutcome(const QString& path, quorv::LoadOutcome& outcome);
    void ShowLoadProgress();
    void EndLoadProgress();
    void EnableCommandsThatWaitForLoad(bool enable);
    // The one local file a drop carries; empty for several, none, or a folder.
    static QString DroppedWorkbookPath(const QMimeData* data);
    void RebuildRegionTips(int nSetCount, int nTipSlotCount);
    // The plot and one tool per bar in place of the region tips; a null tally
    // empties the window (no picture, no tool).
    void ShowCombinations(const std::shared_ptr<const quorv::CombinationTally>& tally);
    void OfferListing(const quorv::LoadOutcome& outcome);
    // The line under the picture that says how many error cells the load
    // skipped; hidden when it skipped none.
    void ShowSkippedCells(long long count);
    void RecordDiagram(int nSetCount);
    void PresentDiagram();
    void LayOutPicture();
    void DrawPicture(QPainter& painter);
    void PaintEmptyHint(QPainter& painter);

    quorv::ui::DiagramArea* m_pClient = nullptr;
    QLabel* m_pLoadNote = nullptr;
    quorv::ui::MainMenu m_menu;
    quorv::ui::ContextMenu m_contextMenu;
    QString m_strWorkbookPath;
    // The region whose label the open context menu was opened over; 0 for none.
    int m_nContextRegion = 0;
    bool m_bContextMenuOpen = false;
    std::unique_ptr<quorv::ui::UserPrompts> m_prompts;
    QString m_strOpenPath;
    std::unique_ptr<quorv::BackgroundLoad> m_pLoad;
    // The background the user gave for the workbook at m_strStatisticsPath;
    // while it is the one shown, its region tips carry a statistics line.
    long long m_nStatisticsBackground = 0;
    QString m_strStatisticsPath;
    QString m_strLoadingPath;  // the workbook the running load reads
    // Set while a load with the Euler View chosen runs: the fit it hands over.
    std::shared_ptr<quorv::ui::EulerFitHandoff> m_pEulerHandoff;
    QTimer* m_pProgressDelay = nullptr;
    int m_nProgressDelayMs = 300;
    quorv::ui::LoadProgressDialog* m_pProgress = nullptr;
    bool m_bCentred = false;
    bool m_bEnded = false;
};
