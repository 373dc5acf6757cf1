#include "render/euler/euler_plot.h"

#include "model/set_model.h"
#include "model/set_names.h"
#include "model/settings.h"
#include "platform/metafile/metafile_recorder.h"
#include "render/label_style.h"
#include "render/set_legend.h"
#include "render/set_colors.h"
#include "render/upset/upset_layout.h"
#include "surface/text_measure.h"

#include <QString>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace quorv {

namespace {

constexpr Argb kWhite = 0xFFFFFFFF;
constexpr Argb kNoteColor = 0xFF404040;
constexpr float kMargin = 20;
constexpr float kNameGap = 8;  // between a shape and its name
constexpr float kMaxNameWidth = 220;
constexpr float kNameFontPx = 18;
constexpr float kNoteFontPx = 16;
constexpr float kMinLabelFontPx = 10;
// Kept free above the notes, so that they never run into a shape.
constexpr float kNotesGap = 10;
// Lightening towards white: 60 % keeps every mix of the outline colours
// above 7:1 contrast with black.
constexpr double kLighten = 0.6;

std::u16string Utf16(const std::string& utf8)
{
    return QString::fromStdString(utf8).toStdU16String();
}

Font SizedFont(float sizePx, int style = FontStyleBold)
{
    Font font = LabelFont();
    font.sizePx = sizePx;
    font.style = style;
    return font;
}

std::u16string Figure(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value);
    return Utf16(text);
}

std::u16string ItemsPhrase(int count)
{
    return Utf16(GroupedCount(count)) + (count == 1 ? u" item" : u" items");
}

bool Visible(double area)
{
    return area >= kEulerVisibleArea;
}

// The shapes' frame: the canvas less its margins, the notes' band, and room
// for the names beside the shapes, or the legend's corner.
RectF ShapesFrame(const EulerPlot& plot, bool showSetNames, float notesTop, float nameWidth, float nameLine)
{
    const float left = float(kEulerCanvas.x) + kMargin, top = float(kEulerCanvas.y) + kMargin;
    const float right = float(kEulerCanvas.x + kEulerCanvas.width) - kMargin;
    const float bottom = notesTop - kNotesGap;
    if (!showSetNames) {
        const float side = nameWidth + kNameGap, over = nameLine + kNameGap;
        return RectF{left + side, top + over, right - left - 2 * side, bottom - top - 2 * over};
    }
    // Beside the legend's corner or below it, whichever lets the shapes be larger.
    const RectF beside{kLegendArea.x + kLegendArea.width + kMargin, top, right - (kLegendArea.x + kLegendArea.width + kMargin),
                       bottom - top};
    const float belowTop = kLegendArea.y + kLegendArea.height + kMargin;
    const RectF below{left, belowTop, right - left, bottom - belowTop};
    double besideScale = 0, belowScale = 0;
    PlaceShapes(plot.fit.shapes, beside, &besideScale);
    PlaceShapes(plot.fit.shapes, below, &belowScale);
    return besideScale >= belowScale ? beside : below;
}

