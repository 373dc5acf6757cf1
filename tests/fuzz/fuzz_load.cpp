// The whole load: bytes of any kind of workbook, its document, then the
// part of the diagram the document reaches recorded, as the window records
// it after every load. The first byte picks the display mode, the match
// switches, whether the legend names the sets (their headers are the file's)
// and whether the labels are fitted to their boxes (the items are the
// file's). The outlines are left out: they depend on the set count alone,
// and the recording tests hold each count's byte for byte.
#include "model/settings.h"
#include "model/session.h"
#include "platform/metafile/metafile_recorder.h"
#include "render/diagram/diagram_recorder.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    quorv::fuzz::EnsureGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::uint8_t choice = data[0];
    const auto bytes = quorv::fuzz::Bytes(data + 1, size - 1);

    quorv::SessionRequest options;
    options.writeListing = false;
    options.settings.switches.upperCaseItems = (choice & 0x10) != 0;
    options.settings.switches.stripBlanks = (choice & 0x20) != 0;

    const quorv::WorkbookReadResult read = quorv::ReadWorkbookBytes(bytes);
    if (read.block)
        quorv::fuzz::CheckBlock(*read.block, quorv::fuzz::BlockLimits::Text);  // any format, text included
    else if (read.error.empty())
        std::abort();  // a refusal must say why

    const quorv::LoadOutcome outcome = quorv::RunSessionOn("fuzz", read, options);
    if (outcome.status == quorv::LoadStatus::Loaded) {
        if (outcome.setCount < 0 || outcome.setCount > 6 || !outcome.document || !outcome.document->regions)
            std::abort();
        quorv::Settings settings;
        settings.displayMode = choice & 0x03;
        settings.showSetNames = (choice & 0x40) != 0;
        settings.fitLabels = (choice & 0x80) != 0;
        quorv::MetafileRecorder recorder;
        quorv::Graphics graphics(recorder);
        quorv::DrawDiagramLabels(graphics, *outcome.document->regions, settings);
        const quorv::Metafile recording = recorder.finish();
        if (outcome.setCount > 0 && recording.isNull())
            std::abort();
    } else if (outcome.message.empty()) {
        std::abort();
    }
    return 0;
}
