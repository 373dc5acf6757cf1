/*
 * Presents the drawing area to Qt's accessibility layer as a chart with one child per part.
 * DiagramFactory makes the DiagramAccessible for an area, and that object creates a
 * DiagramPartAccessible when a child is first asked for. A child stores no text or box; it reads
 * the area's current description at each call. DiagramPartsChanged trims surplus children and
 * compares against the new part count, so the area must have stored its new description before
 * calling it.
 */
#include "ui/diagram_accessible.h"

#include "ui/diagram_area.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace quorv::ui {

namespace {

// One part, by its index: it reads whatever part holds that index now, so a
// new picture needs no new children, only fewer or more of them.
class DiagramPartAccessible : public QAccessibleInterface {
public:
    DiagramPartAccessible(DiagramArea* area, int index) : m_area(area), m_index(index) {}

    int Index() const { return m_index; }

    // A child whose index has fallen past the end of the parts, or whose area is gone, reports
    // itself invalid.
    bool isValid() const override { return Part() != nullptr; }
    // A part is not a QObject, which is why events about it are sent on the area with a child
    // index.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_area ? m_area->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_area.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        const PicturePart* part = Part();
        if (!part)
            return {};
        switch (t) {
        case QAccessible::Name:
            return part->name;
        case QAccessible::Description:
            return part->description;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        const PicturePart* part = Part();
        if (!part)
            return {};
        // Part boxes are in the area's coordinates, while this interface must answer in screen
        // coordinates.
        return QRect(m_area->mapToGlobal(part->rect.topLeft()), part->rect.size());
    }

    QAccessible::Role role() const override { return QAccessible::Graphic; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_area)
            return state;
        state.focusable = true;
        state.focused = m_area->hasFocus() && m_area->FocusedIndex() == m_index;
        state.invisible = !m_area->isVisible();
        return state;
    }

private:
    // Null when the area has been destroyed, which clears the QPointer, or when the index is out
    // of range. The result points into the area's description, so it must not be kept beyond the
    // current call.
    const PicturePart* Part() const
    {
        if (!m_area || m_index < 0)
            return nullptr;
        const auto& parts = m_area->Description().parts;
        return static_cast<std::size_t>(m_index) < parts.size() ? &parts[static_cast<std::size_t>(m_index)] : nullptr;
    }

    QPointer<DiagramArea> m_area;
    int m_index;
};

class DiagramAccessible : public QAccessibleWidget {
public:
    explicit DiagramAccessible(DiagramArea* area) : QAccessibleWidget(area, QAccessible::Chart) {}

    // The vector holds only ids, while the interfaces are registered with Qt, so they have to be
    // deleted explicitly.
    ~DiagramAccessible() override { DropChildrenFrom(0); }

    // Children at and past `count` are deleted (and leave assistive technology).
    void DropChildrenFrom(std::size_t count)
    {
        // Removing from the back keeps the position in the list equal to the part's index. Going
        // from five parts to three deletes children 4 and 3 and leaves 0 to 2 as they are.
        while (m_children.size() > count) {
            QAccessible::deleteAccessibleInterface(m_children.back());
            m_children.pop_back();
        }
    }

    DiagramArea* Area() const { return static_cast<DiagramArea*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return Area()->Description().name;
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return static_cast<int>(Area()->Description().parts.size()); }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        const auto i = static_cast<std::size_t>(index);
        // Missing children are made in order up to the one asked for, since each takes its index
        // from the list's size: child(3) on an empty list registers 0, 1, 2 and 3.
        while (m_children.size() <= i) {
            auto* part = new DiagramPartAccessible(Area(), static_cast<int>(m_children.size()));
            m_children.push_back(QAccessible::registerAccessibleInterface(part));
        }
        return QAccessible::accessibleInterface(m_children[i]);
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto* part = dynamic_cast<const DiagramPartAccessible*>(child);
        // The parent test refuses a part of another area, and the count test refuses one left over
        // from a longer list.
        return part && part->parent() == this && part->Index() < childCount() ? part->Index() : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = Area()->mapFromGlobal(QPoint(x, y));
        const auto& parts = Area()->Description().parts;
        // Where boxes overlap, the first part in description order wins.
        for (std::size_t i = 0; i < parts.size(); ++i)
            if (parts[i].rect.contains(local))
                return child(static_cast<int>(i));
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        if (!Area()->hasFocus())
            return nullptr;
        const int index = Area()->FocusedIndex();
        // With the focus on the area but no part marked, the area itself is the answer; the cast
        // is needed because Qt wants a non-const interface from this const method.
        return index < 0 ? const_cast<DiagramAccessible*>(this) : child(index);
    }

private:
    // Mutable because the const child() fills it on demand; entry i is the id of the child for
    // part i.
    mutable std::vector<QAccessible::Id> m_children;
};

QAccessibleInterface* DiagramFactory(const QString&, QObject* object)
{
    // Null for other objects leaves them to Qt's other factories.
    if (auto* area = qobject_cast<DiagramArea*>(object))
        return new DiagramAccessible(area);
    return nullptr;
}

}  // namespace

void InstallDiagramAccessibility()
{
    // The initializer of a static local runs once, so constructing a second area does not install
    // the factory again.
    static const bool installed = (QAccessible::installFactory(DiagramFactory), true);
    (void)installed;
}

void DiagramPartsChanged(DiagramArea* area)
{
    // Without an active client no interface need exist; do not make one.
    if (!QAccessible::isActive())
        return;
    // After a shorter description this removes the surplus; after a longer one it does nothing,
    // and child() makes the new children when asked.
    if (auto* accessible = dynamic_cast<DiagramAccessible*>(QAccessible::queryAccessibleInterface(area)))
        accessible->DropChildrenFrom(area->Description().parts.size());
}

}  // namespace quorv::ui
