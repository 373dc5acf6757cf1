// RunHeadless: the command line's work without a window. Every output is
// the one recording (EMF bytes as saved, or the recording played onto an
// image, SVG or PDF), so each file shows exactly what the window would.
#include "app/command_line.h"

#include "app/combination_json.h"
#include "app/region_json.h"
#include "app/session_warnings.h"
#include "model/combination_tally.h"
#include "model/set_tally.h"
#include "output/export.h"
#include "model/workbook_load.h"
#include "platform/workbook/listing_writer.h"
#include "platform/workbook/workbook_reader.h"
#include "render/diagram_recorder.h"
#include "render/picture_files.h"
#include "render/upset_plot.h"

#include <QGuiApplication>
#include <QSaveFile>

#include <exception>
#include <functional>
#include <filesystem>
#include <iostream>
#include <new>
#include <ostream>

namespace quorv {

namespace {

QString QPath(const std::string& path)
{
    return QString::fromStdString(path);
}

// The listing writer never replaces a file; a finished listing is renamed
// over the old one so a failed write leaves the old one whole. Like the
// other outputs, a new listing gets the user's usual mode (0666 less the
// umask) and a replaced one keeps its own.
std::optional<std::string> WriteListing(const ListingSheet& sheet, const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    fs::path temporary = target;
    temporary += ".quorv-tmp";
    std::error_code ec;
    fs::remove(temporary, ec);
    const ListingWriteResult written = WriteListingWorkbookTo(sheet, temporary.string(), 0666);
    if (written.path.empty())
        return "Cannot write \"" + path + "\": " + written.error;
    if (const fs::file_status old = fs::status(target, ec); !ec && fs::is_regular_file(old))
        fs::permissions(temporary, old.permissions(), ec);
    fs::rename(temporary, target, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return "Cannot write \"" + path + "\": " + ec.message();
    }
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
    QSaveFile file(QPath(path));
    const bool opened = file.open(QIODevice::WriteOnly);
    JsonWriter json([&](std::string_view block) {
        return opened && file.write(block.data(), static_cast<qint64>(block.size())) == static_cast<qint64>(block.size());
    });
    write(json);
    if (!json.Finish() || !file.commit())
        return "Cannot write \"" + path + "\": " + file.errorString().toStdString();
    return std::nullopt;
}

}  // namespace

int RunHeadless(const CommandLineOptions& options, std::ostream& out, std::ostream& err)
{
    const std::string& path = options.workbook;
    TallyResult tally;
    CombinationTally combinations;  // with --upset, in place of the regions' tally
    try {
        const WorkbookReadResult read = ReadWorkbookFile(path);
        if (!read.block) {
            err << UnreadableOutcome(path, read.error).message << '\n';
            return ExitUnreadableWorkbook;
        }
        const MatchSwitches switches{options.upperCaseItems, options.stripBlanks};
        if (options.upset)
            combinations = TallyCombinations(*read.block, switches);
        else
            tally = TallySets(*read.block, switches);
    } catch (const std::bad_alloc&) {
        err << UnreadableOutcome(path, "not enough memory to read the workbook").message << '\n';
        return ExitUnreadableWorkbook;
    } catch (const std::exception& e) {
        err << UnreadableOutcome(path, e.what()).message << '\n';
        return ExitUnreadableWorkbook;
    }
    if (tally.tooManySets || combinations.tooManySets) {
        err << "Too many sets!\n";
        return ExitTooManySets;
    }
    if (!options.upset)
        InstallTally(tally);

    int exitCode = ExitOk;
    const auto report = [&](const std::optional<std::string>& failure) {
        if (failure) {
            err << *failure << '\n';
            exitCode = ExitOutputFailed;
        }
    };

    const bool wantsPicture =
        !options.emfPath.empty() || !options.pngPath.empty() || !options.svgPath.empty() || !options.pdfPath.empty() ||
        !options.pptxPath.empty();
    if (wantsPicture) {
        const Metafile picture = options.upset
                                     ? RecordUpSetMetafile(UpSetPlotOf(combinations))
                                     : RecordDiagramMetafile(tally.setCount, options.displayMode, options.legend);
        if (picture.isNull()) {
            // Without a set column there is nothing to draw, as in the window.
            err << "No image: \"" << path << "\" has no set column\n";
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

    if (!options.listingPath.empty())
        report(WriteListing(options.upset ? MakeCombinationListingSheet(combinations) : MakeListingSheet(tally),
                            options.listingPath));

    if (!options.jsonPath.empty()) {
        // The regions go out as they are written; the combinations' JSON is
        // made whole first.
        const auto write = [&](JsonWriter& json) {
            if (options.upset)
                json << CombinationsJson(combinations);
            else
                WriteRegionsJson(tally, json);
        };
        if (options.jsonPath == "-")
            report(WriteJsonTo(write, out));
        else
            report(WriteJsonFile(write, options.jsonPath));
    }
    return exitCode;
}

int RunHeadlessProcess(int& argc, char** argv, const CommandLineOptions& options)
{
    // Only files come out, so no display is ever needed, nor a desktop session.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    DropRuntimeFolderWarning();
    QGuiApplication app(argc, argv);
    return RunHeadless(options, std::cout, std::cerr);
}

}  // namespace quorv
