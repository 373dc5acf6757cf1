/*
 * Shows a region's tip either in a self-painted window of ready-made lines or through QToolTip,
 * depending on whether the lines were cut; ShowRegionTip chooses and first takes down the other
 * kind. Show keeps a single TipWindow in g_tip and refills it while the widget stays the same. It
 * calls SetLines before PlaceAt, because placing needs the new size. The window filters the
 * application's events to learn when to go; the filter and the expiry timer both end in Hide,
 * which forgets the window at once and deletes it later.
 */
#include "ui/line_tip.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QBasicTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QStaticText>
#include <QStyleOption>
#include <QStylePainter>
#include <QTimerEvent>
#include <QToolTip>

#include <algorithm>
#include <vector>

namespace quorv::ui::LineTip {

// Child of the widget it describes, so it is destroyed with it; g_tip is a QPointer and then reads
// null by itself.
class TipWindow : public QWidget {
public:
    explicit TipWindow(QWidget* widget) : QWidget(widget, Qt::ToolTip | Qt::BypassGraphicsProxyWidget)
    {
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        m_bold = font();
        m_bold.setBold(true);
        // Moves over the tip reach the widget below, which decides when it goes.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        ensurePolished();
        m_margin = 1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this);
        // The style gives opacity as 0 to 255, the window takes 0 to 1.
        setWindowOpacity(style()->styleHint(QStyle::SH_ToolTipLabel_Opacity, nullptr, this) / 255.0);
        // On the application rather than the parent, because keys, clicks and focus changes may go
        // to other objects. Qt drops the filter when this window is destroyed.
        qApp->installEventFilter(this);
    }

    void SetLines(const TipLines& tip, const QRect& rect)
    {
        m_tip = tip;
        m_rect = rect;
        m_texts.clear();
        m_texts.reserve(static_cast<std::size_t>(tip.lines.size()));
        int width = 0;
        for (qsizetype i = 0; i < tip.lines.size(); ++i) {
            QStaticText text(tip.lines[i]);
            text.setTextFormat(Qt::PlainText);
            // Laid out in the font it is painted with later: the size read next depends on it, and
            // drawing with another font would force a new layout.
            text.prepare(QTransform(), i < tip.headingLines ? m_bold : font());
            width = std::max(width, qCeil(text.size().width()));
            m_texts.push_back(std::move(text));
        }
        m_lineSpacing = std::max(QFontMetrics(font()).lineSpacing(), QFontMetrics(m_bold).lineSpacing());
        resize(2 * m_margin + width + 1, 2 * m_margin + m_lineSpacing * static_cast<int>(m_texts.size()));
        setAccessibleName(tip.lines.join(QLatin1Char('\n')));
        update();
        // As long as Qt keeps a tip of the same length.
        const int chars = static_cast<int>(accessibleName().size());
        // Ten seconds, and 40 ms more for each character past 100: 350 characters stay for 20 s.
        // Refilling the tip starts the time afresh.
        m_expire.start(10000 + 40 * std::max(0, chars - 100), this);
    }