float OverlapArea(const RectF& a, const RectF& b)
{
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

struct NamePlace {
    RectF box;
    StringAlignment align = StringAlignment::Center;
};

// The name's box just outside the ellipse in direction (dx, dy), a unit vector.
NamePlace NameBeside(const EulerEllipse& e, double dx, double dy, float width, float line)
{
    // Where the ray from the centre along (dx, dy) leaves the ellipse.
    const double c = std::cos(e.angle), s = std::sin(e.angle);
    const double u = c * dx + s * dy, v = -s * dx + c * dy;
    const double q = (e.a > 0 ? u * u / (e.a * e.a) : 0) + (e.b > 0 ? v * v / (e.b * e.b) : 0);
    const double reach = (q > 0 ? 1 / std::sqrt(q) : 0) + kNameGap;
    const float px = float(e.x + reach * dx), py = float(e.y + reach * dy);
    if (dx > 0.4)
        return {RectF{px, py - line / 2, width, line}, StringAlignment::Near};
    if (dx < -0.4)
        return {RectF{px - width, py - line / 2, width, line}, StringAlignment::Far};
    return {RectF{px - width / 2, dy < 0 ? py - line : py, width, line}, StringAlignment::Center};
}

// Each name just outside its shape: on the side away from the middle of the
// picture when nothing is there, else on the side that covers the least of
// the names already placed, the other shapes and the notes' band.
void PlaceNames(const EulerPlot& plot, EulerLayout& layout, float nameLine)
{
    const std::vector<EulerEllipse>& shapes = layout.geometry.shapes;
    if (shapes.empty())
        return;
    const RectF all = ShapesBox(shapes);
    const double midX = all.x + all.width / 2.0, midY = all.y + all.height / 2.0;
    const RectF canvas{float(kEulerCanvas.x), float(kEulerCanvas.y), float(kEulerCanvas.width), float(kEulerCanvas.height)};
    const Font font = SizedFont(kNameFontPx);
    TextMeasure measure(font);
    for (std::size_t k = 0; k < shapes.size(); ++k) {
        const EulerEllipse& e = shapes[k];
        double dx = e.x - midX, dy = e.y - midY;
        const double length = std::hypot(dx, dy);
        if (length < 1e-6 * std::max(1.0, double(all.width)))
            dx = 0, dy = -1;  // a shape in the middle is named above
        else
            dx /= length, dy /= length;
        const std::u16string name = FitWithEllipsis(Utf16(plot.setNames[k]), font, kMaxNameWidth);
        const float width = float(measure.width(name)) + 4;

        constexpr double kDiagonal = 0.7071067811865476;
        const double directions[][2] = {{dx, dy}, {0, -1}, {0, 1}, {-1, 0}, {1, 0},
                                        {-kDiagonal, -kDiagonal}, {kDiagonal, -kDiagonal}, {-kDiagonal, kDiagonal},
                                        {kDiagonal, kDiagonal}};
        NamePlace best;
        float bestCost = 0;
        for (std::size_t d = 0; d < std::size(directions); ++d) {
            const NamePlace place = NameBeside(e, directions[d][0], directions[d][1], width, nameLine);
            float cost = 4 * (place.box.width * place.box.height - OverlapArea(place.box, canvas));
            cost += 4 * OverlapArea(place.box, layout.fitNoteBox) + 4 * OverlapArea(place.box, layout.hiddenNoteBox);
            for (const RectF& other : layout.nameBoxes)
                cost += 4 * OverlapArea(place.box, other);
            for (const EulerLabel& label : layout.labels)
                cost += 4 * OverlapArea(place.box, label.box);
            for (std::size_t j = 0; j < shapes.size(); ++j)
                if (j != k)
                    cost += OverlapArea(place.box, EllipseBox(shapes[j]));
            if (d == 0 || cost < bestCost)
                best = place, bestCost = cost;
        }
        RectF& box = best.box;
        box.x = std::clamp(box.x, canvas.x + 2, std::max(canvas.x + 2, canvas.x + canvas.width - 2 - box.width));
        box.y = std::clamp(box.y, canvas.y + 2, std::max(canvas.y + 2, canvas.y + canvas.height - 2 - box.height));
        layout.names.push_back(name);
        layout.nameBoxes.push_back(box);
        layout.nameAligns.push_back(best.align);
    }
}

std::u16string LabelText(const EulerPlot& plot, int mask, int displayMode)
{
    const int position = RegionStoragePosition(plot.setCount, mask);
    switch (displayMode) {
    case DisplayTotalNumber:
        return DecimalLabel(plot.counts[static_cast<std::size_t>(mask)]);
    case DisplaySequenceNumber:
        return DecimalLabel(position);
    case DisplayText: {
        if (!plot.regions || position < 0 || position >= kRegionSlots)
            return {};
        const std::string& text = plot.regions->texts[static_cast<std::size_t>(position)];
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
    }
    default:
        return {};
    }
}

}  // namespace

EulerPlot MakeEulerPlot(std::vector<std::string> setNames, std::vector<int> setTotals, std::vector<int> countsByMask,
                        EulerShape shape)
{
    EulerPlot plot;
    plot.setCount = static_cast<int>(setNames.size());
    plot.setNames = std::move(setNames);
    plot.setTotals = std::move(setTotals);
    plot.counts = std::move(countsByMask);
    plot.counts.resize(std::size_t{1} << plot.setCount, 0);
    if (plot.setCount < 1 || plot.setCount > kMaxSets)
        return plot;
    const std::vector<double> counts(plot.counts.begin(), plot.counts.end());
    plot.fit = FitEuler(counts, plot.setCount, shape);
    return plot;
}

EulerPlot EulerPlotOf(std::shared_ptr<const TallyResult> regions, EulerFit fit)
{
    const TallyResult& tally = *regions;
    EulerPlot plot;
    plot.setCount = tally.tooManySets ? 0 : tally.setCount;
    for (int j = 0; j < plot.setCount; ++j) {
        plot.setNames.push_back(tally.sets[static_cast<std::size_t>(j)].header);
        plot.setTotals.push_back(tally.sets[static_cast<std::size_t>(j)].total);
    }
    plot.counts = CountsByMask(tally);
    plot.fit = std::move(fit);
    plot.regions = std::move(regions);
    return plot;
}

