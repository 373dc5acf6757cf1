// CQuorvADlg: construction, event routing and the close logic. The commands
// are in quorva_dlg_commands.cpp, the picture and tool tips in
// quorva_dlg_present.cpp.
#include "ui/quorva_dlg.h"

#include "model/background_load.h"
#include "render/display_mode.h"
#include "render/fitted_labels.h"
#include "render/set_legend.h"
#include "res/resource.h"
#include "ui/about_dlg.h"
#include "ui/app_icon.h"
#include "ui/dialog_units.h"
#include "ui/load_progress_dialog.h"
#include "ui/quorva_dlg_autoproxy.h"
#include "ui/window_settings.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

using namespace quorv;

CQuorvADlg::CQuorvADlg(QWidget* parent)
    : QDialog(parent),
      m_hIcon(ui::AppIcon()),
      m_prompts(std::make_unique<ui::UserPrompts>()),
      m_pLoad(std::make_unique<BackgroundLoad>())
{
    setWindowTitle(QCoreApplication::translate("Quorv", res::kMainCaption));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setSizeGripEnabled(false);
    setAcceptDrops(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menuBar = new QMenuBar(this);
    m_menu = ui::BuildMainMenu(*menuBar);
    layout->setMenuBar(menuBar);

    m_pClient = new ui::DiagramArea(this);
    m_pClient->setObjectName(QStringLiteral("clientArea"));
    m_pClient->installEventFilter(this);
    layout->addWidget(m_pClient);
    // Hidden, and so taking no room from the picture, while it has nothing to say.
    m_pLoadNote = new QLabel(this);
    m_pLoadNote->setObjectName(QStringLiteral("loadNote"));
    m_pLoadNote->setContentsMargins(6, 2, 6, 2);
    m_pLoadNote->hide();
    layout->addWidget(m_pLoadNote);

    for (QAction* action : {m_menu.load, m_menu.totalNumber, m_menu.text, m_menu.sequenceNumber, m_menu.saveAs,
                            m_menu.exportDiagram, m_menu.exit}) {
        connect(action, &QAction::triggered, this, [this, action] { OnCommand(ui::CommandIdOf(action)); });
    }
    m_contextMenu = ui::BuildContextMenu(*this, [this](int nID) { OnCommand(nID); });

    connect(m_pLoad.get(), &BackgroundLoad::Finished, this, &CQuorvADlg::OnLoadFinished);
    m_pProgressDelay = new QTimer(this);
    m_pProgressDelay->setSingleShot(true);
    connect(m_pProgressDelay, &QTimer::timeout, this, &CQuorvADlg::ShowLoadProgress);

    // The template's size is the client area's, in units of its 8-point font.
    const QSize client = ui::DialogUnitsToPixels(QSize(res::kMainWidthDlu, res::kMainHeightDlu),
                                                 ui::BaseUnitsOf(ui::DialogFont()));
    resize(client.width(), client.height() + menuBar->sizeHint().height());

    OnInitDialog();
}

CQuorvADlg::~CQuorvADlg()
{
    if (m_pAutoProxy)
        m_pAutoProxy->m_pDialog = nullptr;
}

void CQuorvADlg::OnInitDialog()
{
    setWindowIcon(m_hIcon);
    // The mark shows the mode the next recording uses ("Total Number" unless
    // the command line chose another).
    QAction* const marks[] = {m_menu.totalNumber, m_menu.text, m_menu.sequenceNumber};
    if (g_displayMode >= DisplayTotalNumber && g_displayMode <= DisplaySequenceNumber)
        marks[g_displayMode]->setChecked(true);

    QPalette palette = m_pClient->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_pClient->setPalette(palette);
    m_pClient->setAutoFillBackground(true);

    // Set names are off at start unless the command line or an earlier run turned them on.
    if (!g_bShowSetNames)
        g_bShowSetNames = ui::SavedShowSetNames();
    if (!g_bFitLabels)
        g_bFitLabels = ui::SavedFitLabels();
    UpdateContextMenu();

    m_nTipSlotCount = 0;
    m_bTipRectsPlaced = false;
    // Tips show whether or not the window is active.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    m_ToolTip.Activate(true);
    m_ToolTip.SetMaxTipWidth(300);
    DescribePicture();
}

int CQuorvADlg::DoModal()
{
    show();
    if (!m_bEnded) {
        QEventLoop loop;
        connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
    }
    return result();
}

void CQuorvADlg::LoadWorkbookOnOpen(const QString& path)
{
    m_strOpenPath = path;
}

void CQuorvADlg::SetPrompts(std::unique_ptr<ui::UserPrompts> prompts)
{
    if (prompts)
        m_prompts = std::move(prompts);
}

void CQuorvADlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_bCentred) {
        m_bCentred = true;
        if (const QScreen* screen = this->screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    if (!m_strOpenPath.isEmpty()) {
        const QString path = std::exchange(m_strOpenPath, QString());
        QTimer::singleShot(0, this, [this, path] { LoadWorkbook(path); });
    }
}

QString CQuorvADlg::DroppedWorkbookPath(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    return QFileInfo(path).isDir() ? QString() : path;
}

void CQuorvADlg::dragEnterEvent(QDragEnterEvent* event)
{
    // While a load runs the pointer shows that a drop would not be taken.
    if (!IsLoading() && !DroppedWorkbookPath(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void CQuorvADlg::dropEvent(QDropEvent* event)
{
    const QString path = DroppedWorkbookPath(event->mimeData());
    if (path.isEmpty() || IsLoading())
        return;
    event->acceptProposedAction();
    // Loaded after the drop returns: the source application is not kept
    // waiting on the messages or the listing a load may bring up.
    QTimer::singleShot(0, this, [this, path] { LoadWorkbook(path); });
}

bool CQuorvADlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pClient)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        OnPaint();
        return true;
    case QEvent::Resize:
        OnSize();
        return false;
    case QEvent::ToolTip:
        return OnToolTip(static_cast<const QHelpEvent&>(*event));
    case QEvent::ContextMenu: {
        const auto& menuEvent = static_cast<const QContextMenuEvent&>(*event);
        if (menuEvent.reason() == QContextMenuEvent::Keyboard) {
            OnDiagramKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier));
            return true;
        }
        OnContextMenu(menuEvent.globalPos(), m_ToolTip.ToolAt(m_pClient->mapFromGlobal(menuEvent.globalPos())));
        return true;
    }
    case QEvent::KeyPress:
        return OnDiagramKey(static_cast<const QKeyEvent&>(*event));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // The focus mark shows only while the area has the focus.
        m_pClient->update();
        return false;
    default:
        return false;
    }
}

