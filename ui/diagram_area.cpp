/*
 * Shows a recorded picture and keeps its tips, keyboard mark and spoken description in step with
 * it. SetView records the view and registers a tool per part; LayOut then gives the picture and
 * the tools their rectangles for the present size, and Describe builds the description from those
 * tools, so it must come after LayOut. A resize repeats these two steps without recording again.
 * The mouse finds a part through the tool rectangles and the keyboard through m_focusedPart, and
 * both get their tip from TipFor.
 */
#include "ui/diagram_area.h"

#include "platform/metafile/metafile_player.h"
#include "render/view.h"
#include "res/resource.h"
#include "ui/diagram_accessible.h"
#include "ui/line_tip.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

#include <algorithm>

namespace quorv::ui {

DiagramArea::DiagramArea(QWidget* parent) : QWidget(parent)
{
    // Done before anything can ask for this area's interface, which would otherwise be made
    // without the parts.
    InstallDiagramAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    // Fills the area with the white Window colour set above, so the margins beside the fitted
    // picture are white as well.
    setAutoFillBackground(true);
    m_tips.Activate(true);
    m_tips.SetMaxTipWidth(300);
    // Gives the area a name before the first view arrives.
    Describe();
}

DiagramArea::~DiagramArea() = default;

void DiagramArea::SetView(std::shared_ptr<const View> view, std::map<std::uint64_t, QString> statistics)
{
    m_view = std::move(view);
    m_picture = m_view ? m_view->Record() : Metafile();
    // The old picture's tools go before the new ones are added, and with a null view none are
    // left.
    m_tips.DeleteAllTools();
    if (m_view) {
        for (const ViewPart& part : m_view->Parts()) {
            // The view keeps the document whose items the tip shows.
            m_tips.AddTool(part.id, [keep = m_view, text = part.text, starts = part.starts] {
                return TipItems{text, starts};
            });
            m_tips.SetToolRegion(part.id, QString::fromStdString(part.setNames), part.count);
            // Statistics are looked up by the part's set mask, whereas the tools are addressed by
            // part id; a part without an entry simply gets no statistics line.
            if (const auto line = statistics.find(part.mask); line != statistics.end())
                m_tips.SetToolStatistics(part.id, line->second);
        }
    }
    LayOut();
    Describe();
    update();
}

void DiagramArea::LayOut()
{
    // Cleared first, so that each early return leaves an empty rectangle, which paintEvent and
    // Describe take as nothing to show.
    m_fill = QRect();
    if (m_picture.isNull())
        return;
    const std::optional<PictureFit> fit = FitPicture(m_picture.widthPx(), m_picture.heightPx(), width(), height());
    if (!fit)
        return;
    m_fill = fit->fill;
    const EdgeRect play = EdgesOf(m_fill);
    // A part the picture does not draw keeps an empty box and never shows its tip.
    for (const ViewPart& part : m_view->Parts())
        m_tips.SetToolRect(part.id, part.box.width > 0 && part.box.height > 0
                                        ? CanvasBoxInWindow(part.box, m_picture.bounds(), play)
                                        : QRect());
}

void DiagramArea::Describe()
{
    PictureDescription description;
    QStringList names;
    QStringList legend;
    if (m_view && !m_picture.isNull()) {
        for (const SetColumn& set : m_view->Shown().Sets()) {
            const QString header = QString::fromStdString(set.header);
            names.append(header);
            if (m_view->ShowsLegend())
                legend.append(LegendLineName(header, set.total));
        }
    }
    description.name = PictureName(m_view.get(), names, legend);
    // Without a laid-out picture the parts have no place in the area, so the description keeps its
    // name but lists none.
    if (!m_fill.isEmpty())
        description.parts = PicturePartsOf(m_tips);
    SetDescription(std::move(description));
}

void DiagramArea::SetDescription(PictureDescription description)
{
    // An unchanged description stops here, so no events reach assistive technology for it.
    if (description == m_description)
        return;
    // Must be compared before the move below overwrites the old name.
    const bool renamed = description.name != m_description.name;
    m_description = std::move(description);
    // FocusedIndex searches the description just stored, so a mark whose part is gone is found out
    // here and cleared.
    if (FocusedIndex() < 0)
        m_focusedPart = 0;
    // The interface drops the children it made for the old parts first.
    DiagramPartsChanged(this);
    if (renamed) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
}

void DiagramArea::SetFocusedPart(int id)
{
    m_focusedPart = id;
    // An id that is not among the parts is turned into 0 rather than kept.
    if (FocusedIndex() < 0)
        m_focusedPart = 0;
    // Announced only while the area has the keyboard focus; otherwise the mark changes silently.
    if (m_focusedPart != 0 && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(FocusedIndex());
        QAccessible::updateAccessibility(&event);
    }
}

int DiagramArea::FocusedIndex() const
{
    const auto& parts = m_description.parts;
    const auto at = std::find_if(parts.begin(), parts.end(), [this](const PicturePart& p) { return p.id == m_focusedPart; });
    // Id 0 stands for no mark, so it gives -1 even if a part were to carry that id. With part ids
    // 5, 7 and 9, a mark on 7 gives index 1.
    return at == parts.end() || m_focusedPart == 0 ? -1 : static_cast<int>(at - parts.begin());
}

TipLines DiagramArea::TipFor(int id, const QPoint& globalPos) const
{
    if (!id || !m_view)
        return {};
    // When the items are not known, the tip is made of the heading and statistics without an item
    // list.
    if (!m_view->Shown().ItemsKnown())
        return ItemsNotKnownTip(m_tips.ToolHeading(id), QToolTip::font(), m_tips.MaxTipWidth(), m_tips.ToolStatistics(id));
    // The tip keeps to the screen it shows on: a large region's is cut there.
    const QScreen* screen = QGuiApplication::screenAt(globalPos);
    // No screen contains a point outside the desktop; the area's own screen is used then, and a
    // height of 0 if there is none either.
    if (!screen)
        screen = this->screen();
    const int maxLines = TipLineBudget(screen ? screen->availableGeometry().height() : 0, QToolTip::font());
    return BuildTipLines(m_tips.ToolHeading(id), m_view->NamesParts(), m_tips.ToolItems(id), QToolTip::font(),
                         m_tips.MaxTipWidth(), maxLines, m_tips.ToolStatistics(id));
}

bool DiagramArea::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto& help = static_cast<const QHelpEvent&>(*event);
        const int id = m_tips.ToolAt(help.pos());
        ShowRegionTip(help.globalPos(), TipFor(id, help.globalPos()), this, m_tips.ToolRect(id));
        // Over no part the id is 0 and the tip lines are empty, but the event still counts as
        // handled, so QWidget does not show a tip of its own.
        return true;
    }
    return QWidget::event(event);
}

void DiagramArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The recording does not depend on the area's size; only the rectangles and the description
    // that quotes them are renewed.
    LayOut();
    Describe();
    update();
}

void DiagramArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The cases are tried in order: icon when minimized, hint without a picture, then the picture
    // with the focus mark painted last so that it lies on top.
    if (window()->isMinimized()) {
        PaintIcon(painter);
        return;
    }
    if (m_picture.isNull()) {
        PaintEmptyHint(painter);
        return;
    }
    if (!m_fill.isEmpty()) {
        painter.fillRect(m_fill, Qt::white);
        PlayMetafile(m_picture, painter, QRectF(m_fill));
    }
    PaintFocusMark(painter);
}

void DiagramArea::PaintIcon(QPainter& painter)
{
    const int iconSize = style()->pixelMetric(QStyle::PM_LargeIconSize);
    // Adding 1 rounds an odd remainder up: a 32-pixel icon in a width of 101 starts at 70 / 2 =
    // 35, in a width of 100 at 69 / 2 = 34.
    const int x = (width() - iconSize + 1) / 2;
    const int y = (height() - iconSize + 1) / 2;
    window()->windowIcon().paint(&painter, QRect(x, y, iconSize, iconSize));
}

void DiagramArea::PaintEmptyHint(QPainter& painter)
{
    // Painted, not recorded: there is still no picture to save or export.
    QFont font = this->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    painter.setFont(font);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // An eighth on each side leaves three quarters for the wrapped text, for example 600 of 800
    // pixels.
    const int margin = width() / 8;
    painter.drawText(rect().adjusted(margin, 0, -margin, 0), Qt::AlignCenter | Qt::TextWordWrap,
                     QCoreApplication::translate("Quorv", res::kEmptyWindowHint));
}