std::u16string FitNote(const EulerFit& fit)
{
    return u"diagError " + Figure(fit.diagError) + u"   stress " + Figure(fit.stress);
}

std::u16string HiddenRegionsNote(const EulerPlot& plot, const std::vector<double>& areas)
{
    std::u16string hidden, empty;
    for (int mask = 1; mask < (1 << plot.setCount); ++mask) {
        const int count = plot.counts[static_cast<std::size_t>(mask)];
        const double area = static_cast<std::size_t>(mask) < areas.size() ? areas[static_cast<std::size_t>(mask)] : 0;
        const std::u16string name = Utf16(RegionSetNames(static_cast<std::uint64_t>(mask), plot.setNames));
        if (count > 0 && !Visible(area))
            hidden += (hidden.empty() ? u"Not shown: " : u", ") + name + u" (" + ItemsPhrase(count) + u")";
        else if (count == 0 && Visible(area))
            empty += (empty.empty() ? u"Drawn without items: " : u", ") + name;
    }
    if (!hidden.empty() && !empty.empty())
        return hidden + u"\n" + empty;
    return hidden + empty;
}

Argb RegionFillColor(int mask, Palette palette)
{
    double r = 0, g = 0, b = 0;
    const int sets = std::popcount(static_cast<unsigned>(mask));
    for (int j = 0; j < kMaxSets; ++j) {
        if (!(mask >> j & 1))
            continue;
        const Argb c = SetColor(palette, j);
        r += (c >> 16 & 0xFF), g += (c >> 8 & 0xFF), b += (c & 0xFF);
    }
    if (sets == 0)
        return kWhite;
    const auto light = [sets](double sum) {
        const double mean = sum / sets;
        return static_cast<Argb>(std::lround(mean + (255 - mean) * kLighten));
    };
    return 0xFF000000u | light(r) << 16 | light(g) << 8 | light(b);
}

EulerLayout LayOutEulerPlot(const EulerPlot& plot, bool showSetNames)
{
    EulerLayout layout;
    layout.canvas = kEulerCanvas;
    if (plot.setCount < 1 || plot.fit.shapes.empty())
        return layout;

    const Font noteFont = SizedFont(kNoteFontPx, FontStyleRegular);
    const float noteLine = std::ceil(TextMeasure(noteFont).lineSpacing());
    const Font nameFont = SizedFont(kNameFontPx);
    const float nameLine = std::ceil(TextMeasure(nameFont).lineSpacing());
    float nameWidth = 0;
    if (!showSetNames) {
        TextMeasure measure(nameFont);
        for (const std::string& name : plot.setNames)
            nameWidth = std::max(nameWidth, float(measure.width(FitWithEllipsis(Utf16(name), nameFont, kMaxNameWidth))) + 4);
    }

    // The notes' band at the bottom holds the fit's figures and two lines
    // for the regions it could not show, whether or not there are any, so
    // that the shapes keep their place when the note changes.
    const float left = float(kEulerCanvas.x) + kMargin;
    const float width = float(kEulerCanvas.width) - 2 * kMargin;
    const float bottom = float(kEulerCanvas.y + kEulerCanvas.height) - kMargin;
    const float notesTop = bottom - 3 * noteLine;
    layout.fitNoteBox = RectF{left, notesTop, width, noteLine};
    layout.hiddenNoteBox = RectF{left, notesTop + noteLine, width, 2 * noteLine};

    const RectF frame = ShapesFrame(plot, showSetNames, notesTop, nameWidth, nameLine);
    layout.geometry = LayOutEulerGeometry(plot.fit, frame);
    layout.fitNote = FitNote(plot.fit);
    // Each kind of hidden region keeps to its own line, cut with an ellipsis
    // when long, so that neither pushes the other out of the band.
    std::u16string hidden = HiddenRegionsNote(plot, layout.geometry.areas);
    while (!hidden.empty()) {
        const std::size_t end = hidden.find(u'\n');
        const std::u16string line = hidden.substr(0, end);
        layout.hiddenNote += (layout.hiddenNote.empty() ? u"" : u"\n") + FitWithEllipsis(line, noteFont, width - 4);
        hidden = end == std::u16string::npos ? std::u16string() : hidden.substr(end + 1);
    }

    // Regions with items that can be seen are labelled; one set tallies no
    // regions, so its region has no label, as in the diagram.
    for (const EulerRegionShape& region : layout.geometry.regions) {
        const auto mask = static_cast<std::size_t>(region.mask);
        if (plot.setCount < 2 || !Visible(layout.geometry.areas[mask]) || plot.counts[mask] == 0)
            continue;
        const float fontPx = std::clamp(std::floor(region.labelRadius), kMinLabelFontPx, LabelFont().sizePx);
        layout.labels.push_back(EulerLabel{region.mask, LabelSquare(region), fontPx});
    }
    if (!showSetNames)
        PlaceNames(plot, layout, nameLine);
    return layout;
}

