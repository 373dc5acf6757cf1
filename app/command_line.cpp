/*
 * Turns the program's arguments into checked options, and those options into the settings a
 * session and its view work from. ParseCommandLine lets Qt split the words, then applies rules Qt
 * doesn't know: values in range, options that exclude or need one another, and how many files may
 * be given. It stops at the first rule broken, so the caller gets either complete options or one
 * error text. SettingsOf then copies the choices that shape matching and drawing. Paths,
 * background and input shape stay in the options, from where RunHeadless takes them itself.
 */
#include "app/command_line.h"

#include "app/version.h"
#include "model/choice_names.h"
#include "model/settings.h"

#include <QCommandLineParser>
#include <QStringList>

#include <array>
#include <charconv>
#include <optional>

namespace quorv {

namespace {

// Pairs a word accepted after --mode with the value stored in CommandLineOptions::displayMode.
struct ModeName {
    const char* name;
    int mode;
};
// The words are matched exactly, so "Text" is refused. The error for an unknown mode and UsageText
// both spell these words out by hand, and a new row needs both changed.
constexpr std::array<ModeName, 3> kModeNames = {{
    {"total", DisplayTotalNumber},
    {"text", DisplayText},
    {"sequence", DisplaySequenceNumber},
}};

// No picture is ever this wide; the limit keeps a typo from asking for gigabytes.
constexpr int kMaxPngWidth = 20000;
// More bars than any screen or page shows; "all" is there for every one.
constexpr int kMaxUpSetBars = 100000;


// Converts Qt's UTF-16 text to UTF-8, the form in which options, paths and error messages are held
// here.
std::string Str(const QString& s)
{
    return s.toStdString();
}

}  // namespace

// ParseCommandLine relies on this to choose between the rules for a run that writes files and
// those for the window. "-" as the JSON path counts too, since it is not empty.
bool CommandLineOptions::headless() const
{
    // An output option missing from this list would be treated as a start of the window: its file
    // would not be asked for a workbook, and several lists would be refused.
    return !emfPath.empty() || !pngPath.empty() || !svgPath.empty() || !pdfPath.empty() || !pptxPath.empty() ||
           !listingPath.empty() ||
           !jsonPath.empty();
}

// Written by hand apart from the parser, whose options carry no descriptions. A changed option,
// default, limit or exit code has to be changed here as well.
std::string UsageText()
{
    // The pieces are joined by the compiler into one literal, so each line must bring its own
    // "\n".
    return "Usage: quorv [options] [WORKBOOK]\n"
           "       quorv [options] LIST LIST...\n"
           "Draws the overlap diagram of the sets in WORKBOOK (.xlsx, .xls, .ods, .csv, .tsv,\n"
           ".txt or .gmt; one column per set, the set's name in the top cell, up to six sets;\n"
           "with --upset an UpSet plot of up to 64 sets; with --euler areas that follow the\n"
           "counts). A membership matrix, item-set pairs, gene sets and combination counts\n"
           "are told from their content; several text files are lists, one set per file.\n"
           "With no output option the window opens with WORKBOOK loaded; with any output\n"
           "option nothing is shown and the files are written.\n"
           "\n"
           "Options:\n"
           "  --mode total|text|sequence  what the region labels show (default total)\n"
           "  --legend                    name the sets in the diagram, with their totals\n"
           "  --fit-labels                shrink each label until it fits its box, never\n"
           "                              breaking a number (text: \"+ N more\" when cut)\n"
           "  --emf FILE                  the recorded diagram (EMF+ dual metafile)\n"
           "  --png FILE                  the diagram as a PNG image\n"
           "  --width PIXELS              width of the PNG (default: the picture's own)\n"
           "  --svg FILE                  the diagram as SVG\n"
           "  --pdf FILE                  the diagram as a one-page PDF\n"
           "  --pptx FILE                 a presentation with the diagram on its one slide\n"
           "  --listing FILE              the listing workbook (.xlsx), one column per region;\n"
           "                              FILE.csv: every item, as item,region rows\n"
           "  --json FILE                 sets and regions as JSON (- for standard output)\n"
           "  --background N              test every overlap against chance: N items could\n"
           "                              have been in any set; --json gains \"statistics\" and\n"
           "                              --listing a \"Statistics\" sheet (observed, expected,\n"
           "                              fold, p, q)\n"
           "  --upset                     an UpSet plot of up to 64 sets instead of the diagram;\n"
           "                              --json and --listing then give the combinations;\n"
           "                              the plot always names its sets (--legend or not)\n"
           "  --euler                     the Euler view instead of the diagram: one ellipse per\n"
           "                              set, each region's area fitted to its count; --json\n"
           "                              adds the shapes, diagError, stress and each region's\n"
           "                              area, --listing each region's fitted share\n"
           "  --euler-shape ellipse|circle  the Euler view's shapes (default ellipse)\n"
           "  --names-row                 row 1 names the sets and holds no item (as other\n"
           "                              tools count)\n"
           "  --input-shape SHAPE         read the sets as SHAPE: columns, matrix, pairs, gmt,\n"
           "                              counts or lists (default: told from the content)\n"
           "  --upset-sort size|degree|sets  the order of the UpSet plot's bars: largest first\n"
           "                              (default), fewest sets first, or by the sets they\n"
           "                              hold, row by row; --json and --listing follow it\n"
           "  --upset-sets file|size      the order of the plot's rows: the workbook's\n"
           "                              (default) or largest set first\n"
           "  --upset-bars N|all          the bars drawn (default 40); a note counts the rest\n"
           "  --upset-empty               rank the combinations without items too, with fewer\n"
           "                              sets first (all of them up to 16 sets)\n"
           "  --upset-axes                the scales of intersection and set sizes, with titles\n"
           "  --upset-colours             a colour for every set (sets past the sixth are grey\n"
           "                              without it in the standard palette)\n"
           "  --palette standard|okabe-ito  the sets' colours in every view; okabe-ito is\n"
           "                              safe for colour-blind readers (default standard)\n"
           "  --title TEXT                a title above the picture, in every view\n"
           "  --no-upper-case             items differing only in case are different items\n"
           "  --keep-blanks               items differing only in spaces are different items\n"
           "  -h, --help                  this text\n"
           "  --version                   the program's version\n"
           "  -Embedding, -Automation     started by the session bus for an automation client\n"
           "Options may also be written with one dash (-png FILE).\n"
           "\n"
           "Examples:\n"
           "  quorv genes.xlsx\n"
           "  quorv --png venn.png --width 1400 genes.xlsx\n"
           "  quorv --mode text --emf venn.emf --listing regions.xlsx genes.csv\n"
           "  quorv --listing regions.csv genes.xlsx\n"
           "  quorv --json - genes.ods | jq '.regions'\n"
           "  quorv --background 20000 --json - genes.xlsx | jq '.statistics'\n"
           "  quorv --euler --png euler.png genes.xlsx\n"
           "  quorv --names-row --json - genes.csv\n"
           "  quorv --upset --png lists.png up.txt down.txt flat.txt\n"
           "  quorv --upset --upset-axes --upset-bars all --png upset.png genes.xlsx\n"
           "  quorv --palette okabe-ito --title \"Screens A to C\" --svg venn.svg genes.xlsx\n"
           "\n"
           "Exit codes: 0 done, 1 workbook unreadable or without sets, 2 usage error,\n"
           "3 too many sets (more than six, or with --upset more than 64), 4 an output could\n"
           "not be written.\n";
}

// Checks run in a fixed order, and each failure returns at once with result.options still empty.
// Some checks depend on earlier ones: --width and --background look at paths already stored, and
// the file rules at the end ask headless(), which needs every output path.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    QCommandLineParser parser;
    // Makes "-png FILE" mean the same as "--png FILE". By default Qt would read it as the short
    // options p, n and g run together.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // The third argument, the value's name, is what makes an option take a value; those built
    // without one are plain switches. The description stays empty because UsageText supplies the
    // help.
    const QCommandLineOption mode(QStringLiteral("mode"), {}, QStringLiteral("mode"));
    const QCommandLineOption emf(QStringLiteral("emf"), {}, QStringLiteral("file"));
    const QCommandLineOption png(QStringLiteral("png"), {}, QStringLiteral("file"));
    const QCommandLineOption width(QStringLiteral("width"), {}, QStringLiteral("pixels"));
    const QCommandLineOption svg(QStringLiteral("svg"), {}, QStringLiteral("file"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), {}, QStringLiteral("file"));
    const QCommandLineOption pptx(QStringLiteral("pptx"), {}, QStringLiteral("file"));
    const QCommandLineOption listing(QStringLiteral("listing"), {}, QStringLiteral("file"));
    const QCommandLineOption json(QStringLiteral("json"), {}, QStringLiteral("file"));
    const QCommandLineOption background(QStringLiteral("background"), {}, QStringLiteral("items"));
    const QCommandLineOption noUpperCase(QStringLiteral("no-upper-case"));
    const QCommandLineOption keepBlanks(QStringLiteral("keep-blanks"));
    const QCommandLineOption legend(QStringLiteral("legend"));
    const QCommandLineOption fitLabels(QStringLiteral("fit-labels"));
    const QCommandLineOption upset(QStringLiteral("upset"));
    const QCommandLineOption euler(QStringLiteral("euler"));
    const QCommandLineOption eulerShape(QStringLiteral("euler-shape"), {}, QStringLiteral("shape"));
    const QCommandLineOption namesRow(QStringLiteral("names-row"));
    const QCommandLineOption inputShape(QStringLiteral("input-shape"), {}, QStringLiteral("shape"));
    const QCommandLineOption upsetSort(QStringLiteral("upset-sort"), {}, QStringLiteral("order"));
    const QCommandLineOption upsetSets(QStringLiteral("upset-sets"), {}, QStringLiteral("order"));
    const QCommandLineOption upsetBars(QStringLiteral("upset-bars"), {}, QStringLiteral("bars"));
    const QCommandLineOption upsetEmpty(QStringLiteral("upset-empty"));
    const QCommandLineOption upsetAxes(QStringLiteral("upset-axes"));
    const QCommandLineOption upsetColours(QStringLiteral("upset-colours"));
    const QCommandLineOption palette(QStringLiteral("palette"), {}, QStringLiteral("palette"));
    const QCommandLineOption title(QStringLiteral("title"), {}, QStringLiteral("text"));
    // Registered as an ordinary option, so that help is only recorded as a flag here and the
    // caller decides what to print.
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({mode, emf, png, width, svg, pdf, pptx, listing, json, background, noUpperCase, keepBlanks, legend,
                       fitLabels, upset, euler, eulerShape, namesRow, inputShape, upsetSort, upsetSets, upsetBars, upsetEmpty, upsetAxes,
                       upsetColours, palette, title,
                       help, version});

