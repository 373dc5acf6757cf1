// What the drawing area shows, in words and boxes: the picture's name and one
// part per region label or plot bar, each with a name, a description (the
// items the tool tip shows) and its box in the area. Any view fills the same
// list; the accessibility interface and the keyboard walk read only this.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace quorv {
class View;
}

namespace quorv::ui {

class RegionToolTips;

struct PicturePart {
    int id = 0;  // the tool id: a region's mask or a bar's number
    QString name;
    QString description;
    QRect rect;  // in the drawing area's coordinates

    bool operator==(const PicturePart&) const = default;
};

struct PictureDescription {
    QString name;
    std::vector<PicturePart> parts;  // in id order

    bool operator==(const PictureDescription&) const = default;
};

// The parts of every placed tool (empty rectangles left out), named from the
// tools' sets and counts, described by their item text.
std::vector<PicturePart> PicturePartsOf(const RegionToolTips& tips);

// "Genes A ∩ Genes C: 4 items".
QString PicturePartName(const QString& setNames, int itemCount);

// "Diagram of 3 sets: Genes A, Genes B, Genes C" (as the view names its
// picture: "Euler diagram of …", "UpSet plot of …"), followed by the
// legend's lines ("Legend: Genes A 12; …") when set names are shown (legend
// not empty); "No diagram" without a view or set.
QString PictureName(const View* view, const QStringList& setNames, const QStringList& legendLines);

// One legend line as read out: header and total with the locale's grouping.
QString LegendLineName(const QString& header, int total);

// The language the window speaks, as a locale name ("de-DE"); "C" for none.
QString WindowLanguage();

// A count as the window writes it: the grouping of the language the window
// speaks, or "1,204" in English and under the C locale.
QString WindowCount(long long value);

// The id after `current` in id order (before it for step -1), wrapping
// round; the first (last) id when `current` is not among them; 0 for none.
int NextPartId(const std::vector<PicturePart>& parts, int current, int step);

}  // namespace quorv::ui
