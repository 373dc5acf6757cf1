/*
 * Checks how argument lists become options or a refusal, by tables of cases run through
 * ParseCommandLine. An accepted row must yield options, which go to that row's own check function;
 * a refused row must yield no options and a non-empty error. Some accepted rows also pass their
 * options through SettingsOf, to see that the choices arrive in the settings. The last test
 * searches the usage text for each option in a list. The workbooks and outputs named in the rows
 * are not created here, so parsing has to succeed on the names alone.
 */
#include "app/command_line.h"

#include "model/settings.h"

#include <gtest/gtest.h>

namespace quorv {
namespace {

// One row of the accepted table: the arguments to parse and the function that examines the result.
// The name labels failures through SCOPED_TRACE.
struct Accepted {
    const char* name;
    // The arguments without the program's name, so an empty list stands for a start with no
    // arguments.
    std::vector<std::string> args;
    // A plain function pointer, to which only lambdas without captures convert: a check sees
    // nothing but the options it is handed. A fatal ASSERT in a check would leave that check
    // alone, not the test.
    void (*check)(const CommandLineOptions&);
};

// Each row is parsed afresh, so rows share no state and can be added in any order. Rows that name
// a default show that its word is accepted; the rows with other values show that the choice is
// stored.
TEST(CommandLineParse, AcceptsTheDocumentedForms)
{
    const Accepted cases[] = {
        {"nothing opens an empty window", {},
         [](const CommandLineOptions& o) {
             EXPECT_FALSE(o.headless());
             EXPECT_FALSE(o.upset);
             // No workbook is fine for the window, but an output without one is refused: see
             // "output without a workbook" in the table below.
             EXPECT_TRUE(o.workbook.empty());
             EXPECT_EQ(o.displayMode, DisplayTotalNumber);
             // Zero can stand for "not given" because --background 0 is itself refused as a usage
             // error.
             EXPECT_EQ(o.background, 0) << "no statistics unless asked for";
             EXPECT_TRUE(o.upperCaseItems);
             EXPECT_TRUE(o.stripBlanks);
             EXPECT_EQ(o.upsetChoices, UpSetChoices{}) << "40 bars by size, rows in file order";
             EXPECT_EQ(o.palette, Palette::Standard);
             EXPECT_TRUE(o.title.empty());
         }},
        {"a background for the JSON and the listing", {"--background", "20000", "--json", "-", "--listing", "l.xlsx", "w.csv"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.background, 20000); }},
        {"a background beyond the int range", {"-background", "3000000000", "--listing", "l.xlsx", "w.csv"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.background, 3000000000LL); }},
        {"a workbook alone opens the window", {"sets.xlsx"},
         [](const CommandLineOptions& o) {
             // A workbook by itself asks for no output, and it is an output option that makes a
             // run headless.
             EXPECT_FALSE(o.headless());
             EXPECT_EQ(o.workbook, "sets.xlsx");
         }},
        {"every output and mode", {"--mode", "text", "--emf", "a.emf", "--png", "a.png", "--width", "700", "--svg",
                                   "a.svg", "--pdf", "a.pdf", "--pptx", "a.pptx", "--listing", "l.xlsx", "--json", "-",
                                   "w.ods"},
         [](const CommandLineOptions& o) {
             EXPECT_TRUE(o.headless());
             EXPECT_EQ(o.displayMode, DisplayText);
             EXPECT_EQ(o.emfPath, "a.emf");
             EXPECT_EQ(o.pngPath, "a.png");
             // The width is a number by now, not text. It is accepted here because --png is also
             // given; beside --emf alone it is refused.
             EXPECT_EQ(o.pngWidth, 700);
             EXPECT_EQ(o.svgPath, "a.svg");
             EXPECT_EQ(o.pdfPath, "a.pdf");
             EXPECT_EQ(o.pptxPath, "a.pptx");
             EXPECT_EQ(o.listingPath, "l.xlsx");
             // The dash is kept as the path. Its meaning, standard output, is applied when the run
             // writes its JSON.
             EXPECT_EQ(o.jsonPath, "-");
             EXPECT_EQ(o.workbook, "w.ods");
         }},
        {"equals form and sequence mode", {"--mode=sequence", "--json=out.json", "w.csv"},
         [](const CommandLineOptions& o) {
             // An option's value may follow an equals sign or be the next argument;
             // "--mode=sequence" must give the same as "--mode" "sequence".
             EXPECT_EQ(o.displayMode, DisplaySequenceNumber);
             EXPECT_EQ(o.jsonPath, "out.json");
         }},
        {"matching switches off", {"--no-upper-case", "--keep-blanks", "--emf", "x.emf", "w.xls"},
         [](const CommandLineOptions& o) {
             // Both switches turn off a default that is on. With upper-casing off, "item" and
             // "ITEM" count as two items; with blanks kept, so do "to go" and "togo".
             EXPECT_FALSE(o.upperCaseItems);
             EXPECT_FALSE(o.stripBlanks);
             EXPECT_FALSE(o.legend);
         }},
        {"legend for the files", {"--legend", "--png", "x.png", "w.xlsx"},
         [](const CommandLineOptions& o) {
             EXPECT_TRUE(o.legend);
             // It is --png that makes this run headless; the next row gives the legend without an
             // output and stays in the window.
             EXPECT_TRUE(o.headless());
         }},
        {"legend in the window", {"-legend", "w.xlsx"},
         [](const CommandLineOptions& o) {
             // One dash serves as well as two.
             EXPECT_TRUE(o.legend);
             EXPECT_FALSE(o.headless());
             EXPECT_FALSE(o.fitLabels);
         }},
        {"fitted labels, for the files or the window", {"--fit-labels", "w.xlsx"},
         [](const CommandLineOptions& o) {
             EXPECT_TRUE(o.fitLabels);
             EXPECT_FALSE(o.legend);
             EXPECT_FALSE(o.headless());
         }},
        {"help needs no workbook", {"--help", "--png", "x.png"},
         [](const CommandLineOptions& o) { EXPECT_TRUE(o.help); }},
        {"version", {"--version"}, [](const CommandLineOptions& o) { EXPECT_TRUE(o.version); }},
        {"the UpSet plot, off unless asked for", {"--upset", "--json", "-", "w.csv"},
         [](const CommandLineOptions& o) {
             EXPECT_TRUE(o.upset);
             EXPECT_TRUE(o.headless());
         }},
        {"the UpSet view in the window", {"--upset", "w.csv"},
         [](const CommandLineOptions& o) {
             EXPECT_TRUE(o.upset);
             EXPECT_FALSE(o.headless());
         }},
        // The plot has no region labels; the mode still holds for the diagram
        // when the window's view is switched back, and scripts need not drop it.
        {"a mode beside the plot", {"--upset", "--mode", "text", "w.csv"},
         [](const CommandLineOptions& o) {
             EXPECT_TRUE(o.upset);
             EXPECT_EQ(o.displayMode, DisplayText);
         }},
        {"the Euler view with ellipses, off unless asked for", {"--euler", "--json", "-", "w.csv"},
         [](const CommandLineOptions& o) {
             EXPECT_TRUE(o.euler);
             EXPECT_FALSE(o.upset);
             EXPECT_FALSE(o.eulerCirclesOnly);
             EXPECT_TRUE(o.headless());
         }},
        {"the Euler view of circles in the window", {"--euler", "--euler-shape", "circle", "w.csv"},
         [](const CommandLineOptions& o) {
             EXPECT_TRUE(o.euler);
             // The shape is stored as a yes or no: "circle" sets it, while "ellipse" and no shape
             // at all both leave it false.
             EXPECT_TRUE(o.eulerCirclesOnly);
             EXPECT_FALSE(o.headless());
         }},
        {"ellipses named", {"--euler-shape=ellipse", "--euler", "--png", "e.png", "w.csv"},
         [](const CommandLineOptions& o) {
             EXPECT_TRUE(o.euler);
             // The shape comes before --euler here, yet a shape without --euler is refused.
             // Whether the two go together can thus be judged only after the whole line is read,
             // not as each option is met.
             EXPECT_FALSE(o.eulerCirclesOnly);
         }},
        {"the plot's order, rows, every bar and the empty combinations",
         {"--upset", "--upset-sort", "degree", "--upset-sets", "size", "--upset-bars", "all", "--upset-empty", "--png",
          "u.png", "w.csv"},
         [](const CommandLineOptions& o) {
             // In order: how the bars are sorted, how the rows are ordered, the number of bars,
             // and whether empty combinations are shown. The word "all" becomes kAllUpSetBars.
             EXPECT_EQ(o.upsetChoices, (UpSetChoices{UpSetSort::Degree, UpSetRows::Size, kAllUpSetBars, true}));
             // A choice that SettingsOf failed to copy would be accepted on the command line and
             // then lost from the settings.
             EXPECT_EQ(SettingsOf(o).upset, o.upsetChoices);
         }},
        {"bars by the sets they hold, a hundred of them, in the window", {"--upset", "--upset-sort=sets", "--upset-bars=100", "w.csv"},
         [](const CommandLineOptions& o) {
             EXPECT_EQ(o.upsetChoices, (UpSetChoices{UpSetSort::Sets, UpSetRows::File, 100, false}));
             EXPECT_FALSE(o.headless());
         }},
        {"the defaults named", {"--upset", "--upset-sort", "size", "--upset-sets", "file", "--upset-bars", "40", "w.csv"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.upsetChoices, UpSetChoices{}); }},
        {"the plot's axes and a colour for every set", {"--upset", "--upset-axes", "--upset-colours", "w.csv"},
         [](const CommandLineOptions& o) {
             EXPECT_TRUE(o.upsetChoices.axes);
             EXPECT_TRUE(o.upsetChoices.everySetColoured);
             // The two switches leave the choices beside them at their defaults.
             EXPECT_EQ(o.upsetChoices.sort, UpSetSort::Size);
             EXPECT_TRUE(SettingsOf(o).upset.axes);
         }},
        {"palette and title for any view", {"--palette", "okabe-ito", "--title", "Screens A to C", "--euler", "--svg", "e.svg", "w.csv"},
         [](const CommandLineOptions& o) {
             EXPECT_EQ(o.palette, Palette::OkabeIto);
             // The title is a single argument, so its blanks belong to it and must survive.
             EXPECT_EQ(o.title, "Screens A to C");
             EXPECT_EQ(SettingsOf(o).palette, Palette::OkabeIto);
             EXPECT_EQ(SettingsOf(o).title, "Screens A to C");
         }},
        {"the standard palette named", {"--palette=standard", "--title=Ü ∩ ß", "w.csv"},
         [](const CommandLineOptions& o) {
             EXPECT_EQ(o.palette, Palette::Standard);
             // Characters outside ASCII must come through unchanged.
             EXPECT_EQ(o.title, "Ü ∩ ß");
         }},
        {"a workbook named like an option after --", {"--emf", "x.emf", "--", "--odd.xlsx"},
         [](const CommandLineOptions& o) { EXPECT_EQ(o.workbook, "--odd.xlsx"); }},
        {"the names row and a shape for the files", {"--names-row", "--input-shape", "counts", "--json", "-", "c.csv"},
         [](const CommandLineOptions& o) {
             // Allowed because --json makes the run headless; the same switch for the window is
             // refused.
             EXPECT_TRUE(o.namesRow);
             EXPECT_EQ(o.inputShape, InputShape::Counts);
             EXPECT_EQ(o.files, std::vector<std::string>{"c.csv"});
         }},
        {"several text lists, the first also the workbook", {"--upset", "--json", "-", "a.txt", "b.txt", "c.txt"},
         [](const CommandLineOptions& o) {
             // The order given is kept. Several files need an output option, as two workbooks for
             // the window are refused, and they cannot be combined with the "pairs" shape.
             EXPECT_EQ(o.files, (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
             EXPECT_EQ(o.workbook, "a.txt");
             EXPECT_FALSE(o.namesRow);
             // The shape is optional: empty means that none was named, which differs from naming
             // one.
             EXPECT_FALSE(o.inputShape);
         }},
    };
    for (const Accepted& c : cases) {
        // Adds the row's name to failures raised inside the check function too, which has no
        // access to it.
        SCOPED_TRACE(c.name);
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        // Must come before the options are dereferenced below. Being fatal, it ends the test at
        // the first refused row, and the parser's error is printed with it.
        ASSERT_TRUE(parsed.options) << parsed.error;
        c.check(*parsed.options);
    }
}

// Only the presence of a reason is tested, not its wording. A new row should therefore be valid
// apart from the one mistake it is about, or it may pass for another reason: "width zero" names
// --png so that a missing --png is not what refuses it.
TEST(CommandLineParse, RefusesUsageErrorsWithAReason)
{
    // Numbers too large must be refused, not wrapped round: 99999999999999999999 is beyond a
    // 64-bit integer, whereas a background of 3000000000, beyond a 32-bit int, is accepted above.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"unknown option", {"--colour", "w.xlsx"}},
        {"unknown mode", {"--mode", "counts", "--emf", "a.emf", "w.xlsx"}},
        {"option without its value", {"w.xlsx", "--emf"}},
        {"empty value", {"--emf=", "w.xlsx"}},
        {"output without a workbook", {"--png", "a.png"}},
        {"two workbooks for the window", {"one.xlsx", "two.xlsx"}},
        {"the names row in the window", {"--names-row", "w.xlsx"}},
        {"a shape for the window", {"--input-shape", "matrix", "w.xlsx"}},
        {"an unknown input shape", {"--input-shape", "table", "--json", "-", "w.xlsx"}},
        {"several files in another shape than lists", {"--input-shape", "pairs", "--json", "-", "a.txt", "b.txt"}},
        {"width without png", {"--width", "800", "--emf", "a.emf", "w.xlsx"}},
        {"width not a number", {"--png", "a.png", "--width", "wide", "w.xlsx"}},
        {"width with a unit", {"--png", "a.png", "--width", "800px", "w.xlsx"}},
        {"width zero", {"--png", "a.png", "--width", "0", "w.xlsx"}},
        {"width negative", {"--png", "a.png", "--width", "-5", "w.xlsx"}},
        {"width absurd", {"--png", "a.png", "--width", "99999999999", "w.xlsx"}},
        {"output given twice", {"--emf", "a.emf", "--emf", "b.emf", "w.xlsx"}},
        {"two views at once", {"--euler", "--upset", "--png", "a.png", "w.xlsx"}},
        {"a shape without the Euler view", {"--euler-shape", "circle", "--png", "a.png", "w.xlsx"}},
        {"an unknown shape", {"--euler", "--euler-shape", "square", "--png", "a.png", "w.xlsx"}},
        {"a shape given twice", {"--euler", "--euler-shape", "circle", "--euler-shape", "ellipse", "w.xlsx"}},
        {"background zero", {"--background", "0", "--json", "-", "w.xlsx"}},
        {"background negative", {"--background", "-20000", "--json", "-", "w.xlsx"}},
        {"background not a number", {"--background", "genome", "--json", "-", "w.xlsx"}},
        {"background not whole", {"--background", "2.5e4", "--json", "-", "w.xlsx"}},
        {"background beyond any count", {"--background", "99999999999999999999", "--json", "-", "w.xlsx"}},
        {"background without JSON or listing", {"--background", "20000", "--png", "a.png", "w.xlsx"}},
        {"background with the UpSet plot", {"--background", "20000", "--upset", "--json", "-", "w.xlsx"}},
        {"background given twice", {"--background", "5", "--background", "6", "--json", "-", "w.xlsx"}},
        {"a bar order without the plot", {"--upset-sort", "degree", "--png", "a.png", "w.xlsx"}},
        {"a row order without the plot", {"--euler", "--upset-sets", "size", "w.xlsx"}},
        {"bars without the plot", {"--upset-bars", "all", "w.xlsx"}},
        {"empty combinations without the plot", {"--upset-empty", "--json", "-", "w.xlsx"}},
        {"axes without the plot", {"--euler", "--upset-axes", "w.xlsx"}},
        {"every set coloured without the plot", {"--upset-colours", "--png", "a.png", "w.xlsx"}},
        {"an unknown bar order", {"--upset", "--upset-sort", "random", "w.xlsx"}},
        {"an unknown row order", {"--upset", "--upset-sets", "name", "w.xlsx"}},
        {"bars zero", {"--upset", "--upset-bars", "0", "w.xlsx"}},
        {"bars not a number", {"--upset", "--upset-bars", "many", "w.xlsx"}},
        {"bars absurd", {"--upset", "--upset-bars", "100001", "w.xlsx"}},
        {"bars given twice", {"--upset", "--upset-bars", "20", "--upset-bars", "all", "w.xlsx"}},
        {"an unknown palette", {"--palette", "viridis", "w.xlsx"}},
        {"an empty title", {"--title=", "--png", "a.png", "w.xlsx"}},
        {"a title given twice", {"--title", "A", "--title", "B", "w.xlsx"}},
    };
    for (const auto& [name, args] : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(args);
        // Not fatal, unlike the check in the test above, so one run reports every row that is
        // wrongly accepted.
        EXPECT_FALSE(parsed.options) << name;
        EXPECT_FALSE(parsed.error.empty()) << name;
    }
}

TEST(CommandLineParse, UsageNamesEveryOption)
{
    const std::string usage = UsageText();
    // This list is kept by hand: a new option is covered once it is added here.
    for (const char* option : {"--mode", "--emf", "--png", "--width", "--svg", "--pdf", "--pptx", "--listing", "--json",
                               "--background", "--no-upper-case", "--keep-blanks", "--legend", "--fit-labels",
                               "--upset", "--euler", "--euler-shape", "--names-row", "--input-shape", "--upset-sort", "--upset-sets", "--upset-bars",
                               "--upset-empty", "--upset-axes", "--upset-colours", "--palette", "--title", "--help",
                               "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace quorv
