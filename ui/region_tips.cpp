/*
 * Keeps, for each part of the view, its rectangle and tip texts, and turns such texts into lines
 * and markup. The area adds a tool under an id, places it, and asks ToolAt for the id under the
 * pointer; the getters then give that tool's texts. Items are not stored but fetched through the
 * tool's source at each call. The free functions hold no state: what WrapTipText breaks into
 * lines, TipMarkup can turn into markup.
 */
#include "ui/region_tips.h"

#include "ui/picture_parts.h"

#include <QCoreApplication>

#include <QTextLayout>
#include <QTextOption>

namespace quorv::ui {

// An id already in use gets a wholly new tool: the old one's rectangle, heading, set names, count
// and statistics are gone and must be set again.
void RegionToolTips::AddTool(int id, TipItemsSource items)
{
    m_tools[id] = Tool{std::move(items), QRect(), QString(), QString(), 0, QString()};
}

void RegionToolTips::DeleteTool(int id)
{
    m_tools.erase(id);
}

void RegionToolTips::DeleteAllTools()
{
    m_tools.clear();
}

void RegionToolTips::SetToolRect(int id, const QRect& rect)
{
    const auto it = m_tools.find(id);
    if (it != m_tools.end())
        it->second.rect = rect;
}

void RegionToolTips::SetToolHeading(int id, const QString& heading)
{
    const auto it = m_tools.find(id);
    if (it != m_tools.end())
        it->second.heading = heading;
}

void RegionToolTips::SetToolRegion(int id, const QString& setNames, int itemCount)
{
    const auto it = m_tools.find(id);
    if (it == m_tools.end())
        return;
    it->second.setNames = setNames;
    it->second.itemCount = itemCount;
    it->second.heading = RegionTipHeading(setNames, itemCount);
}

QString RegionToolTips::ToolSetNames(int id) const
{
    const auto it = m_tools.find(id);
    return it == m_tools.end() ? QString() : it->second.setNames;
}

int RegionToolTips::ToolItemCount(int id) const
{
    const auto it = m_tools.find(id);
    return it == m_tools.end() ? 0 : it->second.itemCount;
}

std::vector<int> RegionToolTips::ToolIds() const
{
    std::vector<int> ids;
    ids.reserve(m_tools.size());
    for (const auto& entry : m_tools)
        ids.push_back(entry.first);
    return ids;
}

QString RegionToolTips::ToolHeading(int id) const
{
    const auto it = m_tools.find(id);
    return it == m_tools.end() ? QString() : it->second.heading;
}

void RegionToolTips::SetToolStatistics(int id, const QString& line)
{
    const auto it = m_tools.find(id);
    if (it != m_tools.end())
        it->second.statistics = line;
}

QString RegionToolTips::ToolStatistics(int id) const
{
    const auto it = m_tools.find(id);
    return it == m_tools.end() ? QString() : it->second.statistics;
}

QString RegionToolTips::ToolText(int id) const
{
    const TipItems items = ToolItems(id);
    return QString::fromUtf8(items.text.data(), static_cast<qsizetype>(items.text.size()));
}

TipItems RegionToolTips::ToolItems(int id) const
{
    // Calling an empty std::function throws, so a tool without a source counts as one without
    // items.
    const auto it = m_tools.find(id);
    return it == m_tools.end() || !it->second.items ? TipItems{} : it->second.items();
}

QRect RegionToolTips::ToolRect(int id) const
{
    const auto it = m_tools.find(id);
    return it == m_tools.end() ? QRect() : it->second.rect;
}

// A tool with id 0 would look like a miss to the caller, so ids must differ from 0. Nothing is
// found before Activate(true).
int RegionToolTips::ToolAt(const QPoint& point) const
{
    if (!m_active)
        return 0;
    for (const auto& [id, tool] : m_tools) {
        // QRect::right() is left + width - 1, so the far edges are worked out from the size: left
        // 10 and width 5 hold x 10 to 14. A tool not yet placed has width 0 and holds no point.
        const QRect& r = tool.rect;
        if (point.x() >= r.left() && point.x() < r.left() + r.width() && point.y() >= r.top() &&
            point.y() < r.top() + r.height())
            return id;
    }
    return 0;
}

namespace {

void WrapParagraph(const QString& text, qsizetype offset, const QFont& font, int maxWidth, QStringList& lines,
                   std::vector<qsizetype>* ends)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it must be set before the line's
        // length is read and the next line is made.
        line.setLineWidth(maxWidth);
        QString part = text.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && part.back().isSpace())
            part.chop(1);
        // Skipped before either list grows, so lines and ends stay in step; BuildTipLines finds an
        // end by its line's index.
        if (part.isEmpty())
            continue;
        lines.append(part);
        // Counts the blanks chopped above: "ab cd" broken after the blank gives the line "ab" with
        // end 3, so an item ending at 2 counts as shown.
        if (ends)
            ends->push_back(offset + line.textStart() + line.textLength());
    }
    layout.endLayout();
}

}  // namespace

QStringList WrapTipText(const QString& text, const QFont& font, int maxWidth, std::vector<qsizetype>* ends)
{
    // A cell may hold several paragraphs; each starts a line of its own.
    QStringList lines;
    qsizetype offset = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        WrapParagraph(paragraph, offset, font, maxWidth, lines, ends);
        // One more for the newline that split removed: in "ab\ncd" the second paragraph starts at
        // 3.
        offset += paragraph.size() + 1;
    }
    return lines;
}

QString TipMarkup(const QStringList& lines, int boldLines)
{
    QStringList escaped;
    escaped.reserve(lines.size());
    for (const QString& line : lines) {
        const bool bold = escaped.size() < boldLines;
        escaped.append(bold ? QStringLiteral("<b>") + line.toHtmlEscaped() + QStringLiteral("</b>")
                            : line.toHtmlEscaped());
    }
    return QStringLiteral("<p style=\"white-space:pre\">") + escaped.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

QString RegionTipHeading(const QString& setNames, int itemCount)
{
    // English has one singular; so have the window's other languages, apart
    // from French, which takes the plural for 0 without harm.
    const QString count = WindowCount(itemCount);
    // One arg call fills both places at once; with two chained calls a set name holding "%2" would
    // itself be filled in.
    return itemCount == 1 ? QCoreApplication::translate("RegionTips", "%1 — %2 item").arg(setNames, count)
                          : QCoreApplication::translate("RegionTips", "%1 — %2 items").arg(setNames, count);
}

}  // namespace quorv::ui
