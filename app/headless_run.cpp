// RunHeadless: the command line's work without a window. Every output is
// the one recording (EMF bytes as saved, or the recording played onto an
// image, SVG or PDF), so each file shows exactly what the window would.
#include "app/command_line.h"

#include "app/combination_json.h"
#include "app/euler_json.h"
#include "app/region_json.h"
#include "app/session_warnings.h"
#include "app/terminal_progress.h"
#include "model/combination_listing.h"
#include "model/combination_tally.h"
#include "model/fitted_listing.h"
#include "model/itemless_listing.h"
#include "model/listing_cut_warning.h"
#include "model/load_progress.h"
#include "model/overlap_statistics.h"
#include "model/set_tally.h"
#include "model/shaped_input.h"
#include "model/skipped_cells.h"
#include "model/tally_listing.h"
#include "output/export.h"
#include "model/workbook_load.h"
#include "platform/files/output_file.h"
#include "platform/listing/listing_csv.h"
#include "platform/listing/listing_writer.h"
#include "platform/workbook/workbook_reader.h"
#include "render/diagram_recorder.h"
#include "render/display_mode.h"
#include "render/euler_plot.h"
#include "render/picture_files.h"
#include "render/upset_plot.h"

#include <QGuiApplication>

#include <exception>
#include <functional>
#include <iostream>
#include <limits>
#include <new>
#include <optional>
#include <ostream>

namespace quorv {

namespace {

QString QPath(const std::string& path)
{
    return QString::fromStdString(path);
}

// A finished listing replaces the old one, so a failed write leaves the old
// one whole. Like the other outputs, a new listing gets the user's usual
// mode (0666 less the umask) and a replaced one keeps its own. A name
// ending in .csv asks for the long form, which holds every item; a workbook
// whose columns could not hold them all is written and warned of.
std::optional<std::string> WriteListing(const ListingSource& listing, const std::string& path, ReadProgress* progress,
                                        TerminalProgress& status)
{
    const ListingWriteResult written =
        IsCsvListingPath(path) ? WriteListingCsvTo(listing, path, progress, 0666, PackageFile::Kind::Replacing)
                               : WriteListingWorkbookTo(listing, path, progress, 0666, PackageFile::Kind::Replacing);
    if (written.path.empty())
        return "Cannot write \"" + path + "\": " + written.error;
    if (!written.cut.empty())
        status.Message(ListingCutWarning(listing, written.cut));
    return std::nullopt;
}

// The JSON goes out block by block as it is made, never whole.
std::optional<std::string> WriteJsonTo(const std::function<void(JsonWriter&)>& write, std::ostream& out)
{
    JsonWriter json([&out](std::string_view block) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        return static_cast<bool>(out);
    });
    write(json);
    const bool written = json.Finish();
    out.flush();
    if (!written || !out)
        return "Cannot write the JSON to standard output";
    return std::nullopt;
}

std::optional<std::string> WriteJsonFile(const std::function<void(JsonWriter&)>& write, const std::string& path)
{
    OutputFile file(QPath(path));
    const bool opened = file.open(QIODevice::WriteOnly);
    JsonWriter json([&](std::string_view block) {
        return opened && file.device().write(block.data(), static_cast<qint64>(block.size())) == static_cast<qint64>(block.size());
    });
    write(json);
    if (!json.Finish() || !file.commit())
        return "Cannot write \"" + path + "\": " + file.errorString().toStdString();
    return std::nullopt;
}

// What the user can do about too many sets: each view's most, beside the
// number of set columns found.
std::string TooManySetsMessage(int setColumns, const CommandLineOptions& options)
{
    std::string message = "Too many sets! The workbook has " + std::to_string(setColumns) + " set columns; ";
    if (options.upset)
        return message + "--upset draws up to " + std::to_string(kMaxCombinationSets) + ", the most of any view.";
    message += options.euler ? "the Euler view draws up to " : "the diagram draws up to ";
    return message + std::to_string(kMaxSets) + ", --upset up to " + std::to_string(kMaxCombinationSets) + ".";
}

}  // namespace