void DrawEulerPlot(Graphics& graphics, const EulerPlot& plot, const EulerLayout& layout, const Settings& settings)
{
    const int displayMode = settings.displayMode;
    if (plot.setCount < 1)
        return;
    graphics.setSmoothingMode(SmoothingMode::HighQuality);
    graphics.fillRectangle(kWhite, layout.canvas);
    for (const EulerRegionShape& region : layout.geometry.regions)
        for (const std::vector<PointF>& ring : region.rings)
            graphics.fillPolygon(RegionFillColor(region.mask, settings.palette), ring);
    for (std::size_t k = 0; k < layout.geometry.shapes.size(); ++k)
        graphics.drawBeziers(Pen{SetColor(settings.palette, static_cast<int>(k)), kEulerOutlineWidth},
                             EllipseCurve(layout.geometry.shapes[k]));

    for (const EulerLabel& label : layout.labels) {
        const std::u16string text = LabelText(plot, label.mask, displayMode);
        if (text.empty())
            continue;
        const Font font = SizedFont(label.fontPx);
        RectF box = label.box;
        const float cx = box.x + box.width / 2, cy = box.y + box.height / 2;
        if (displayMode == DisplayText) {
            // Lines of items are wider than high: the rectangle of twice the
            // height inside the region's largest circle holds more of them.
            const float radius = box.width / std::numbers::sqrt2_v<float>;
            const float width = 4 * radius / std::sqrt(5.0f), height = width / 2;
            box = RectF{cx - width / 2, cy - height / 2, width, height};
        } else {
            // Numbers are never cut: a small region's number may reach past it.
            const float needed = float(TextMeasure(font).width(text)) + 4;
            const float line = std::ceil(TextMeasure(font).lineSpacing());
            box.width = std::max(box.width, needed);
            box.height = std::max(box.height, line);
            box.x = cx - box.width / 2, box.y = cy - box.height / 2;
        }
        graphics.drawString(text, font, box, LabelFormat(), kLabelColor);
    }

    if (settings.showSetNames) {
        DrawSetLegend(&graphics, plot.setNames, plot.setTotals, settings.countLanguage, settings.palette);
    } else {
        const Font nameFont = SizedFont(kNameFontPx);
        for (std::size_t k = 0; k < layout.names.size(); ++k)
            graphics.drawString(layout.names[k], nameFont, layout.nameBoxes[k],
                                StringFormat{0, layout.nameAligns[k], StringAlignment::Center}, kLabelColor);
    }
    const Font noteFont = SizedFont(kNoteFontPx, FontStyleRegular);
    const StringFormat noteFormat{0, StringAlignment::Near, StringAlignment::Near};
    graphics.drawString(layout.fitNote, noteFont, layout.fitNoteBox, noteFormat, kNoteColor);
    if (!layout.hiddenNote.empty())
        graphics.drawString(layout.hiddenNote, noteFont, layout.hiddenNoteBox, noteFormat, kNoteColor);
}

void DrawEulerPlot(Graphics& graphics, const EulerPlot& plot, const Settings& settings)
{
    if (plot.setCount >= 1)
        DrawEulerPlot(graphics, plot, LayOutEulerPlot(plot, settings.showSetNames), settings);
}

Metafile RecordEulerMetafile(const EulerPlot& plot, const EulerLayout& layout, const Settings& settings)
{
    if (plot.setCount < 1)
        return {};
    MetafileRecorder recorder;
    Graphics graphics(recorder);
    DrawEulerPlot(graphics, plot, layout, settings);
    return recorder.finish();
}

Metafile RecordEulerMetafile(const EulerPlot& plot, const Settings& settings)
{
    return plot.setCount < 1 ? Metafile() : RecordEulerMetafile(plot, LayOutEulerPlot(plot, settings.showSetNames), settings);
}

}  // namespace quorv