void DiagramArea::PaintFocusMark(QPainter& painter)
{
    // Painted over the played picture, never into the recording.
    if (!m_focusedPart || !hasFocus())
        return;
    // Grown by 2 pixels to stand off the label, then drawn 1 pixel further in because the 2-pixel
    // pen straddles its line. A box 40 wide at x 10 becomes 44 wide at 8 and is drawn 42 wide at
    // 9.
    const QRect box = m_tips.ToolRect(m_focusedPart).adjusted(-2, -2, 2, 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
    painter.drawRect(box.adjusted(1, 1, -1, -1));
    painter.restore();
}

void DiagramArea::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus mark shows only while the area has the focus.
    update();
}

void DiagramArea::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void DiagramArea::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        // Handled as a plain Menu key press, so the menu opens at the marked part instead of the
        // position in the event.
        OnKey(QKeyEvent(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier));
        return;
    }
    emit ContextMenuRequested(event->globalPos(), m_tips.ToolAt(mapFromGlobal(event->globalPos())));
}

void DiagramArea::keyPressEvent(QKeyEvent* event)
{
    if (!OnKey(*event))
        QWidget::keyPressEvent(event);  // the window's keys: Enter, Esc
}

bool DiagramArea::OnKey(const QKeyEvent& event)
{
    // Arrows on the numeric keypad carry this modifier and would otherwise not count as plain
    // keys.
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
        // Shift is the one modifier let through here. With no parts to walk, Tab is refused and
        // goes to QWidget.
        if ((mods & ~Qt::ShiftModifier) != Qt::NoModifier || m_description.parts.empty())
            return false;
        // Shift+Tab may arrive as Backtab or as Tab with Shift held, and both step backwards.
        MoveFocusMark(event.key() == Qt::Key_Backtab || mods == Qt::ShiftModifier ? -1 : 1);
        return true;
    case Qt::Key_F10:
        if (mods != Qt::ShiftModifier)
            return false;
        // Leaves the switch for the menu code below, which the Menu key shares.
        break;
    case Qt::Key_Menu:
        if (!plain)
            return false;
        break;
    default:
        return false;
    }
    // The menu opens on the focused label, or mid-area when no label has the mark.
    const int part = m_focusedPart;
    const QRect box = part ? m_tips.ToolRect(part) : rect();
    // Closes a tip that is still showing before the menu is asked for.
    HideRegionTip();
    emit ContextMenuRequested(mapToGlobal(box.center()), part);
    return true;
}

void DiagramArea::MoveFocusMark(int step)
{
    SetFocusedPart(NextPartId(m_description.parts, m_focusedPart, step));
    // Sent after SetFocusedPart has checked the id, so listeners get the mark actually set, 0
    // included.
    emit FocusedPartChanged(m_focusedPart);
    update();
    // Where a pointer resting on the label's centre would show its tip.
    const QRect box = m_tips.ToolRect(m_focusedPart);
    const QPoint at = mapToGlobal(box.center());
    // With no part marked, empty lines are passed instead of a tip.
    ShowRegionTip(at, m_focusedPart ? TipFor(m_focusedPart, at) : TipLines{}, this, box);
}

}  // namespace quorv::ui