    QStringList list{QStringLiteral("quorv")};
    for (const std::string& arg : args)
        list << QString::fromStdString(arg);

    ParsedCommandLine result;
    // parse() only reports an unknown option or a missing value; process() would print a message
    // and end the program itself.
    if (!parser.parse(list)) {
        result.error = Str(parser.errorText());
        return result;
    }

    // Filled separately and moved into the result only at the very end, so no error return can
    // hand out half-checked options.
    CommandLineOptions o;
    o.help = parser.isSet(help);
    o.version = parser.isSet(version);
    // The switch turns the behaviour off while the field says it is on, hence the negation:
    // without --no-upper-case the field is true. The next line works the same way.
    o.upperCaseItems = !parser.isSet(noUpperCase);
    o.stripBlanks = !parser.isSet(keepBlanks);
    o.legend = parser.isSet(legend);
    o.fitLabels = parser.isSet(fitLabels);
    o.upset = parser.isSet(upset);
    o.euler = parser.isSet(euler);
    o.namesRow = parser.isSet(namesRow);
    // Each of the two replaces the diagram with its own view, and a run has one view.
    if (o.euler && o.upset) {
        result.error = "Options '--euler' and '--upset' cannot be given together.";
        return result;
    }

    // Each option once: a repeated one would leave the user guessing which counts.
    for (const QCommandLineOption* single :
         {&mode, &emf, &png, &width, &svg, &pdf, &pptx, &listing, &json, &background, &eulerShape, &inputShape, &upsetSort, &upsetSets,
          &upsetBars, &palette, &title}) {
        // Options that take a value are registered under a single long name, so the first name is
        // the one the user typed.
        const QString name = single->names().first();
        // values() holds one entry per occurrence: "--png a.png --png b.png" gives two and is
        // refused. Plain switches are not in this list, and repeating one changes nothing.
        if (parser.values(*single).size() > 1) {
            result.error = "Option '" + Str(name) + "' given more than once.";
            return result;
        }
        // Qt accepts an explicitly empty value, as in "--png=". Let through, it would look the
        // same as an option not given, because an empty path means no such output.
        if (parser.isSet(*single) && parser.value(*single).isEmpty()) {
            result.error = "Option '" + Str(name) + "' needs a value.";
            return result;
        }
    }

