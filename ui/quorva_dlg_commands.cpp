// CQuorvADlg's commands: "&Load" and what its outcome shows, "Display Mode",
// "Save &as", "&Export", and the context menu's switches, views, copies and
// statistics. Every command that changes what is drawn shows the document
// again in a new view; those that change what a load reads load again.
#include "ui/quorva_dlg.h"

#include "model/session.h"
#include "output/copy_picture.h"
#include "output/export.h"
#include "output/save_as.h"
#include "render/view.h"
#include "res/resource.h"
#include "ui/load_controller.h"
#include "ui/load_note.h"
#include "ui/tip_lines.h"
#include "ui/window_settings.h"

#include <QAction>
#include <QActionGroup>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>

using namespace quorv;

// ---- Loading ---------------------------------------------------------------

void CQuorvADlg::OnLoad()
{
    // A cancelled dialog leaves everything as it was.
    const QStringList paths = m_prompts->AskWorkbookPaths(this);
    if (paths.isEmpty())
        return;
    LoadWorkbooks(paths);
}

void CQuorvADlg::OnReload()
{
    if (!m_shownFiles.isEmpty())
        LoadWorkbooks(m_shownFiles);
}

void CQuorvADlg::LoadWorkbooks(const QStringList& paths)
{
    if (IsLoading() || paths.isEmpty())
        return;
    const QString& path = paths.first();
    SessionRequest request;
    request.settings = m_settings;
    request.needs = NeedsOf(m_settings.view);
    request.writeListing = true;
    // With statistics on for this workbook its listing tests the overlaps too.
    request.background = m_statistics.BackgroundFor(path);
    // The document, the tips and the picture stay as they are until the load
    // has finished; the window goes on painting and answering meanwhile.
    if (m_pLoad->Start(paths, request))
        UpdateActions();
}

void CQuorvADlg::OnLoadFinished()
{
    UpdateActions();
    const QStringList paths = m_pLoad->TakePaths();
    ShowLoadOutcome(paths, m_pLoad->TakeOutcome());
}

QString CQuorvADlg::WorkbookPath() const
{
    return m_document ? QFile::decodeName(QByteArray::fromStdString(m_document->source)) : QString();
}

