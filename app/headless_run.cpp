// RunHeadless: the command line's work without a window. The load is the
// window's session, run inline; every picture is the one recording of the
// view the options choose (EMF bytes as saved, or the recording played onto
// an image, SVG or PDF), so each file shows exactly what the window would.
#include "app/command_line.h"

#include "app/session_warnings.h"
#include "app/terminal_progress.h"
#include "base/json_writer.h"
#include "base/output_file.h"
#include "model/document_listing.h"
#include "model/input_note.h"
#include "model/listing_cut_warning.h"
#include "model/load_progress.h"
#include "model/overlap_statistics.h"
#include "model/session.h"
#include "model/settings.h"
#include "model/skipped_cells.h"
#include "output/export.h"
#include "output/picture_files.h"
#include "platform/listing/listing_csv.h"
#include "platform/listing/listing_writer.h"
#include "render/view.h"

#include <QGuiApplication>

#include <exception>
#include <functional>
#include <iostream>
#include <memory>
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
    progress.onStage = [&status](LoadStage) { status.Refresh(); };
    const auto enter = [&](LoadStage stage) { progress.EnterStage(stage); };

    // The window's load, run here inline (statistics only where there are
    // regions to test); the listing is written below with the other files.
    const Settings settings = SettingsOf(options);
    SessionRequest request;
    request.settings = settings;
    request.needs = NeedsOf(settings.view);
    request.background = options.background;
    request.files = options.files;
    request.inputShape = options.inputShape;
    const LoadOutcome outcome = RunSession(path, request, &progress);
    if (outcome.status == LoadStatus::TooManySets) {
        status.Message(TooManySetsMessage(outcome.setColumns, options));
        return ExitTooManySets;
    }
    if (outcome.status != LoadStatus::Loaded) {
        status.Message(outcome.message);
        return ExitUnreadableWorkbook;
    }
    const Document& document = *outcome.document;
    if (outcome.inputNote)
        status.Message(InputNoteText(outcome.inputNote));
    if (outcome.skippedErrorCells > 0)
        status.Message(SkippedErrorCellsNote(outcome.skippedErrorCells));

    // A set larger than the background is named and its combinations left
    // out, and everything else still goes out.
    if (document.statistics)
        for (const std::string& message : RefusalMessages(*document.statistics))
            status.Message(message);

    // Laid out once for the picture and the JSON.
    const std::unique_ptr<const View> view = MakeView(outcome.document, settings);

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
        const Metafile picture = view->Record();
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
        report(WriteListing(*ListingOf(document, settings.upset), options.listingPath, &progress.work, status));
    }

    if (!options.jsonPath.empty()) {
        enter(LoadStage::WritingFiles);
        const auto write = [&view](JsonWriter& json) { view->WriteJson(json); };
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
