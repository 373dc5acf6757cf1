#include "render/euler/euler_plot.h"

#include "model/set_model.h"
#include "model/set_names.h"
#include "model/settings.h"
#include "platform/metafile/metafile_recorder.h"
#include "render/label_style.h"
#include "render/set_legend.h"
#include "render/set_colors.h"
#include "render/upset/upset_layout.h"
#include "surface/text_layout.h"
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
constexpr float kNoteFontPx = 16;
// The items of the "Text" mode may shrink below the numbers' smallest size:
// a region shows what of them fits.
constexpr float kMinTextFontPx = 10;
constexpr int kUsualNoteLines = 2;  // kept for the hidden regions' note, whether used or not
constexpr Argb kLeaderColor = 0xFF404040;
// Kept free above the notes, so that they never run into a shape.
constexpr float kNotesGap = 10;
// Lightening towards white: 60 % keeps every mix of the outline colours
// above 7:1 contrast with black.
constexpr double kLighten = 0.6;

std::u16string Utf16(const std::string& utf8)
{
    return QString::fromStdString(utf8).toStdU16String();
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

// One kind of region the note names: its lead words and the regions.
struct NoteLine {
    std::u16string lead;
    std::vector<std::u16string> regions;
};

// "Not shown: " for regions with items and no visible area, then "Drawn
// without items: " for visible regions of no item; a kind without regions
// is left out.
std::vector<NoteLine> HiddenRegionLines(const EulerPlot& plot, const std::vector<double>& areas)
{
    NoteLine hidden{u"Not shown: ", {}}, empty{u"Drawn without items: ", {}};
    for (int mask = 1; mask < (1 << plot.setCount); ++mask) {
        const int count = plot.counts[static_cast<std::size_t>(mask)];
        const double area = static_cast<std::size_t>(mask) < areas.size() ? areas[static_cast<std::size_t>(mask)] : 0;
        const std::u16string name = Utf16(RegionSetNames(static_cast<std::uint64_t>(mask), plot.setNames));
        if (count > 0 && !Visible(area))
            hidden.regions.push_back(name + u" (" + ItemsPhrase(count) + u")");
        else if (count == 0 && Visible(area))
            empty.regions.push_back(name);
    }
    std::vector<NoteLine> lines;
    for (NoteLine* line : {&hidden, &empty})
        if (!line->regions.empty()) lines.push_back(std::move(*line));
    return lines;
}

// The note with each kind on lines of its own, broken between regions so
// that each line keeps within `width` (a region too long for a line alone
// is broken between words when drawn).
std::u16string WrappedNote(const std::vector<NoteLine>& lines, const Font& font, float width)
{
    TextMeasure measure(font);
    std::u16string note;
    for (const NoteLine& line : lines) {
        std::u16string current = line.lead;
        for (std::size_t i = 0; i < line.regions.size(); ++i) {
            const std::u16string piece = line.regions[i] + (i + 1 < line.regions.size() ? u"," : u"");
            if (current != line.lead && measure.width(current + u" " + piece) > width) {
                note += (note.empty() ? u"" : u"\n") + current;
                current = piece;
            } else {
                current += (current == line.lead ? u"" : u" ") + piece;
            }
        }
        note += (note.empty() ? u"" : u"\n") + current;
    }
    return note;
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
    std::u16string note;
    for (const NoteLine& line : HiddenRegionLines(plot, areas)) {
        note += note.empty() ? line.lead : u"\n" + line.lead;
        for (std::size_t i = 0; i < line.regions.size(); ++i) note += (i ? u", " : u"") + line.regions[i];
    }
    return note;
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

EulerLayout LayOutEulerPlot(const EulerPlot& plot, const Settings& settings)
{
    const bool showSetNames = settings.showSetNames;
    EulerLayout layout;
    layout.canvas = kEulerCanvas;
    if (plot.setCount < 1 || plot.fit.shapes.empty())
        return layout;

    const Font noteFont = LabelFont(kNoteFontPx, FontStyleRegular);
    const float noteLine = std::ceil(TextMeasure(noteFont).lineSpacing());
    const Font nameFont = LabelFont(kEulerNameFontPx);
    const float nameLine = std::ceil(TextMeasure(nameFont).lineSpacing());
    std::vector<std::u16string> names;
    float nameWidth = 0;
    if (!showSetNames) {
        TextMeasure measure(nameFont);
        for (const std::string& name : plot.setNames) {
            names.push_back(FitWithEllipsis(Utf16(name), nameFont, kMaxNameWidth));
            nameWidth = std::max(nameWidth, float(measure.width(names.back())) + 4);
        }
    }

    // The notes' band at the bottom holds the fit's figures and two lines
    // for the regions it could not show, whether or not there are any, so
    // that the shapes keep their place when the note changes.
    const float left = float(kEulerCanvas.x) + kMargin;
    const float width = float(kEulerCanvas.width) - 2 * kMargin;
    const float bottom = float(kEulerCanvas.y + kEulerCanvas.height) - kMargin;
    const float notesTop = bottom - (1 + kUsualNoteLines) * noteLine;
    layout.fitNoteBox = RectF{left, notesTop, width, noteLine};

    const RectF frame = ShapesFrame(plot, showSetNames, notesTop, nameWidth, nameLine);
    layout.geometry = LayOutEulerGeometry(plot.fit, frame);
    layout.fitNote = FitNote(plot.fit);
    // Every region the picture cannot show is named: a note longer than its
    // lines makes the picture taller.
    layout.hiddenNote = WrappedNote(HiddenRegionLines(plot, layout.geometry.areas), noteFont, width - 4);
    const StringFormat noteFormat{0, StringAlignment::Near, StringAlignment::Near};
    const int lines = layout.hiddenNote.empty() ? 0 : int(countLines(layout.hiddenNote, noteFont, width, noteFormat));
    const int more = std::max(lines - kUsualNoteLines, 0);
    layout.hiddenNoteBox = RectF{left, notesTop + noteLine, width, float(kUsualNoteLines + more) * noteLine};
    layout.canvas.height += int(std::ceil(float(more) * noteLine));

    // Regions with items that can be seen are labelled; one set tallies no
    // regions, so its region has no label, as in the diagram. Numbers find
    // their places with the names; the items of the "Text" mode fill the
    // rectangle of twice the height inside the region's largest circle.
    const bool numbers = settings.displayMode == DisplayTotalNumber || settings.displayMode == DisplaySequenceNumber;
    std::vector<EulerNumber> asked;
    std::vector<RectF> taken{layout.fitNoteBox, layout.hiddenNoteBox};
    if (showSetNames)
        taken.push_back(kLegendArea);
    for (const EulerRegionShape& region : layout.geometry.regions) {
        const auto mask = static_cast<std::size_t>(region.mask);
        if (plot.setCount < 2 || !Visible(layout.geometry.areas[mask]) || plot.counts[mask] == 0)
            continue;
        if (numbers) {
            asked.push_back({region.mask, LabelText(plot, region.mask, settings.displayMode)});
            continue;
        }
        const float fontPx = std::clamp(std::floor(region.labelRadius), kMinTextFontPx, LabelFont().sizePx);
        const RectF square = LabelSquare(region);
        const float cx = square.x + square.width / 2, cy = square.y + square.height / 2;
        const float radius = square.width / std::numbers::sqrt2_v<float>;
        const float boxWidth = 4 * radius / std::sqrt(5.0f), boxHeight = boxWidth / 2;
        const RectF box{cx - boxWidth / 2, cy - boxHeight / 2, boxWidth, boxHeight};
        layout.labels.push_back(EulerLabel{region.mask, box, fontPx, std::nullopt});
        taken.push_back(layout.labels.back().box);
    }
    const RectF canvas{float(kEulerCanvas.x), float(kEulerCanvas.y), float(kEulerCanvas.width), float(kEulerCanvas.height)};
    EulerTexts texts = PlaceEulerTexts(layout.geometry, asked, names, canvas, std::move(taken));
    if (numbers)
        layout.labels = std::move(texts.labels);
    layout.names = std::move(texts.names);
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

    // Leaders first, so that the texts at their ends lie over them.
    const Pen leaderPen{kLeaderColor, 1};
    auto drawLeader = [&](const std::optional<EulerLeader>& leader) {
        if (leader)
            graphics.drawLine(leaderPen, int(std::lround(leader->from.x)), int(std::lround(leader->from.y)),
                              int(std::lround(leader->to.x)), int(std::lround(leader->to.y)));
    };
    for (const EulerLabel& label : layout.labels)
        drawLeader(label.leader);
    if (!settings.showSetNames)
        for (const EulerName& name : layout.names)
            drawLeader(name.leader);

    for (const EulerLabel& label : layout.labels) {
        const std::u16string text = LabelText(plot, label.mask, displayMode);
        if (!text.empty())
            graphics.drawString(text, LabelFont(label.fontPx), label.box, LabelFormat(), kLabelColor);
    }

    if (settings.showSetNames) {
        DrawSetLegend(&graphics, plot.setNames, plot.setTotals, settings.countLanguage, settings.palette);
    } else {
        const Font nameFont = LabelFont(kEulerNameFontPx);
        for (const EulerName& name : layout.names)
            graphics.drawString(name.text, nameFont, name.box, StringFormat{0, name.align, StringAlignment::Center},
                                kLabelColor);
    }
    const Font noteFont = LabelFont(kNoteFontPx, FontStyleRegular);
    const StringFormat noteFormat{0, StringAlignment::Near, StringAlignment::Near};
    graphics.drawString(layout.fitNote, noteFont, layout.fitNoteBox, noteFormat, kNoteColor);
    if (!layout.hiddenNote.empty())
        graphics.drawString(layout.hiddenNote, noteFont, layout.hiddenNoteBox, noteFormat, kNoteColor);
}

void DrawEulerPlot(Graphics& graphics, const EulerPlot& plot, const Settings& settings)
{
    if (plot.setCount >= 1)
        DrawEulerPlot(graphics, plot, LayOutEulerPlot(plot, settings), settings);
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
    return plot.setCount < 1 ? Metafile() : RecordEulerMetafile(plot, LayOutEulerPlot(plot, settings), settings);
}

}  // namespace quorv
