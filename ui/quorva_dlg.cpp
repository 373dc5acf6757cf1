// CQuorvADlg: construction, the actions wired to their slots, event routing
// and the close logic. The commands and the loads' outcomes are in
// quorva_dlg_commands.cpp.
#include "ui/quorva_dlg.h"

#include "res/resource.h"
#include "ui/about_dlg.h"
#include "ui/app_icon.h"
#include "ui/dialog_units.h"
#include "ui/load_controller.h"
#include "ui/load_files.h"
#include "ui/quorva_dlg_autoproxy.h"
#include "ui/window_settings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDropEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace quorv;

// The order of the steps matters: ConnectActions needs both menus built, and the start-up and
// saved choices must be settled before the closing UpdateActions brings the actions in line with
// them.
CQuorvADlg::CQuorvADlg(const Settings& startup, QWidget* parent)
    : QDialog(parent), m_settings(startup), m_prompts(std::make_unique<ui::UserPrompts>())
{
    setWindowTitle(QCoreApplication::translate("Quorv", res::kMainCaption));
    setWindowIcon(ui::AppIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setAcceptDrops(true);
    // Tips show whether or not the window is active.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    m_menu = ui::BuildMainMenu(*menuBar);
    layout->setMenuBar(menuBar);

    m_pClient = new ui::DiagramArea(this);
    m_pClient->setObjectName(QStringLiteral("clientArea"));
    layout->addWidget(m_pClient);
    // Hidden, and so taking no room from the picture, while it has nothing to say.
    m_pLoadNote = new QLabel(this);
    m_pLoadNote->setObjectName(QStringLiteral("loadNote"));
    m_pLoadNote->setContentsMargins(6, 2, 6, 2);
    m_pLoadNote->hide();
    layout->addWidget(m_pLoadNote);
    connect(m_pClient, &ui::DiagramArea::ContextMenuRequested, this, &CQuorvADlg::OnContextMenu);
    connect(m_pClient, &ui::DiagramArea::FocusedPartChanged, this, &CQuorvADlg::UpdateActions);

    m_contextMenu = ui::BuildContextMenu(*this);
    ConnectActions();

    m_pLoad = new ui::LoadController(this);
    connect(m_pLoad, &ui::LoadController::Finished, this, &CQuorvADlg::OnLoadFinished);

    // The template's size is the client area's, in units of its 8-point font.
    const QSize client = ui::DialogUnitsToPixels(QSize(res::kMainWidthDlu, res::kMainHeightDlu),
                                                 ui::BaseUnitsOf(ui::DialogFont()));
    // The menu bar takes its height out of the dialog, so it is added to the height meant for the
    // client area alone.
    resize(client.width(), client.height() + menuBar->sizeHint().height());

    // The mark shows the mode the next recording uses ("Total Number" unless
    // the command line chose another).
    QAction* const marks[] = {m_menu.totalNumber, m_menu.text, m_menu.sequenceNumber};
    // The mode is used as an index, so the array must list the actions in the order of the mode
    // values. The check keeps a mode outside the range from reading past the array; then nothing
    // is marked here.
    if (m_settings.displayMode >= DisplayTotalNumber && m_settings.displayMode <= DisplaySequenceNumber)
        marks[m_settings.displayMode]->setChecked(true);
    // Set names are off at start unless the command line or an earlier run turned them on.
    if (!m_settings.showSetNames)
        m_settings.showSetNames = ui::SavedShowSetNames();
    // A choice equal to its default cannot be told from one never made, so here and below the
    // saved choice replaces it. A start-up value that differs from the default is kept.
    if (!m_settings.fitLabels)
        m_settings.fitLabels = ui::SavedFitLabels();
    if (!m_settings.namesRow)
        m_settings.namesRow = ui::SavedNamesRow();
    if (m_settings.palette == Palette::Standard)
        m_settings.palette = ui::SavedPalette();
    // Compared field by field with a freshly made set of choices: a start that chose only the sort
    // order still gets the saved rows and bars.
    const UpSetChoices saved = ui::SavedUpSetChoices();
    const UpSetChoices fresh;
    UpSetChoices& upset = m_settings.upset;
    if (upset.sort == fresh.sort)
        upset.sort = saved.sort;
    if (upset.rows == fresh.rows)
        upset.rows = saved.rows;
    if (upset.bars == fresh.bars)
        upset.bars = saved.bars;
    if (!upset.empty)
        upset.empty = saved.empty;
    if (!upset.axes)
        upset.axes = saved.axes;
    if (!upset.everySetColoured)
        upset.everySetColoured = saved.everySetColoured;
    UpdateActions();
}

CQuorvADlg::~CQuorvADlg()
{
    // The proxy can outlive the window. Its destructor writes through this pointer, so it must not
    // be left pointing at a destroyed dialog.
    if (m_pAutoProxy)
        m_pAutoProxy->m_pDialog = nullptr;
}

void CQuorvADlg::ConnectActions()
{
    connect(m_menu.load, &QAction::triggered, this, &CQuorvADlg::OnLoad);
    for (QAction* mode : {m_menu.totalNumber, m_menu.text, m_menu.sequenceNumber})
        connect(mode, &QAction::triggered, this, [this, mode] { OnDisplayMode(ui::DisplayModeForCommand(ui::CommandIdOf(mode))); });
    connect(m_menu.saveAs, &QAction::triggered, this, &CQuorvADlg::OnSaveAs);
    connect(m_menu.exportDiagram, &QAction::triggered, this, &CQuorvADlg::OnExport);
    // Leaving by the menu goes through reject, so CanExit has its say here as it does for Esc.
    connect(m_menu.exit, &QAction::triggered, this, &CQuorvADlg::reject);

    // Connects only when the menu has an item for the id, as Item may give null.
    const auto on = [this](int commandId, auto slot) {
        if (QAction* action = m_contextMenu.Item(commandId))
            connect(action, &QAction::triggered, this, slot);
    };
    on(res::ID_SHOW_SET_NAMES, &CQuorvADlg::OnShowSetNames);
    on(res::ID_FIT_LABELS, &CQuorvADlg::OnFitLabels);
    on(res::ID_SAFE_PALETTE, &CQuorvADlg::OnSafePalette);
    on(res::ID_TITLE, &CQuorvADlg::OnTitle);
    // Each item is paired with a small edit of the choices, and OnUpSetChoice does the rest. The
    // edit is stored in the connection, since it runs long after this function has returned.
    const auto onUpSet = [this](QAction* action, std::function<void(UpSetChoices&)> change) {
        if (action)
            connect(action, &QAction::triggered, this, [this, change = std::move(change)] { OnUpSetChoice(change); });
    };
    for (const auto& [action, sort] : m_contextMenu.sorts)
        onUpSet(action, [sort = sort](UpSetChoices& c) { c.sort = sort; });
    for (const auto& [action, rows] : m_contextMenu.rows)
        onUpSet(action, [rows = rows](UpSetChoices& c) { c.rows = rows; });
    for (const auto& [action, bars] : m_contextMenu.bars)
        onUpSet(action, [bars = bars](UpSetChoices& c) { c.bars = bars; });
    // The three switches flip the stored choice and do not read the action's check mark, so the
    // settings decide what is on.
    onUpSet(m_contextMenu.Item(res::ID_UPSET_EMPTY), [](UpSetChoices& c) { c.empty = !c.empty; });
    onUpSet(m_contextMenu.Item(res::ID_UPSET_AXES), [](UpSetChoices& c) { c.axes = !c.axes; });
    onUpSet(m_contextMenu.Item(res::ID_UPSET_COLOURS), [](UpSetChoices& c) { c.everySetColoured = !c.everySetColoured; });
    for (const auto& [action, view] : m_contextMenu.views)
        connect(action, &QAction::triggered, this, [this, view = view] { OnChooseView(view); });
    on(res::ID_EULER_CIRCLES, &CQuorvADlg::OnEulerCircles);
    on(res::ID_UPPERCASE_ITEMS, &CQuorvADlg::OnUpperCaseItems);
    on(res::ID_STRIP_BLANKS, &CQuorvADlg::OnStripBlanks);
    on(res::ID_NAMES_ROW, &CQuorvADlg::OnNamesRow);
    on(res::ID_RELOAD, &CQuorvADlg::OnReload);
    on(res::ID_COPY_ITEMS, &CQuorvADlg::OnCopyItems);
    on(res::ID_COPY_PICTURE, &CQuorvADlg::OnCopyPicture);
    on(res::ID_OVERLAP_STATISTICS, &CQuorvADlg::OnOverlapStatistics);
    on(res::IDM_ABOUTBOX, &CQuorvADlg::OnAbout);
}

// Runs its own loop because QDialog::exec would return as soon as the window is hidden, which is
// what CanExit does while a proxy is linked. This loop ends only on finished, which done() brings
// about.
int CQuorvADlg::DoModal()
{
    show();
    // If the window already ended during show(), finished has been emitted before the connection
    // below exists, and the loop would wait for it forever.
    if (!m_bEnded) {
        QEventLoop loop;
        connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
    }
    return result();
}

void CQuorvADlg::LoadWorkbookOnOpen(const QString& path)
{
    // Only remembered here; the next showEvent takes it and starts the load.
    m_strOpenPath = path;
}

void CQuorvADlg::SetPrompts(std::unique_ptr<ui::UserPrompts> prompts)
{
    // Null leaves the present prompts in place, so m_prompts stays set.
    if (prompts)
        m_prompts = std::move(prompts);
}

bool CQuorvADlg::IsLoading() const
{
    return m_pLoad->IsLoading();
}

void CQuorvADlg::SetProgressDelay(int milliseconds)
{
    m_pLoad->SetProgressDelay(milliseconds);
}

ui::LoadProgressDialog* CQuorvADlg::ProgressDialog() const
{
    return m_pLoad->ProgressDialog();
}

BackgroundLoad& CQuorvADlg::Loader()
{
    return m_pLoad->Loader();
}

void CQuorvADlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Done for the first show only, so a window that was hidden and comes back stays where the
    // user had moved it.
    if (!m_bCentred) {
        m_bCentred = true;
        if (const QScreen* screen = this->screen()) {
            // The frame is centred, not the inner area, because move() places the frame's top left
            // corner.
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    if (!m_strOpenPath.isEmpty()) {
        // Taking the path empties the member, so showing the window again does not load the
        // workbook a second time. The timer starts the load from the event loop, after this show
        // event has been handled.
        const QString path = std::exchange(m_strOpenPath, QString());
        QTimer::singleShot(0, this, [this, path] { LoadWorkbooks({path}); });
    }
}

void CQuorvADlg::dragEnterEvent(QDragEnterEvent* event)
{
    // While a load runs the pointer shows that a drop would not be taken.
    if (!IsLoading() && !ui::DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CQuorvADlg::dropEvent(QDropEvent* event)
{
    const QStringList paths = ui::DroppedFiles(event->mimeData());
    // Asked again although dragEnterEvent checked it: a load may have started while the files were
    // held over the window.
    if (paths.isEmpty() || IsLoading())
        return;
    event->acceptProposedAction();
    // Loaded after the drop returns: the source application is not kept
    // waiting on the messages or the listing a load may bring up.
    QTimer::singleShot(0, this, [this, paths] { LoadWorkbooks(paths); });
}

void CQuorvADlg::OnAbout()
{
    CAboutDlg about(this);
    about.exec();
}

// ---- Closing -------------------------------------------------------------

bool CQuorvADlg::CanExit()
{
    // Closing ends a running load, whether the window then ends or hides.
    if (IsLoading())
        m_pLoad->Stop();
    if (m_pAutoProxy) {
        // Hiding does not emit finished, so the loop in DoModal keeps running and the program
        // stays up for its client.
        hide();
        return false;
    }
    return true;
}

void CQuorvADlg::closeEvent(QCloseEvent* event)
{
    // By now CanExit has hidden the window; ignoring the event tells Qt that it was not closed.
    if (!CanExit()) {
        event->ignore();
        return;
    }
    // The base class ends a visible dialog by calling reject(), so CanExit is asked a second time.
    // That changes nothing, as the load has already been stopped, and done() follows.
    QDialog::closeEvent(event);
}

void CQuorvADlg::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries a modifier of its own, which is masked out so that it counts as
    // plain. Enter with Ctrl, Shift or Alt goes on to the base class.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc comes back as reject()
}

void CQuorvADlg::accept()
{
    if (CanExit())
        done(res::IDOK);
}

void CQuorvADlg::reject()
{
    if (CanExit())
        done(res::IDCANCEL);
}

// The flag is set before the base class emits finished, so DoModal can tell an early end. The load
// is stopped here as well because EndForLastRelease arrives without passing through CanExit.
void CQuorvADlg::done(int result)
{
    m_bEnded = true;
    m_pLoad->Stop();
    QDialog::done(result);
}

void CQuorvADlg::EndForLastRelease()
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this)
        return;
    // Calls done() directly: reject() would ask CanExit, which only hides the window while a proxy
    // is still linked.
    done(res::IDCANCEL);
}