void CQuorvADlg::ShowLoadOutcome(const QStringList& paths, const LoadOutcome& outcome)
{
    const QString path = paths.value(0);
    switch (outcome.status) {
    case LoadStatus::NoFile:
    case LoadStatus::Cancelled:
        return;
    case LoadStatus::Unreadable:
        // The document, the tips and the picture stay as they were. The
        // frame in the window's language; the reason comes from the readers,
        // in English, as the command line shows it too.
        m_prompts->ShowMessage(this,
                               outcome.reason.empty()
                                   ? QString::fromStdString(outcome.message)
                                   : tr("Cannot load \"%1\": %2")
                                         .arg(QFile::decodeName(QByteArray::fromStdString(outcome.unreadablePath)),
                                              QString::fromStdString(outcome.reason)),
                               QMessageBox::Warning);
        return;
    case LoadStatus::TooManySets: {
        ShowLoadNote(QString());
        m_prompts->ShowMessage(this, QCoreApplication::translate("Quorv", res::kTooManySetsText), QMessageBox::NoIcon,
                               outcome.setCount == kTooManyCombinationSets
                                   ? QString()
                                   : QCoreApplication::translate("Quorv", res::kTooManySetsHint));
        // The diagram draws six outlines over the regions shown before, whose
        // tips stay; the other views draw nothing of too many sets.
        auto tooMany = std::make_shared<Document>();
        tooMany->source = QFile::encodeName(path).toStdString();
        tooMany->switches = m_settings.switches;
        tooMany->setCount = outcome.setCount;
        if (m_document)
            tooMany->regions = m_document->regions;
        m_shownFiles = paths;
        ShowDocument(std::move(tooMany));
        return;
    }
    case LoadStatus::Loaded:
        ShowLoadNote(ui::LoadNoteText(outcome.inputNote, outcome.skippedErrorCells));
        m_shownFiles = paths;
        ShowDocument(outcome.document);
        OfferListing(outcome);
        return;
    }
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

void CQuorvADlg::ShowLoadNote(const QString& text)
{
    m_pLoadNote->setText(text);
    m_pLoadNote->setVisible(!text.isEmpty());
}

// ---- What is shown -----------------------------------------------------------

void CQuorvADlg::ShowDocument(std::shared_ptr<const Document> document)
{
    m_document = std::move(document);
    ShowView();
}

void CQuorvADlg::ShowView()
{
    m_view = m_document ? std::shared_ptr<const View>(MakeView(m_document, m_settings)) : nullptr;
    m_pClient->SetView(m_view, m_statistics.TipLines(m_document.get(), WorkbookPath()));
    UpdateActions();
}

void CQuorvADlg::UpdateActions()
{
    const bool loading = IsLoading();
    for (QAction* action : {m_menu.load, m_menu.saveAs, m_menu.exportDiagram})
        action->setEnabled(!loading);

    const auto set = [this](int commandId, bool checked, bool enabled) {
        if (QAction* action = m_contextMenu.Item(commandId)) {
            action->setChecked(checked);
            action->setEnabled(enabled);
        }
    };
    const Settings& s = m_settings;
    set(res::ID_SHOW_SET_NAMES, s.showSetNames, true);
    set(res::ID_FIT_LABELS, s.fitLabels, true);
    set(res::ID_SAFE_PALETTE, s.palette == Palette::OkabeIto, true);
    set(res::ID_TITLE, false, true);
    for (const auto& [action, view] : m_contextMenu.views) {
        action->setChecked(s.view == view);
        action->setEnabled(true);
    }
    // Only a view of fitted shapes draws circles, and only the plot has bars to order.
    set(res::ID_EULER_CIRCLES, s.eulerShape == EulerShape::Circle, NeedsOf(s.view).eulerFit);
    set(res::ID_UPSET_OPTIONS, false, s.view == ViewKind::UpSet);
    for (const auto& [action, sort] : m_contextMenu.sorts)
        action->setChecked(s.upset.sort == sort);
    for (const auto& [action, rows] : m_contextMenu.rows)
        action->setChecked(s.upset.rows == rows);
    for (const auto& [action, bars] : m_contextMenu.bars)
        action->setChecked(s.upset.bars == bars);
    set(res::ID_UPSET_EMPTY, s.upset.empty, true);
    set(res::ID_UPSET_AXES, s.upset.axes, true);
    set(res::ID_UPSET_COLOURS, s.upset.everySetColoured, true);
    set(res::ID_UPPERCASE_ITEMS, s.switches.upperCaseItems, true);
    set(res::ID_STRIP_BLANKS, s.switches.stripBlanks, true);
    set(res::ID_NAMES_ROW, s.namesRow, true);
    set(res::ID_RELOAD, false, !WorkbookPath().isEmpty());
    const ViewPart* part = m_view ? m_view->Part(CopyItemsPart()) : nullptr;
    set(res::ID_COPY_ITEMS, false, part && part->count > 0);
    set(res::ID_COPY_PICTURE, false, !m_pClient->Picture().isNull());
    set(res::ID_OVERLAP_STATISTICS, false,
        !WorkbookPath().isEmpty() && ui::StatisticsController::CanTest(m_document.get()));
    // While a load runs, the items that wait for it show so.
    if (loading) {
        for (QAction* action : m_contextMenu.actions)
            if (ui::WaitsForLoad(ui::CommandIdOf(action)))
                action->setEnabled(false);
    }
}

// ---- The menu bar --------------------------------------------------------------

void CQuorvADlg::OnDisplayMode(int mode)
{
    for (QAction* action : m_menu.displayModeGroup->actions())
        if (ui::DisplayModeForCommand(ui::CommandIdOf(action)) == mode)
            action->setChecked(true);
    m_settings.displayMode = mode;
    ShowView();
}

void CQuorvADlg::OnSaveAs()
{
    SaveDiagramAs(this, m_pClient->Picture());
}

void CQuorvADlg::OnExport()
{
    ExportDiagram(this, m_pClient->Picture());
}

// ---- The context menu ----------------------------------------------------------

void CQuorvADlg::OnContextMenu(const QPoint& globalPos, int part)
{
    // The items of the part under the pointer (or with the focus mark, from
    // the keyboard) are the ones "&Copy Items" takes.
    m_nContextPart = part;
    m_bContextMenuOpen = true;
    UpdateActions();
    QMenu menu(this);
    m_contextMenu.AddTo(menu);
    menu.exec(globalPos);  // the chosen item's command has run when this returns
    m_nContextPart = 0;
    m_bContextMenuOpen = false;
    UpdateActions();
}

int CQuorvADlg::CopyItemsPart() const
{
    return m_bContextMenuOpen ? m_nContextPart : m_pClient->FocusedPart();
}

void CQuorvADlg::OnShowSetNames()
{
    m_settings.showSetNames = !m_settings.showSetNames;
    ui::SaveShowSetNames(m_settings.showSetNames);
    ShowView();
}

void CQuorvADlg::OnFitLabels()
{
    m_settings.fitLabels = !m_settings.fitLabels;
    ui::SaveFitLabels(m_settings.fitLabels);
    ShowView();
}

void CQuorvADlg::OnSafePalette()
{
    m_settings.palette = m_settings.palette == Palette::OkabeIto ? Palette::Standard : Palette::OkabeIto;
    ui::SavePalette(m_settings.palette);
    ShowView();
}

void CQuorvADlg::OnTitle()
{
    const std::optional<QString> title = m_prompts->AskTitle(this, QString::fromStdString(m_settings.title));
    if (!title)
        return;  // cancelled: the title stays as it was
    m_settings.title = title->toStdString();
    ShowView();
}

// The plot's order, bars, axes and colours are drawn from the document
// loaded: no load. The listing written with the load keeps the order it was
// written in.
void CQuorvADlg::OnUpSetChoice(const std::function<void(UpSetChoices&)>& change)
{
    change(m_settings.upset);
    ui::SaveUpSetChoices(m_settings.upset);
    ShowView();
}

// The view, the Euler shape, the matching switches and the names row change
// what a load makes (its tally, its fit): the workbook is read again, so that
// picture, tips and listing follow at once.

void CQuorvADlg::OnChooseView(ViewKind view)
{
    if (view == m_settings.view) {
        UpdateActions();
        return;  // the view shown already
    }
    m_settings.view = view;
    UpdateActions();
    OnReload();
}

void CQuorvADlg::OnEulerCircles()
{
    m_settings.eulerShape = m_settings.eulerShape == EulerShape::Circle ? EulerShape::Ellipse : EulerShape::Circle;
    UpdateActions();
    OnReload();
}

void CQuorvADlg::OnUpperCaseItems()
{
    m_settings.switches.upperCaseItems = !m_settings.switches.upperCaseItems;
    UpdateActions();
    OnReload();
}

void CQuorvADlg::OnStripBlanks()
{
    m_settings.switches.stripBlanks = !m_settings.switches.stripBlanks;
    UpdateActions();
    OnReload();
}

void CQuorvADlg::OnNamesRow()
{
    m_settings.namesRow = !m_settings.namesRow;
    ui::SaveNamesRow(m_settings.namesRow);
    UpdateActions();
    OnReload();
}

void CQuorvADlg::OnCopyItems()
{
    const ViewPart* part = m_view ? m_view->Part(CopyItemsPart()) : nullptr;
    if (!part)
        return;
    // The clipboard keeps what it held: a sentence is not the items it stands for.
    if (!m_view->Shown().ItemsKnown()) {
        m_prompts->ShowMessage(this, ui::ItemsNotKnownText(), QMessageBox::Information);
        return;
    }
    QStringList lines;
    for (std::size_t i = 0; i < part->starts.size(); ++i) {
        const std::size_t begin = part->starts[i];
        const std::size_t end = i + 1 < part->starts.size() ? part->starts[i + 1] : part->text.size();
        // Each item is followed by one space in the text.
        lines.append(QString::fromUtf8(part->text.data() + begin, static_cast<qsizetype>(end - 1 - begin)));
    }
    if (!lines.isEmpty())
        QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void CQuorvADlg::OnCopyPicture()
{
    CopyPictureToClipboard(m_pClient->Picture());
}

void CQuorvADlg::OnOverlapStatistics()
{
    if (IsLoading() || WorkbookPath().isEmpty() || !m_document)
        return;
    if (m_statistics.Run(this, *m_prompts, *m_document, WorkbookPath()))
        ShowView();
}