    void PlaceAt(const QPoint& globalPos)
    {
        // Below-right of the pointer's arrow, turned back where the screen ends.
        QPoint p = globalPos + QPoint(2, 16);
        const QScreen* screen = QGuiApplication::screenAt(globalPos);
        if (!screen)
            screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect s = screen->geometry();
            // right() is the last pixel inside, hence the + 1. On a screen 0 to 1919 with the
            // pointer at 1900, a tip 100 wide would end at 2002, so it moves from 1902 to 1798, on
            // the pointer's other side.
            if (p.x() + width() > s.right() + 1)
                p.rx() -= 4 + width();
            if (p.y() + height() > s.bottom() + 1)
                p.ry() -= 24 + height();
            // For a tip larger than the screen the upper bound would fall below the lower, which
            // std::clamp does not allow; the inner max then pins it to the left or top edge.
            p.setX(std::clamp(p.x(), s.left(), std::max(s.left(), s.right() + 1 - width())));
            p.setY(std::clamp(p.y(), s.top(), std::max(s.top(), s.bottom() + 1 - height())));
        }
        move(p);
    }

    const TipLines& Lines() const { return m_tip; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        painter.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
        painter.setPen(palette().color(QPalette::ToolTipText));
        int y = m_margin;
        for (std::size_t i = 0; i < m_texts.size(); ++i, y += m_lineSpacing) {
            painter.setFont(static_cast<qsizetype>(i) < m_tip.headingLines ? m_bold : font());
            painter.drawStaticText(m_margin + 1, y, m_texts[i]);
        }
    }

    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == m_expire.timerId())
            Hide();
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress: {
            // A modifier alone keeps it, so that Ctrl+C can follow.
            const int key = static_cast<QKeyEvent*>(event)->key();
            // The key codes from Shift to Scroll Lock are the modifiers and lock keys; a code
            // outside that range hides the tip.
            if (key < Qt::Key_Shift || key > Qt::Key_ScrollLock)
                Hide();
            break;
        }
        case QEvent::Leave:
            if (object == parentWidget())
                Hide();
            break;
        case QEvent::MouseMove:
            // The event's position and m_rect are both in the parent's coordinates, which holds
            // only because the event went to the parent itself. A null rectangle sets no limit
            // inside the widget.
            if (object == parentWidget() && !m_rect.isNull() &&
                !m_rect.contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
                Hide();
            break;
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::Close:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            Hide();
            break;
        default:
            break;
        }
        // Never consumes the event, so the click or key that hides the tip still does its work.
        return false;
    }

private:
    TipLines m_tip;
    QRect m_rect;
    QFont m_bold;  // of the heading lines
    std::vector<QStaticText> m_texts;
    int m_margin = 1;
    int m_lineSpacing = 0;
    QBasicTimer m_expire;
};

namespace {

QPointer<TipWindow> g_tip;

// Read by screen readers as a tip, as Qt's own are.
QAccessibleInterface* AccessibleTip(const QString&, QObject* object)
{
    if (auto* tip = dynamic_cast<TipWindow*>(object))
        return new QAccessibleWidget(tip, QAccessible::ToolTip);
    // The factory is asked about other objects too; null leaves them to the other factories.
    return nullptr;
}

}  // namespace

void Show(const QPoint& globalPos, const TipLines& tip, QWidget* widget, const QRect& rect)
{
    // A static's initialisation runs once, so the factory is installed at the first tip and not
    // again.
    static const bool accessible = (QAccessible::installFactory(AccessibleTip), true);
    (void)accessible;
    if (g_tip && g_tip->parentWidget() != widget)
        Hide();
    if (!g_tip)
        g_tip = new TipWindow(widget);
    g_tip->SetLines(tip, rect);
    g_tip->PlaceAt(globalPos);
    g_tip->show();
}

void Hide()
{
    if (!g_tip)
        return;
    g_tip->hide();
    // Gone once hidden, as Qt's tips are; later, as a filter may be running.
    g_tip->deleteLater();
    // Cleared now and not at the deferred deletion, so that a Show that follows builds a new
    // window instead of refilling one about to go.
    g_tip = nullptr;
}

bool IsVisible()
{
    return g_tip && g_tip->isVisible();
}

TipLines Shown()
{
    return IsVisible() ? g_tip->Lines() : TipLines{};
}

}  // namespace quorv::ui::LineTip

namespace quorv::ui {

namespace {

// Qt's tip fades for a while after hideText(); the cut tip that replaces it
// must not show beside it meanwhile.
void HideQtTipNow()
{
    QToolTip::hideText();
    // Spares TipWindow, which has the same window type, so that an open one can be refilled
    // without vanishing first.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() == Qt::ToolTip && w->isVisible() && !dynamic_cast<LineTip::TipWindow*>(w))
            w->hide();
}

}  // namespace

void ShowRegionTip(const QPoint& globalPos, const TipLines& tip, QWidget* widget, const QRect& rect)
{
    if (tip.lines.isEmpty()) {
        HideRegionTip();
    } else if (tip.cut) {
        HideQtTipNow();
        LineTip::Show(globalPos, tip, widget, rect);
    } else {
        LineTip::Hide();
        QToolTip::showText(globalPos, TipMarkup(tip.lines, tip.headingLines), widget, rect);
    }
}

void HideRegionTip()
{
    QToolTip::hideText();
    LineTip::Hide();
}

}  // namespace quorv::ui
