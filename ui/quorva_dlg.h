// The main window: the menu bar, the drawing area that shows the current
// view of the last load, the commands and the close logic. It owns the
// document of the last load, the settings and the view made of both; the
// drawing area paints and tips, the load controller loads, the statistics
// controller runs "Overlap Statistics…". Run modally by CQuorvAApp; linked to
// by the automation proxy.
#pragma once

#include "model/document.h"
#include "model/settings.h"
#include "ui/context_menu.h"
#include "ui/diagram_area.h"
#include "ui/main_menu.h"
#include "ui/statistics_controller.h"
#include "ui/user_prompts.h"

#include <QDialog>

#include <functional>

#include <memory>

class CQuorvADlgAutoProxy;
class QDragEnterEvent;
class QDropEvent;
class QKeyEvent;
class QLabel;

namespace quorv {
class BackgroundLoad;
class View;
struct LoadOutcome;
namespace ui {
class LoadController;
class LoadProgressDialog;
}
}  // namespace quorv

class CQuorvADlg : public QDialog {
    Q_OBJECT
public:
    // The window starts with `startup`'s choices; where one is the default
    // (set names, fitted labels and the names row off, the standard palette,
    // a new plot's order and bars), the choice an earlier run left holds.
    explicit CQuorvADlg(const quorv::Settings& startup = {}, QWidget* parent = nullptr);
    ~CQuorvADlg() override;

    // Shows the window and runs until it ends; hiding it does not end it.
    int DoModal();

    // A workbook to load as soon as the window is shown.
    void LoadWorkbookOnOpen(const QString& path);

    // A load runs in the background from its start until its outcome has
    // been shown; meanwhile the commands that would start another one or
    // read the picture wait (disabled).
    bool IsLoading() const;
    // How long a load runs before its progress dialog shows (0.3 s unless
    // a test chooses otherwise); negative: never.
    void SetProgressDelay(int milliseconds);
    // The progress dialog while it shows, else null.
    quorv::ui::LoadProgressDialog* ProgressDialog() const;
    // The background load itself, for tests that hold it at a stage.
    quorv::BackgroundLoad& Loader();

    // The automation client released the last object: end the window, unless
    // a modal dialog of ours is open (then the user's close ends it).
    void EndForLastRelease();

    void SetPrompts(std::unique_ptr<quorv::ui::UserPrompts> prompts);
    QWidget* ClientArea() const { return m_pClient; }
    // The drawing area: the picture, its tips and what it shows in words.
    quorv::ui::DiagramArea* Drawing() const { return m_pClient; }
    const quorv::ui::MainMenu& Menu() const { return m_menu; }
    const quorv::ui::ContextMenu& ContextMenuItems() const { return m_contextMenu; }
    // The file the shown picture was loaded from (the first of several text
    // lists); empty before any load.
    QString WorkbookPath() const;
    // Every file it was loaded from, as "&Reload" reads them again.
    const QStringList& WorkbookFiles() const { return m_shownFiles; }
    // The choices the next load and recording take.
    const quorv::Settings& CurrentSettings() const { return m_settings; }
    // What the last load produced, and the view of it shown; null before any.
    std::shared_ptr<const quorv::Document> CurrentDocument() const { return m_document; }
    const quorv::View* CurrentView() const { return m_view.get(); }

    // Enter, Esc, "E&xit" and the close box all come through these.
    void accept() override;
    void reject() override;
    void done(int result) override;
    // With an automation client linked: hides the window and refuses.
    bool CanExit();

    // Set and cleared by the proxy.
    CQuorvADlgAutoProxy* m_pAutoProxy = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Files dropped onto the window load as "&Load" would load them picked
    // in its dialog: one workbook, or several text lists.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ConnectActions();
    void OnAbout();

    // The menu bar's commands.
    void OnLoad();
    void OnDisplayMode(int mode);
    void OnSaveAs();
    void OnExport();
    // The context menu's.
    void OnShowSetNames();
    void OnFitLabels();
    void OnSafePalette();
    void OnTitle();
    // The UpSet plot's submenu: each item changes the choices, which are
    // kept, and draws the same document again.
    void OnUpSetChoice(const std::function<void(quorv::UpSetChoices&)>& change);
    void OnChooseView(quorv::ViewKind view);
    void OnEulerCircles();
    void OnUpperCaseItems();
    void OnStripBlanks();
    void OnNamesRow();
    void OnReload();
    void OnCopyItems();
    void OnCopyPicture();
    void OnOverlapStatistics();
    // `part`: the drawing area's part the menu is for (0: none).
    void OnContextMenu(const QPoint& globalPos, int part);
    // Whose items "&Copy Items" takes: the open menu's part, else the focused one.
    int CopyItemsPart() const;

    // Reads, tallies and shows one workbook or several text lists, in the
    // background; reports its own failures. The one way every load starts;
    // refused while one runs.
    void LoadWorkbooks(const QStringList& paths);
    void OnLoadFinished();
    void ShowLoadOutcome(const QStringList& paths, const quorv::LoadOutcome& outcome);
    void OfferListing(const quorv::LoadOutcome& outcome);
    // The line under the picture that says what the load read and how many
    // error cells it skipped (ui/load_note.h); hidden when empty.
    void ShowLoadNote(const QString& text);

    // A new document shown in the settings' view; ShowView draws the current
    // document again after a change of settings that needs no load.
    void ShowDocument(std::shared_ptr<const quorv::Document> document);
    void ShowView();
    // Check marks and enabling of the actions from the state.
    void UpdateActions();

    quorv::Settings m_settings;
    std::shared_ptr<const quorv::Document> m_document;
    std::shared_ptr<const quorv::View> m_view;

    quorv::ui::DiagramArea* m_pClient = nullptr;
    QLabel* m_pLoadNote = nullptr;
    quorv::ui::MainMenu m_menu;
    quorv::ui::ContextMenu m_contextMenu;
    std::unique_ptr<quorv::ui::UserPrompts> m_prompts;
    quorv::ui::LoadController* m_pLoad = nullptr;
    quorv::ui::StatisticsController m_statistics;
    // The part the open context menu was opened over; 0 for none.
    int m_nContextPart = 0;
    bool m_bContextMenuOpen = false;
    QString m_strOpenPath;
    QStringList m_shownFiles;  // the files of the document shown
    bool m_bCentred = false;
    bool m_bEnded = false;
};
