#include "ui/diagram_area.h"

#include "ui/diagram_accessible.h"

#include <QAccessible>

#include <algorithm>

namespace quorv::ui {

DiagramArea::DiagramArea(QWidget* parent) : QWidget(parent)
{
    InstallDiagramAccessibility();
    setFocusPolicy(Qt::StrongFocus);
}

void DiagramArea::SetDescription(PictureDescription description)
{
    if (description == m_description)
        return;
    const bool renamed = description.name != m_description.name;
    m_description = std::move(description);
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
    if (FocusedIndex() < 0)
        m_focusedPart = 0;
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
    return at == parts.end() || m_focusedPart == 0 ? -1 : static_cast<int>(at - parts.begin());
}

}  // namespace quorv::ui