int RunHeadless(const CommandLineOptions& options, std::ostream& out, std::ostream& err,
                const ProgressLineOptions& progressLine)
{
    const std::string& path = options.workbook;
    LoadProgress progress;
    // Every message goes through the progress line, which makes room for it.
    TerminalProgress status(err, progress, progressLine);
    const auto enter = [&](LoadStage stage) {
        progress.EnterStage(stage);
        status.Refresh();
    };

    TallyResult tally;
    CombinationTally combinations;  // with --upset, in place of the regions' tally
    int setColumns = 0;             // counted only when there are too many
    std::int64_t skippedErrorCells = 0;
    try {
        enter(LoadStage::Reading);
        const MatchSwitches switches{options.upperCaseItems, options.stripBlanks};
        // Callers that name one workbook may leave `files` empty.
        const InputRequest request{options.files.empty() ? std::vector<std::string>{path} : options.files,
                                   options.inputShape,
                                   options.namesRow ? HeaderRow::NamesSet : HeaderRow::IsItem};
        const InputReadResult read = ReadShapedInput(request, switches, &progress.work);
        if (!read.input) {
            status.Message(UnreadableOutcome(read.path, read.error).message);
            return ExitUnreadableWorkbook;
        }
        if (!read.input->note.empty())
            status.Message(read.input->note);
        enter(LoadStage::Tallying);
        if (options.upset)
            combinations = TallyShapedCombinations(*read.input, switches, &progress.work);
        else
            tally = TallyShapedInput(*read.input, switches, &progress.work);
        if (tally.tooManySets || combinations.tooManySets) {
            bool more = false;
            setColumns = static_cast<int>(
                ChooseSetColumns(read.input->block, std::numeric_limits<int>::max(), more).size());
        }
        skippedErrorCells = ErrorCellsInSets(read.input->block, options.upset ? combinations.sets : tally.sets);
    } catch (const std::bad_alloc&) {
        status.Message(UnreadableOutcome(path, "not enough memory to read the workbook").message);
        return ExitUnreadableWorkbook;
    } catch (const std::exception& e) {
        status.Message(UnreadableOutcome(path, e.what()).message);
        return ExitUnreadableWorkbook;
    }
    if (tally.tooManySets || combinations.tooManySets) {
        status.Message(TooManySetsMessage(setColumns, options));
        return ExitTooManySets;
    }
    if (skippedErrorCells > 0)
        status.Message(SkippedErrorCellsNote(skippedErrorCells));

    // Tested only when asked for; a set larger than the background is named
    // and its combinations left out, and everything else still goes out.
    std::optional<OverlapStatistics> statistics;
    if (options.background > 0 && !options.upset) {
        statistics = ComputeOverlapStatistics(options.background, tally);
        for (const std::string& message : RefusalMessages(*statistics))
            status.Message(message);
    }

    // The Euler view's fit and layout, once for the picture, the listing and the JSON.
    std::optional<EulerPlot> euler;
    std::optional<EulerLayout> eulerLayout;
    if (options.euler) {
        euler = EulerPlotOf(tally, options.eulerCirclesOnly ? EulerShape::Circle : EulerShape::Ellipse);
        eulerLayout = LayOutEulerPlot(*euler, options.legend);
    }

    // Counts alone have no items to write in the labels: text mode shows the counts.
    const bool itemsKnown = options.upset ? combinations.itemsKnown : tally.itemsKnown;
    const int displayMode = !itemsKnown && options.displayMode == DisplayText ? DisplayTotalNumber : options.displayMode;

    int exitCode = ExitOk;
    const auto report = [&](const std::optional<std::string>& failure) {
        if (failure) {
            status.Message(*failure);
            exitCode = ExitOutputFailed;
        }
    };

    const bool wantsPicture =
        !options.emfPath.empty() || !options.pngPath.empty() || !options.svgPath.empty() || !options.pdfPath.empty() ||
        !options.pptxPath.empty();
    if (wantsPicture) {
        enter(LoadStage::WritingFiles);
        // Only the diagram reads the process-wide model; the plot, the listing
        // and the JSON read their tally, so without a diagram it is not copied there.
        if (!options.upset)
            InstallTally(tally);
        const Metafile picture = options.upset ? RecordUpSetMetafile(UpSetPlotOf(combinations))
                                 : euler ? RecordEulerMetafile(*euler, *eulerLayout, displayMode, options.legend)
                                         : RecordDiagramMetafile(tally.setCount, displayMode, options.legend,
                                                                 options.fitLabels);
        if (picture.isNull()) {
            // Without a set column there is nothing to draw, as in the window.
            status.Message("No image: \"" + path + "\" has no set column");
            exitCode = ExitUnreadableWorkbook;
        } else {
            if (!options.emfPath.empty())
                report(picture.copyTo(options.emfPath));
            if (!options.pngPath.empty())
                report(WritePicturePng(picture, options.pngPath, options.pngWidth));
            if (!options.svgPath.empty())
                report(WritePictureSvg(picture, options.svgPath));
            if (!options.pdfPath.empty())
                report(WritePicturePdf(picture, options.pdfPath));
            if (!options.pptxPath.empty())
                report(WritePresentationFile(picture, options.pptxPath));
        }
    }

    if (!options.listingPath.empty()) {
        enter(LoadStage::WritingListing);
        const auto write = [&](const ListingSource& listing) {
            report(itemsKnown ? WriteListing(listing, options.listingPath, &progress.work, status)
                              : WriteListing(ItemlessListing(listing), options.listingPath, &progress.work, status));
        };
        if (options.upset)
            write(CombinationListing(combinations));
        else if (euler && statistics)
            write(FittedListing(tally, FittedShares(*euler), *statistics));
        else if (euler)
            write(FittedListing(tally, FittedShares(*euler)));
        else
            write(statistics ? TallyListing(tally, *statistics) : TallyListing(tally));
    }

    if (!options.jsonPath.empty()) {
        enter(LoadStage::WritingFiles);
        // The regions go out as they are written; the combinations' JSON is
        // made whole first.
        const auto write = [&](JsonWriter& json) {
            if (options.upset)
                json << CombinationsJson(combinations);
            else if (euler)
                WriteEulerJson(tally, *eulerLayout, euler->fit, json, statistics ? &*statistics : nullptr);
            else
                WriteRegionsJson(tally, json, statistics ? &*statistics : nullptr);
        };
        if (options.jsonPath == "-") {
            // The line is on standard error; clear it before the JSON goes
            // to a terminal on standard output.
            status.Stop();
            report(WriteJsonTo(write, out));
        } else {
            report(WriteJsonFile(write, options.jsonPath));
        }
    }
    status.Stop();
    return exitCode;
}

int RunHeadlessProcess(int& argc, char** argv, const CommandLineOptions& options)
{
    // Only files come out, so no display is ever needed, nor a desktop session.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    DropRuntimeFolderWarning();
    QGuiApplication app(argc, argv);
    ProgressLineOptions progressLine;
    progressLine.terminal = StandardErrorIsTerminal();
    return RunHeadless(options, std::cout, std::cerr, progressLine);
}

}  // namespace quorv
