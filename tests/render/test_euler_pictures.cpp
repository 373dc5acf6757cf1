// The words of our own pictures, read back from the SVG as a reader sees
// them: in the Euler view every count inside the region it counts (or on a
// leader line from it) at 9 points or more, no text over another, no set name
// over another set's shape, every region without area named under the
// picture; in the fixed diagram with its legend, no text over another.
#include "tests/render/euler_svg_check.h"

#include "model/euler_fit.h"
#include "model/set_tally.h"
#include "model/settings.h"
#include "platform/workbook/workbook_reader.h"
#include "render/diagram/diagram_recorder.h"
#include "render/euler/euler_plot.h"
#include "output/picture_files.h"
#include "tests/render/diagram_input.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace quorv {
namespace {

std::shared_ptr<const TallyResult> TallyOfWorkbook(const std::string& name)
{
    const WorkbookReadResult read = ReadWorkbookFile(std::string(QUORV_EXAMPLES) + "/" + name);
    if (!read.block) return nullptr;
    return std::make_shared<const TallyResult>(TallySets(*read.block, MatchSwitches{}));
}

struct PictureCase {
    std::string name;
    EulerPlot plot;
};

// Region counts of gene-list-like tallies: most regions small, many empty,
// so that some regions get no area and others only a sliver.
std::vector<int> RandomCounts(int setCount, std::mt19937_64& random)
{
    auto uniform = [&] { return static_cast<double>(random() >> 11) * 0x1.0p-53; };
    std::vector<int> counts(std::size_t{1} << setCount, 0);
    for (std::size_t m = 1; m < counts.size(); ++m) {
        const int sets = std::popcount(m);
        if (uniform() < 0.3 * (sets - 1)) continue;
        counts[m] = static_cast<int>(uniform() * 400 / (sets * sets));
    }
    return counts;
}

EulerPlot PlotOfCounts(const std::vector<std::string>& names, std::vector<int> counts, EulerShape shape)
{
    std::vector<int> totals(names.size(), 0);
    for (std::size_t m = 1; m < counts.size(); ++m)
        for (std::size_t k = 0; k < names.size(); ++k)
            if (m >> k & 1) totals[k] += counts[m];
    return MakeEulerPlot(names, totals, std::move(counts), shape);
}

std::vector<PictureCase> PictureCases()
{
    std::vector<PictureCase> cases;
    for (const EulerShape shape : {EulerShape::Ellipse, EulerShape::Circle}) {
        const std::string kind = shape == EulerShape::Circle ? ", circles" : "";
        for (const char* book : {"three-sets.xlsx", "six-sets.xlsx"})
            if (const auto tally = TallyOfWorkbook(book)) cases.push_back({book + kind, EulerPlotOf(tally, FitTallyEuler(*tally, shape))});
        const std::vector<std::string> letters{"Genes A", "Genes B", "Genes C", "Genes D", "Genes E", "Genes F"};
        const struct {
            const char* name;
            int sets;
            std::vector<int> counts;
        } tallies[] = {
            {"three overlapping", 3, {0, 120, 80, 30, 60, 10, 15, 5}},
            {"three chained", 3, {0, 40, 30, 10, 40, 0, 10, 0}},
            {"two inside a third", 3, {0, 50, 0, 20, 0, 30, 0, 0}},
            {"a tiny overlap", 2, {0, 5000, 4000, 1}},
            {"counts too wide for their regions", 3, {0, 100000, 90000, 1234, 80000, 2345, 3456, 99}},
        };
        for (const auto& t : tallies)
            cases.push_back({t.name + kind, PlotOfCounts({letters.begin(), letters.begin() + t.sets}, t.counts, shape)});
        std::mt19937_64 random(99);
        for (int sets = 2; sets <= 6; ++sets)
            cases.push_back({"random " + std::to_string(sets) + " sets" + kind,
                             PlotOfCounts({letters.begin(), letters.begin() + sets}, RandomCounts(sets, random), shape)});
        // Names long enough to meet each other and the shapes.
        cases.push_back({"long names" + kind,
                         PlotOfCounts({"Differentially expressed in liver", "Bound by the factor in ChIP", "Knock-out lethal",
                                       "Secreted", "Membrane"},
                                      RandomCounts(5, random), shape)});
    }
    return cases;
}

TEST(EulerPictures, CountsNamesAndNotesReadAsTheyShould)
{
    for (const PictureCase& c : PictureCases()) {
        for (const bool legend : {false, true}) {
            SCOPED_TRACE(c.name + (legend ? ", legend" : ""));
            const Settings settings = test::LookOf(DisplayTotalNumber, legend);
            const EulerLayout layout = LayOutEulerPlot(c.plot, settings);
            const QByteArray svg = EncodePictureSvg(RecordEulerMetafile(c.plot, layout, settings));
            ASSERT_FALSE(svg.isEmpty());
            std::vector<double> areas(c.plot.counts.size(), 0.0);
            for (std::size_t m = 1; m < areas.size() && m < layout.geometry.areas.size(); ++m) areas[m] = layout.geometry.areas[m];
            const test::EulerPictureCheck check =
                test::CheckEulerPicture(test::ReadSvgPicture(svg), {c.plot.setNames, c.plot.counts, areas});
            for (const std::string& problem : check.problems) ADD_FAILURE() << problem;
            EXPECT_EQ(check.countsInside + check.countsOnLeaders, check.counts);
            EXPECT_EQ(check.hiddenNamed, check.hidden);
        }
    }
}

// The check itself finds what it is for: a count moved off its region, a
// name moved into another shape, and a region without area that the note
// leaves out are all reported.
TEST(EulerPictures, TheCheckFindsMisplacedWords)
{
    const EulerPlot plot = PlotOfCounts({"Alpha", "Beta", "Gamma"}, {0, 120, 80, 30, 60, 10, 15, 5}, EulerShape::Ellipse);
    const Settings settings = test::LookOf(DisplayTotalNumber);
    const EulerLayout good = LayOutEulerPlot(plot, settings);
    const auto checkOf = [&](const EulerLayout& layout) {
        return test::CheckEulerPicture(test::ReadSvgPicture(EncodePictureSvg(RecordEulerMetafile(plot, layout, settings))),
                                       {plot.setNames, plot.counts, good.geometry.areas});
    };
    ASSERT_TRUE(checkOf(good).ok());

    EulerLayout moved = good;
    moved.labels[0].box = moved.labels[1].box;  // two counts in one place
    EXPECT_GE(checkOf(moved).overlaps, 1);
    EXPECT_FALSE(checkOf(moved).ok());

    EulerLayout named = good;
    const EulerEllipse& other = named.geometry.shapes[1];
    named.names[0].box.x = float(other.x) - named.names[0].box.width / 2;
    named.names[0].box.y = float(other.y) - named.names[0].box.height / 2;
    EXPECT_GT(checkOf(named).mostNameInside, 0.5);

    // A region of items with no area, named nowhere.
    std::vector<double> areas = good.geometry.areas;
    areas[5] = 0;
    EulerPlot hiding = plot;
    const test::EulerPictureCheck hidden = test::CheckEulerPicture(
        test::ReadSvgPicture(EncodePictureSvg(RecordEulerMetafile(hiding, good, settings))), {plot.setNames, plot.counts, areas});
    EXPECT_EQ(hidden.hidden, 1);
    EXPECT_EQ(hidden.hiddenNamed, 0);
}

// The fixed diagram keeps its legend in a corner no label reaches.
TEST(EulerPictures, TheDiagramsLegendMeetsNoLabel)
{
    for (const char* book : {"three-sets.xlsx", "six-sets.xlsx"}) {
        SCOPED_TRACE(book);
        const auto tally = TallyOfWorkbook(book);
        ASSERT_TRUE(tally);
        for (const int mode : {DisplayTotalNumber, DisplaySequenceNumber}) {
            const test::SvgPicture picture =
                test::ReadSvgPicture(EncodePictureSvg(RecordDiagramMetafile(*tally, test::LookOf(mode, true))));
            ASSERT_FALSE(picture.texts.empty());
            for (const auto& [i, j] : test::OverlappingTexts(picture))
                ADD_FAILURE() << "mode " << mode << ": \"" << QString::fromStdU16String(picture.texts[i].text).toStdString()
                              << "\" overlaps \"" << QString::fromStdU16String(picture.texts[j].text).toStdString() << "\"";
        }
    }
}

}  // namespace
}  // namespace quorv