    if (parser.isSet(mode)) {
        const std::string name = Str(parser.value(mode));
        const ModeName* found = nullptr;
        // Runs to the end without a break; the names differ, so at most one row can match.
        for (const ModeName& m : kModeNames)
            if (name == m.name)
                found = &m;
        if (!found) {
            result.error = "Unknown mode '" + name + "': use total, text or sequence.";
            return result;
        }
        o.displayMode = found->mode;
    }

    if (parser.isSet(eulerShape)) {
        const std::string name = Str(parser.value(eulerShape));
        // The word is checked before the need for --euler, so a misspelt shape is reported as such
        // even when --euler is missing too.
        if (name != "ellipse" && name != "circle") {
            result.error = "Unknown shape '" + name + "': use ellipse or circle.";
            return result;
        }
        if (!o.euler) {
            result.error = "Option '--euler-shape' only applies with '--euler'.";
            return result;
        }
        o.eulerCirclesOnly = name == "circle";
    }

    if (parser.isSet(inputShape)) {
        const std::string name = Str(parser.value(inputShape));
        // The lookup's empty result serves as the error signal. The field is also empty when the
        // option is absent, which means the shape is told from the content.
        o.inputShape = InputShapeNamed(name);
        if (!o.inputShape) {
            result.error = "Unknown input shape '" + name + "': use columns, matrix, pairs, gmt, counts or lists.";
            return result;
        }
    }
    // The plot's order and bars; like the Euler view's shape, only with its view.
    for (const QCommandLineOption* plotOnly : {&upsetSort, &upsetSets, &upsetBars, &upsetEmpty, &upsetAxes, &upsetColours})
        if (parser.isSet(*plotOnly) && !o.upset) {
            // Covers switches and options with values alike. Once past this loop, an --upset
            // option that is set implies o.upset, so the assignments further down need no check of
            // their own.
            result.error = "Option '--" + Str(plotOnly->names().first()) + "' only applies with '--upset'.";
            return result;
        }
    // A choice by name: kept where given, else an error naming the choices.
    const auto choose = [&](const QCommandLineOption& option, auto named, auto& into, const char* what,
                            const char* names) {
        // An option not given counts as success and leaves the default in the target untouched.
        if (!parser.isSet(option))
            return true;
        const std::string name = Str(parser.value(option));
        const auto chosen = named(name);
        if (!chosen) {
            result.error = std::string("Unknown ") + what + " '" + name + "': use " + names + ".";
            return false;
        }
        // Reached only for a known name, so a refused one never alters the options.
        into = *chosen;
        return true;
    };
    // The || stops at the first choice that fails, which keeps its message from being overwritten
    // by a later one. The palette is chosen here too but works without --upset, as it is not in
    // the loop above.
    if (!choose(upsetSort, UpSetSortNamed, o.upsetChoices.sort, "order", "size, degree or sets") ||
        !choose(upsetSets, UpSetRowsNamed, o.upsetChoices.rows, "order of sets", "file or size") ||
        !choose(palette, PaletteNamed, o.palette, "palette", "standard or okabe-ito"))
        return result;
    if (parser.isSet(upsetBars)) {
        const std::string text = Str(parser.value(upsetBars));
        int value = 0;
        // from_chars takes neither leading spaces nor a plus sign, and it stops at the first
        // character that is no digit. Comparing end with the text's end therefore catches trailing
        // rubbish: "40x" yields 40 but leaves the x unread and is refused.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Has to be tested first, because from_chars fails on "all" and the next branch would
        // report it as an error.
        if (text == "all") {
            value = kAllUpSetBars;
        } else if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxUpSetBars) {
            result.error = "Bars '" + text + "' is neither 'all' nor a number from 1 to " + std::to_string(kMaxUpSetBars) + ".";
            return result;
        }
        // Without --upset-bars this is skipped and the default number of bars stands.
        o.upsetChoices.bars = value;
    }
    o.upsetChoices.empty = parser.isSet(upsetEmpty);
    o.upsetChoices.axes = parser.isSet(upsetAxes);
    o.upsetChoices.everySetColoured = parser.isSet(upsetColours);
    // value() gives an empty string for an option not set, which here means no title.
    o.title = Str(parser.value(title));

    // These seven may be read without isSet(): an absent option gives an empty path, the mark for
    // an output not asked for. They must be stored before the checks on --width and --background
    // and before headless() is called.
    o.emfPath = Str(parser.value(emf));
    o.pngPath = Str(parser.value(png));
    o.svgPath = Str(parser.value(svg));
    o.pdfPath = Str(parser.value(pdf));
    o.pptxPath = Str(parser.value(pptx));
    o.listingPath = Str(parser.value(listing));
    o.jsonPath = Str(parser.value(json));

    if (parser.isSet(width)) {
        const std::string text = Str(parser.value(width));
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Four ways to fail: no number at all or one too large for int (ec), text left over as in
        // "800px", a value below 1, and one above the limit. "1400" passes all of them.
        if (ec != std::errc() || end != text.data() + text.size() || value < 1 || value > kMaxPngWidth) {
            result.error = "Width '" + text + "' is not a number of pixels from 1 to " + std::to_string(kMaxPngWidth) + ".";
            return result;
        }
        // Only the PNG has a size in pixels to choose. Without --width, pngWidth stays 0, the
        // picture's own width.
        if (o.pngPath.empty()) {
            result.error = "Option '--width' only applies with '--png'.";
            return result;
        }
        o.pngWidth = value;
    }

    if (parser.isSet(background)) {
        const std::string text = Str(parser.value(background));
        // Wider than int, so large backgrounds fit. There is no upper limit other than the type's:
        // a number beyond it sets ec and is refused. "1e6" is refused as well, since reading stops
        // at the e.
        long long value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || end != text.data() + text.size() || value < 1) {
            result.error = "Background '" + text + "' is not a positive whole number of items.";
            return result;
        }
        // The statistics test the regions of the diagram and Euler views, while the UpSet plot
        // works with combinations.
        if (o.upset) {
            result.error = "Option '--background' does not apply with '--upset'.";
            return result;
        }
        // The statistics appear in the JSON and the listing alone, so with just a picture asked
        // for the number would have no visible effect.
        if (o.jsonPath.empty() && o.listingPath.empty()) {
            result.error = "Option '--background' only applies with '--json' or '--listing'.";
            return result;
        }
        o.background = value;
    }

    // What is left after the options are the files, in the order given. That order matters, as the
    // first one becomes the workbook.
    for (const QString& file : parser.positionalArguments())
        o.files.push_back(Str(file));
    if (!o.files.empty())
        o.workbook = o.files.front();

    // Help and version need no input, so they lift this rule: "--png a.png" alone is an error, but
    // "--png a.png --help" is accepted.
    if (o.headless() && o.workbook.empty() && !o.help && !o.version) {
        result.error = "The output options need a workbook.";
        return result;
    }
    if (!o.headless() && !o.help && !o.version) {
        // The window reads one workbook, its sets in columns.
        if (o.files.size() > 1) {
            // The window rules come after the files are collected, because the count decides. One
            // file or none passes here.
            result.error = "Several files (text lists, one set each) are read with an output option only; the "
                           "window opens one workbook.";
            return result;
        }
        for (const QCommandLineOption* fileOption : {&namesRow, &inputShape})
            if (parser.isSet(*fileOption)) {
                // Refused rather than ignored, so that a user who asked for another reading of the
                // workbook doesn't get a window that shows the usual one.
                result.error = "Option '--" + Str(fileOption->names().first()) + "' applies with an output option only.";
                return result;
            }
    }
    // Applies with output options, where several files are allowed. "--input-shape lists" merely
    // confirms what several files mean anyway; another shape, such as matrix, contradicts it. With
    // one file any known shape is accepted.
    if (o.files.size() > 1 && o.inputShape && *o.inputShape != InputShape::Lists) {
        result.error = "Several files are read as text lists, one set each: '--input-shape " +
                       std::string(InputShapeName(*o.inputShape)) + "' reads one file.";
        return result;
    }
    // The only place where options gets a value, so its presence tells the caller that every check
    // has passed.
    result.options = std::move(o);
    return result;
}

// Starts from default settings and overwrites what the command line can choose, so a setting
// without an option keeps its default.
Settings SettingsOf(const CommandLineOptions& options)
{
    Settings settings;
    // Filled by position with two bools, so swapping them would still compile: upper case comes
    // first, blanks second.
    settings.switches = MatchSwitches{options.upperCaseItems, options.stripBlanks};
    // UpSet is tested first and would win if both flags were set. Options from ParseCommandLine
    // never have both, but a struct filled in by other code could.
    settings.view = options.upset   ? ViewKind::UpSet
                    : options.euler ? ViewKind::Euler
                                    : ViewKind::Diagram;
    // Set whatever the view is. Without --euler the flag is false, so the shape is the ellipse.
    settings.eulerShape = options.eulerCirclesOnly ? EulerShape::Circle : EulerShape::Ellipse;
    settings.namesRow = options.namesRow;
    settings.displayMode = options.displayMode;
    settings.showSetNames = options.legend;
    settings.fitLabels = options.fitLabels;
    // Copied whole, so a new field in UpSetChoices gets through without a change here.
    settings.upset = options.upsetChoices;
    settings.palette = options.palette;
    settings.title = options.title;
    return settings;
}

}  // namespace quorv
