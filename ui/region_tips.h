// The drawing area's tool tips: one tool per part of the view shown (a
// region's mask, a bar's number) with the part's items and its rectangle in
// the area. Holds no widget; the area asks it what lies under the pointer and
// shows what BuildTipLines (ui/tip_lines.h) makes of the items.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string_view>
#include <vector>

namespace quorv::ui {

// A tool's items, as views into the texts that hold them.
struct TipItems {
    std::string_view text;                // each item followed by one space
    std::span<const std::size_t> starts;  // where each item starts in text
};

// Called each time the tip is shown, so the views are always those of the
// texts in place then (a region's from the installed model, a bar's from the
// tally the source keeps), never of texts a later load replaced.
using TipItemsSource = std::function<TipItems()>;

class RegionToolTips {
public:
    // A new tool has an empty rectangle until SetToolRect places it.
    void AddTool(int id, TipItemsSource items);
    void DeleteTool(int id);
    void DeleteAllTools();
    // Ignored for an id that has no tool.
    void SetToolRect(int id, const QRect& rect);
    // The line that names the region, shown above its text when set names
    // are shown. Ignored for an id that has no tool.
    void SetToolHeading(int id, const QString& heading);
    // The line of the overlap statistics of the region's sets, shown below
    // the heading while statistics are on. Ignored for an id that has no tool.
    void SetToolStatistics(int id, const QString& line);
    // The region's sets and item count; the heading is made from them.
    // Ignored for an id that has no tool.
    void SetToolRegion(int id, const QString& setNames, int itemCount);

    bool HasTool(int id) const { return m_tools.count(id) != 0; }
    int ToolCount() const { return static_cast<int>(m_tools.size()); }
    // All the tool's items as one text (for the tests; tips never take it whole).
    QString ToolText(int id) const;
    TipItems ToolItems(int id) const;
    QString ToolHeading(int id) const;
    QString ToolStatistics(int id) const;
    QRect ToolRect(int id) const;
    QString ToolSetNames(int id) const;
    int ToolItemCount(int id) const;
    // Every tool's id, ascending.
    std::vector<int> ToolIds() const;

    // The lowest id whose rectangle holds the point (left/top edges inside,
    // right/bottom outside); 0 for none, and always 0 while inactive.
    int ToolAt(const QPoint& point) const;

    void Activate(bool active) { m_active = active; }

    void SetMaxTipWidth(int pixels) { m_maxTipWidth = pixels; }
    int MaxTipWidth() const { return m_maxTipWidth; }

private:
    struct Tool {
        TipItemsSource items;
        QRect rect;
        QString heading;
        QString setNames;
        int itemCount = 0;
        QString statistics;
    };
    std::map<int, Tool> m_tools;
    bool m_active = false;
    int m_maxTipWidth = 300;
};

// The text broken into lines no wider than maxWidth: at each newline, at
// spaces where it can, inside a word only when the word alone is wider.
// Trailing blanks of each line and empty lines are dropped. ends, when
// given, gets where in text each line ends.
QStringList WrapTipText(const QString& text, const QFont& font, int maxWidth, std::vector<qsizetype>* ends = nullptr);

// Lines as tool-tip markup that shows them as they are: escaped, unwrapped.
// Item texts are user data and must never be read as markup. The first
// boldLines lines (a heading) are set in bold.
QString TipMarkup(const QStringList& lines, int boldLines = 0);

// The line that names a region: its sets' names and its item count, as in
// "Genes A ∩ Genes C — 4 items" or "Genes B — 1 item" (translated, the count
// grouped as the window's locale does).
QString RegionTipHeading(const QString& setNames, int itemCount);

}  // namespace quorv::ui
