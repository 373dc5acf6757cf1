// The main window's drawing area: shows the current view's recording fitted
// into itself (or, before any, a hint on how to start), answers tool-tip
// events over the view's parts, walks them with the keyboard and marks the
// one with the focus, and keeps the picture in words for assistive
// technology (PictureDescription). The window hands it each new view; the
// area asks the window for its context menu through ContextMenuRequested.
#pragma once

#include "platform/metafile/metafile.h"
#include "ui/diagram_layout.h"
#include "ui/picture_parts.h"
#include "ui/region_tips.h"
#include "ui/tip_lines.h"

#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>

namespace quorv {
class View;
}

namespace quorv::ui {

class DiagramArea : public QWidget {
    Q_OBJECT
public:
    explicit DiagramArea(QWidget* parent = nullptr);
    ~DiagramArea() override;

    // Shows a view (null: none): records it once, places a tip on each of its
    // parts and lays the picture out for the area's size. `statistics` gives
    // a part's tip its statistics line, by the part's sets.
    void SetView(std::shared_ptr<const View> view, std::map<std::uint64_t, QString> statistics = {});
    const View* CurrentView() const { return m_view.get(); }

    // The recording shown; null before any.
    const Metafile& Picture() const { return m_picture; }
    // Where the picture is played in the area; empty while there is none.
    QRect PictureRect() const { return m_fill; }
    // The tips placed on the parts, in the area's coordinates.
    const RegionToolTips& Tips() const { return m_tips; }
    // The tip a pointer at `globalPos` over part `id` shows; none for 0.
    TipLines TipFor(int id, const QPoint& globalPos) const;

    // Replaces the description; a part id that no longer exists loses the focus mark.
    void SetDescription(PictureDescription description);
    const PictureDescription& Description() const { return m_description; }

    // 0: no part has the focus mark.
    void SetFocusedPart(int id);
    int FocusedPart() const { return m_focusedPart; }
    // Index of the focused part in the description; -1 for none.
    int FocusedIndex() const;

signals:
    // The context menu, opened for a part (0: none) at a global position.
    void ContextMenuRequested(const QPoint& globalPos, int part);
    // The focus mark moved to another part (0: none).
    void FocusedPartChanged(int part);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void LayOut();
    void Describe();
    void PaintIcon(QPainter& painter);
    void PaintEmptyHint(QPainter& painter);
    void PaintFocusMark(QPainter& painter);
    // Arrows, Tab, the Menu key and Shift+F10; false for every other key,
    // which then keeps its meaning (Enter, Esc).
    bool OnKey(const QKeyEvent& event);
    void MoveFocusMark(int step);

    std::shared_ptr<const View> m_view;
    Metafile m_picture;
    RegionToolTips m_tips;
    QRect m_fill;  // the picture's rectangle in the area
    PictureDescription m_description;
    int m_focusedPart = 0;
};

}  // namespace quorv::ui
