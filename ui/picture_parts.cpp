/*
 * Turns the placed tools of the drawing area into a plain list of named and described boxes, and
 * words the name of the picture as a whole. Counts inside names pass through WindowCount, so their
 * grouping follows the window's language. NextPartId then steps through such a list by id. Nothing
 * is stored here: callers ask again when the tools change.
 */
#include "ui/picture_parts.h"

#include "model/set_names.h"
#include "render/view.h"
#include "ui/region_tips.h"
#include "ui/tip_lines.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

namespace quorv::ui {

namespace {

// A screen reader reads the first items, as a tip shows them, and how many more.
constexpr std::size_t kDescribedItems = 40;

// Cuts at the start of the first item left out, so no item is split. With 45 items the text ends
// where the 41st begins, the separator before it is trimmed if blank, and the line for 5 more
// follows. With 40 or fewer the whole text is taken.
QString DescribedItems(const TipItems& items)
{
    const std::size_t shown = std::min(items.starts.size(), kDescribedItems);
    const std::size_t end = shown < items.starts.size() ? items.starts[shown] : items.text.size();
    QString text = QString::fromUtf8(items.text.data(), static_cast<qsizetype>(end)).trimmed();
    if (shown < items.starts.size())
        text += QLatin1Char(' ') + MoreItemsLine(items.starts.size() - shown);
    return text;
}

}  // namespace

std::vector<PicturePart> PicturePartsOf(const RegionToolTips& tips)
{
    std::vector<PicturePart> parts;
    for (const int id : tips.ToolIds()) {
        const QRect rect = tips.ToolRect(id);
        // Leaving parts out makes gaps in the ids, so an id must not be used as an index into the
        // list.
        if (rect.isEmpty())
            continue;
        parts.push_back(PicturePart{id, PicturePartName(tips.ToolSetNames(id), tips.ToolItemCount(id)),
                                    DescribedItems(tips.ToolItems(id)), rect});
    }
    return parts;
}

QString PicturePartName(const QString& setNames, int itemCount)
{
    const QString count = WindowCount(itemCount);
    // The plain number picks the wording, so 0 takes the plural. Both values go into one arg call,
    // which keeps a set name containing "%2" from being filled in as a placeholder.
    return itemCount == 1 ? QCoreApplication::translate("PictureParts", "%1: %2 item").arg(setNames, count)
                          : QCoreApplication::translate("PictureParts", "%1: %2 items").arg(setNames, count);
}

QString PictureName(const View* view, const QStringList& setNames, const QStringList& legendLines)
{
    if (!view || setNames.isEmpty())
        return QCoreApplication::translate("PictureParts", "No diagram");
    const QString sets = setNames.join(QCoreApplication::translate("PictureParts", ", "));
    QString name = view->PictureName(static_cast<int>(setNames.size()), WindowCount(setNames.size()), sets);
    if (!legendLines.isEmpty())
        name += QCoreApplication::translate("PictureParts", ". Legend: %1")
                    .arg(legendLines.join(QCoreApplication::translate("PictureParts", "; ")));
    return name;
}

QString LegendLineName(const QString& header, int total)
{
    return header + QLatin1Char(' ') + WindowCount(total);
}

QString WindowLanguage()
{
    const QStringList languages = QLocale().uiLanguages();
    return languages.isEmpty() ? QStringLiteral("C") : languages.first();
}

QString WindowCount(long long value)
{
    // The language the window speaks decides, so that LANGUAGE=C or English
    // keeps "1,204" whatever the region's own grouping.
    return QString::fromStdString(GroupedCountIn(WindowLanguage().toStdString(), value));
}

int NextPartId(const std::vector<PicturePart>& parts, int current, int step)
{
    if (parts.empty())
        return 0;
    const auto at = std::find_if(parts.begin(), parts.end(), [current](const PicturePart& p) { return p.id == current; });
    if (at == parts.end())
        return step < 0 ? parts.back().id : parts.front().id;
    const auto n = static_cast<std::ptrdiff_t>(parts.size());
    // Only the sign of step counts, and 0 goes forward. Adding n keeps the remainder from being
    // negative: from index 0 of 5 with step -1, (0 - 1 + 5) % 5 gives 4, the last part.
    const std::ptrdiff_t index = ((at - parts.begin()) + (step < 0 ? -1 : 1) + n) % n;
    return parts[static_cast<std::size_t>(index)].id;
}

}  // namespace quorv::ui
