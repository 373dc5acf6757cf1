// The main window's drawing area: a plain widget that keeps what the picture
// shows in words (PictureDescription) and which part has the keyboard's focus
// mark, and tells assistive technology when either changes. The window paints
// it and handles its events; the accessible interface reads it.
#pragma once

#include "ui/picture_parts.h"

#include <QWidget>

namespace quorv::ui {

class DiagramArea : public QWidget {
    Q_OBJECT
public:
    explicit DiagramArea(QWidget* parent = nullptr);

    // Replaces the description; a part id that no longer exists loses the focus mark.
    void SetDescription(PictureDescription description);
    const PictureDescription& Description() const { return m_description; }

    // 0: no part has the focus mark.
    void SetFocusedPart(int id);
    int FocusedPart() const { return m_focusedPart; }
    // Index of the focused part in the description; -1 for none.
    int FocusedIndex() const;

private:
    PictureDescription m_description;
    int m_focusedPart = 0;
};

}  // namespace quorv::ui