void CQuorvADlg::OnSysCommand(int nID)
{
    if ((nID & 0xFFF0) == res::IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    }
}

bool CQuorvADlg::OnCommand(int nID)
{
    // Taken, and answered with nothing: the menu shows these disabled, but
    // keys and callers reach this too.
    if (IsLoading() && ui::WaitsForLoad(nID))
        return true;
    switch (nID) {
    case res::IDOK:
        accept();
        return true;
    case res::IDCANCEL:
        reject();
        return true;
    case res::IDM_ABOUTBOX:
        OnSysCommand(nID);
        return true;
    case res::IDC_NOTHING:
        return true;
    case res::ID_LOAD:
        OnLoad();
        return true;
    case res::ID_SAVEAS:
        OnSaveAs();
        return true;
    case res::ID_EXPORT:
        OnExport();
        return true;
    case res::ID_UPPERCASE_ITEMS:
        OnUpperCaseItems();
        return true;
    case res::ID_STRIP_BLANKS:
        OnStripBlanks();
        return true;
    case res::ID_DIAGRAM_VIEW:
    case res::ID_EULER_VIEW:
    case res::ID_UPSET_VIEW:
        OnChooseView(nID);
        return true;
    case res::ID_EULER_CIRCLES:
        OnEulerCircles();
        return true;
    case res::ID_SHOW_SET_NAMES:
        OnShowSetNames();
        return true;
    case res::ID_FIT_LABELS:
        OnFitLabels();
        return true;
    case res::ID_RELOAD:
        OnReload();
        return true;
    case res::ID_COPY_ITEMS:
        OnCopyItems();
        return true;
    case res::ID_COPY_PICTURE:
        OnCopyPicture();
        return true;
    case res::ID_OVERLAP_STATISTICS:
        OnOverlapStatistics();
        return true;
    default:
        if (nID >= res::ID_DISPLAYMODE_TOTALNUMBER && nID <= res::ID_DISPLAYMODE_SEQUENCENUMBER) {
            OnDisplayMode(nID);
            return true;
        }
        return false;
    }
}

// ---- Closing -------------------------------------------------------------

bool CQuorvADlg::CanExit()
{
    // Closing ends a running load, whether the window then ends or hides.
    if (IsLoading()) {
        m_pLoad->Cancel();
        EndLoadProgress();
    }
    if (m_pAutoProxy) {
        hide();
        return false;
    }
    return true;
}

void CQuorvADlg::closeEvent(QCloseEvent* event)
{
    if (!CanExit()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void CQuorvADlg::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc comes back as reject()
}

void CQuorvADlg::accept()
{
    OnOK();
}

void CQuorvADlg::reject()
{
    OnCancel();
}

void CQuorvADlg::OnOK()
{
    if (CanExit())
        done(res::IDOK);
}

void CQuorvADlg::OnCancel()
{
    if (CanExit())
        done(res::IDCANCEL);
}

void CQuorvADlg::done(int result)
{
    m_bEnded = true;
    m_pLoad->Cancel();
    EndLoadProgress();
    QDialog::done(result);
}

void CQuorvADlg::EndForLastRelease()
{
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != this)
        return;
    done(res::IDCANCEL);
}
